// Page 34: the known threats. The user searches the threats of the installed signature file by
// name (or by their second text) and opens a threat's page on the maker's web service.
//
// The first search runs the known-threat loader, which hands the matches over in batches and
// returns every entry it read; later searches run the loader over that list without reading
// the file again. Each row keeps the detection id
// read with its name, for the address of the threat's page; the page keeps no second copy of
// the signature file.
#pragma once

#include "pages/PageFrame.h"
#include "tools/KnownThreatList.h"
#include "tools/ThreadListaVirus.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;
class TFlatEdit;
class TOrnHTMLLabel;
class PageServices;
class TRSGrid;

class TFrameListaVirus : public TPageFrame {
  Q_OBJECT
 public:
  // The longest search text the no-result notice shows.
  static constexpr int kShownSearchText = 15;

  TFrameListaVirus(PageServices& services, QWidget* parent);
  ~TFrameListaVirus() override;

  void Leaving(int destination) override;

  // Runs when a search has ended and its result is shown (tests wait for it).
  std::function<void()> OnSearchShown;
  bool Searching() const { return searching_; }

  TFlatEdit* FETextoBuscar;
  QPushButton* TindraButtonBuscar;
  QWidget* PBusqueda;
  TOrnHTMLLabel* OrnHTMLLabelResdultado;
  TRSGrid* LBVirus;
  QWidget* PBusError;
  QLabel* LabelNoEnc;
  TOrnHTMLLabel* OrnHTMLLabel4;
  QPushButton* ButtonListaVirusAtras;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TindraButtonBuscarClick();
  void ButtonListaVirusAtrasClick();
  void LBVirusClick();
  // Empties the list, a part per event-loop turn, then starts the loader.
  void clearThenSearch(unsigned generation);
  void appendRows(const std::vector<KnownThreat>& batch);
  void searchEnded();
  void stopSearch();
  void showPanels(bool results, bool noResult);
  // The page of a service key of the maker's web service, with extra parameters such as
  // "iddeteccion=12"; nothing when the product information gives no address.
  void openServicePage(const char* key, const std::string& extra = {});

  TThreadListaVirus loader_;
  std::shared_ptr<const KnownThreatList> list_;  // every entry, after the first search
  QWidget* subtitle_;
  QLabel* resultHint_;
  QString searchText_;
  unsigned searchGeneration_ = 0;
  bool searching_ = false;
  bool resultsShown_ = false;
  bool quietSelection_ = false;  // the page itself changes the selection
  bool starting_ = false;
};
