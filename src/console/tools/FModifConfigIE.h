// The edit dialog of the browser settings recovery page: one watched value's display name,
// its current value and its saved value, both editable up to the record's text size.
// "Aceptar" ends it with QDialog::Accepted, "Cancelar" with QDialog::Rejected.
#pragma once

#include <QDialog>

class QLineEdit;

class TFModifConfigIE : public QDialog {
  Q_OBJECT
 public:
  TFModifConfigIE(QWidget* owner, int maxLength, const QString& name, const QString& saved, const QString& current);

  QString CurrentValue() const;
  QString SavedValue() const;

  QLineEdit* EValorActual = nullptr;
  QLineEdit* EValorGuardado = nullptr;
};
