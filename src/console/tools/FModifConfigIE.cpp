/*
 * Builds a dialog whose grid shows the value's name and two line edits, current above saved, with
 * Aceptar and Cancelar below. Both buttons end the dialog. CurrentValue and SavedValue then read
 * the edits' text, which TFrameFRecConfigIE uses only after an Accepted result.
 */
#include "tools/FModifConfigIE.h"

#include "controls/FlatEdit.h"
#include "services/Translation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kEditWidth = 360;

QLabel* Caption(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// maxLength is set before the text, so a longer initial value is cut to maxLength characters when
// shown.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, int maxLength) {
  auto* edit = new TFlatEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  edit->setText(text);
  edit->setMinimumWidth(kEditWidth);
  return edit;
}
}  // namespace

// saved comes before current in the parameters, while the edits show current above saved.
TFModifConfigIE::TFModifConfigIE(QWidget* owner, int maxLength, const QString& name, const QString& saved,
                                 const QString& current)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FModifConfigIE"));
  setWindowTitle(Translate("Modificación de opción de configuración"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(Caption(this, "LabelDato", Translate("Dato") + QLatin1Char(':')), 0, 0);
  QLabel* shownName = Caption(this, "LabelNombreDato", name);
  shownName->setWordWrap(true);
  grid->addWidget(shownName, 0, 1);
  grid->addWidget(Caption(this, "LabelValorActual", Translate("Valor actual:")), 1, 0);
  EValorActual = Edit(this, "EValorActual", current, maxLength);
  grid->addWidget(EValorActual, 1, 1);
  grid->addWidget(Caption(this, "LabelValorGuardado", Translate("Valor guardado:")), 2, 0);
  EValorGuardado = Edit(this, "EValorGuardado", saved, maxLength);
  grid->addWidget(EValorGuardado, 2, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* accept = new QPushButton(Translate("Aceptar"), this);
  accept->setObjectName(QStringLiteral("ButtonAceptar"));
  // The default button, so Enter accepts the dialog.
  accept->setDefault(true);
  auto* cancel = new QPushButton(Translate("Cancelar"), this);
  cancel->setObjectName(QStringLiteral("ButtonCancelar"));
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  // The button row spans both grid columns under the three value rows.
  grid->addLayout(buttons, 3, 0, 1, 2);
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFModifConfigIE::CurrentValue() const { return EValorActual->text(); }

QString TFModifConfigIE::SavedValue() const { return EValorGuardado->text(); }
