// Page 16: choosing the files of a file submission. Files come from the renamed-file dialog
// (renamed files, suspicious programs, attacked programs) or from the scan library's chooser;
// each is checked by the scan library before it is listed, at most five are sent, and
// "Siguiente >" packs them into the store through the compression dialog.
#pragma once

#include "submission/SubmissionPage.h"

#include <memory>
#include <vector>

class QPushButton;
class TLink;
class TRSGrid;

class TFrameSelArchivosSOS : public TSubmissionPage {
  Q_OBJECT
 public:
  static constexpr int kMaxFiles = 5;

  TFrameSelArchivosSOS(PageServices& services, QWidget* parent);
  ~TFrameSelArchivosSOS() override;

  // Adds a path with the item it came from (null: a plain path the user chose). False when
  // it is already listed or the scan library refused it (after telling why).
  bool AddPath(const std::string& path, SRenombrado* item);
  // The listed paths, in order.
  std::vector<std::string> Paths() const;
  TRSGrid* Grid() const { return grid_; }

  void AddSuspiciousFiles();  // "Añadir archivos sospechosos"
  void AddOtherFiles();       // "Añadir otros archivos"
  void RemoveSelected();      // "Eliminar archivo"
  void Next();                // "Siguiente >"

 private:
  // The session's chosen items: one per listed row, with text 1 empty.
  void RebuildChosenItems();
  void Warn(const QString& text);
  // Disables the links and buttons (and the area buttons) with the hourglass while `work` runs.
  template <typename Work>
  void Busy(Work work);

  TRSGrid* grid_ = nullptr;
  std::vector<TLink*> links_;
  std::vector<QPushButton*> buttons_;
  std::vector<std::unique_ptr<SRenombrado>> copies_;  // the items of the rows
};
