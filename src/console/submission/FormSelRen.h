// The renamed-file dialog: what the product considers worth sending and has not sent yet,
// from the scan report's renamed files, the resident protection's suspicious programs and the
// programs attacked by buffer overflows. The user ticks rows and accepts; the caller copies
// the items of the selected rows.
#pragma once

#include "submission/SubmissionFiles.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class PageServices;
class TRSGrid;

// Paths compared as the submission pages compare them: without regard to letter case.
bool SamePath(const std::string& a, const std::string& b);

class TFormSelRen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAccepted = 1, kCancelled = 2;

  // `sources`: SubmissionSource bits. The items come from the page services' product, the
  // sent list from the install folder.
  TFormSelRen(QWidget* owner, bool showAll, int sources, PageServices& services);
  ~TFormSelRen() override;

  // Reads the sources and lists every item not already chosen and (unless showing all) not
  // in "AvSos.dat"; paths are compared without regard to case.
  void Fill(const std::vector<std::string>& alreadyChosen);
  int Run();  // kAccepted or kCancelled
  int RowCount() const;
  int SelectedCount() const;
  // The row's item, and whether the row is selected.
  SRenombrado* Row(int index, bool& selected) const;
  TRSGrid* Grid() const { return grid_; }

 private:
  bool showAll_;
  int sources_;
  PageServices& services_;
  std::vector<SRenombrado> items_;
  TRSGrid* grid_ = nullptr;
};
