// The browser settings recovery page (71): the watched Internet Explorer values with their
// current value and the saved copy the core library keeps, checked rows saved, restored or set
// back to their defaults, one row edited in TFModifConfigIE; "Aceptar" writes the changes
// (values only into keys that exist) and goes back to the previous page.
#pragma once

#include "tools/BrowserRecoveryHost.h"
#include "tools/BrowserSettingLists.h"
#include "tools/LinkPage.h"

#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBitCheckBox;
class TConfigIEHeader;

class TFrameFRecConfigIE : public TLinkPage {
  Q_OBJECT
 public:
  TFrameFRecConfigIE(PageServices& services, BrowserRecoveryHost host, QWidget* parent);
  ~TFrameFRecConfigIE() override;

  void PreparePage() override;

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

  BrowserRecoveryHost host_;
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
