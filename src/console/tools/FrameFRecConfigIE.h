// The browser settings recovery page (71): the watched Internet Explorer values with their
// current value and the saved copy the core library keeps, checked rows saved, restored or set
// back to their defaults, one row edited in TFModifConfigIE; "Aceptar" writes the changes
// (values only into keys that exist) and goes back to the previous page. The core library's
// folder and the watch list "UrlConfig.ini" are the product's.
#pragma once

#include "tools/BrowserSettingLists.h"
#include "tools/LinkPage.h"

#include <functional>
#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBitCheckBox;
class TConfigIEHeader;
class TFModifConfigIE;

class TFrameFRecConfigIE : public TLinkPage {
  Q_OBJECT
 public:
  TFrameFRecConfigIE(PageServices& services, QWidget* parent);
  ~TFrameFRecConfigIE() override;

  void PreparePage() override;
  // How the edit dialog is shown: modally, returning its result. By default QDialog::exec;
  // tests answer the dialog themselves.
  void SetDialogShower(std::function<int(TFModifConfigIE&)> show) { showDialog_ = std::move(show); }

 private:
  QPushButton* Button(const char* name, const QString& text);
  void FillPage();
  void ShowTexts();
  void CheckedRowsChanged();
  void SetActionsEnabled(bool enabled);
  // Applies `change` to every checked row and unchecks it.
  void ForCheckedRows(void (BrowserSettingLists::*change)(int row));

  void CheckBoxMarcarTodasClick();
  void ButtonModificarClick();
  void ButtonAceptarClick();
  void ButtonCancelarClick();

  std::function<int(TFModifConfigIE&)> showDialog_;
  BrowserSettingLists lists_;
  std::unique_ptr<TraceCleanCopies> copies_;
  QTreeWidget* VSTConfigIE = nullptr;
  TConfigIEHeader* header_ = nullptr;
  TBitCheckBox* CheckBoxMarcarTodas = nullptr;
  QPushButton* ButtonModificar = nullptr;
  QPushButton* ButtonGuardar = nullptr;
  QPushButton* ButtonRestaurar = nullptr;
  QPushButton* ButtonRestaurarOriginales = nullptr;
};
