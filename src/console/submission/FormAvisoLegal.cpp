/*
 * Builds the legal notice dialog on a white background: a bold heading, two wrapped paragraphs of
 * fixed width with the branding name filled into their translated text, the legal address as a
 * link, and an Aceptar button that accepts the dialog. Clicking the link hands a mailto: address
 * built from the stored address to the callback given by the caller; the dialog does not open
 * anything itself. The layout's fixed size constraint makes the window exactly as large as its
 * content, so it cannot be resized.
 */
#include "submission/FormAvisoLegal.h"

#include "controls/Link.h"
#include "pages/PageServices.h"
#include "services/Translation.h"
#include "status/StatusPageWidgets.h"
#include "status/StatusRecommendations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace status_widgets;

namespace {
// Width in pixels that every paragraph is held to; word wrap then lets each label grow in height
// instead of width.
constexpr int kTextWidth = 380;

QLabel* paragraph(QWidget* parent, const char* name, const QString& text) {
  QLabel* result = label(parent, name, text);
  result->setWordWrap(true);
  result->setFixedWidth(kTextWidth);
  return result;
}
}  // namespace

TFormAvisoLegal::TFormAvisoLegal(PageServices& services, const std::string& legalAddress,
                                 std::function<void(const std::string&)> openMailTo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      address_(legalAddress),
      openMailTo_(std::move(openMailTo)) {
  setObjectName(QStringLiteral("FormAvisoLegal"));
  setWindowTitle(Translate("Aviso legal"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  // The same branding text fills the %s of both paragraphs.
  const QString company = services.Branding(1);
  auto* column = new QVBoxLayout(this);
  QLabel* heading = label(this, "Label1", Translate("Aviso legal"));
  setBold(heading, true, 10);
  column->addWidget(heading);
  column->addSpacing(6);
  column->addWidget(
      paragraph(this, "Label2",
                StatusTexts::Fill(Translate("De acuerdo con la normativa vigente sobre protección de datos, la "
                                            "información que vas a facilitar a %s pasará a formar parte de "
                                            "nuestros ficheros automatizados con la finalidad de atender tus "
                                            "consultas vía e-mail."),
                                  {company})));
  column->addSpacing(10);
  column->addWidget(
      paragraph(this, "Label3",
                StatusTexts::Fill(Translate("%s te garantiza la adopción de las medidas oportunas para asegurar "
                                            "el tratamiento confidencial de tus datos. Si deseas ejercitar los "
                                            "derechos de acceso, rectificación o cancelación de tus datos, "
                                            "puedes comunicárnoslo a la siguiente dirección:"),
                                  {company})));
  column->addSpacing(20);
  TLink* address = NamedLink(this, "LblDireccion", QString::fromStdString(address_));
  column->addWidget(address);
  connect(address, &TLink::clicked, this, &TFormAvisoLegal::LblDireccionClick);
  column->addSpacing(10);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* accept = new QPushButton(Translate("Aceptar"), this);
  accept->setObjectName(QStringLiteral("ButtonAceptar"));
  accept->setDefault(true);
  buttons->addWidget(accept);
  column->addLayout(buttons);
  // The dialog takes its size from the layout's size hint and the user cannot resize it, so the
  // paragraph width decides the window width.
  column->setSizeConstraint(QLayout::SetFixedSize);
  connect(accept, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormAvisoLegal::LblDireccionClick() {
  // Nothing happens when the address is empty or no callback was given; otherwise the callback
  // gets the address with "mailto:" in front.
  if (!address_.empty() && openMailTo_) openMailTo_("mailto:" + address_);
}
