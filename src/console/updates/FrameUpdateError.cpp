/*
 * Shows why the last on-demand update failed. The constructor builds fixed controls: a title, a
 * cause heading, an HTML message label, a hidden address link and the proxy notice. Fill runs from
 * both PreparePage and ShownAgain. It classifies the last run's statuses, asks the product for the
 * message and address of that code, and restacks the address and notice under the message's fitted
 * height. Every link on the page opens the address label's text.
 */
#include "updates/FrameUpdateError.h"

#include "controls/DisplayColours.h"
#include "controls/Link.h"
#include "controls/OrnHTMLLabel.h"
#include "controls/OrnRoundCorners.h"
#include "controls/TextFit.h"
#include "product/ProductModel.h"
#include "status/StatusPageWidgets.h"

#include <QLabel>
#include <QPushButton>

using namespace status_widgets;

namespace {
// Vertical layout: the message starts at 64, the address sits 4 below it, and the notice sits 14
// below whichever of the two ends lower.
constexpr int kMessageY = 64, kAddressGap = 4, kNoticeGap = 14;
const QColor kMessageColour(0xAB, 0x00, 0x00);
}  // namespace

TFrameUpdateError::TFrameUpdateError(PageServices& services, QWidget* parent) : TUpdatePage(services, parent) {
  setObjectName(QStringLiteral("FrameUpdateError"));
  QLabel* title = Title(Translate("No ha podido realizarse la actualización"));
  title->setWordWrap(true);
  // The failure title keeps its dark red on every display.
  SetTextRole(title, TextRole::FailureTitle, false);
  Heading("LabelCausaError", Translate("Causa del error"), 44);

  message_ = new TOrnHTMLLabel(this);
  message_->setObjectName(QStringLiteral("OrnHTMLLabelUpdateErrorMsg"));
  message_->setGeometry(kRightX, kMessageY, kRightWidth, 28);
  // Low-colour displays get plain red instead of the dark red, which such a display may not show.
  setTextColour(message_, lowColourDisplay() ? QColor(Qt::red) : kMessageColour);
  address_ = NamedLink(this, "LabelURL", QString());
  address_->setWordWrap(true);
  address_->setGeometry(kRightX, kMessageY + 30, kRightWidth, 16);
  address_->hide();
  notice_ =
      AddNotice("PanelAvisoErrorUpdate",
                Translate("Si utilizas un servidor Proxy para conectarte a Internet revisa la configuración que se "
                          "está usando para comprobar que es correcta."),
                kMessageY + 60);
  // Links in the message and the notice, like the address itself, open the address shown.
  connect(message_, &TOrnHTMLLabel::linkClicked, this, &TFrameUpdateError::OpenAddress);
  connect(notice_.text, &TOrnHTMLLabel::linkClicked, this, &TFrameUpdateError::OpenAddress);
  connect(address_, &TLink::clicked, this, &TFrameUpdateError::OpenAddress);

  QPushButton* back = Button("WButtonErrorUpdateVolver", Translate("Volver"));
  connect(back, &QPushButton::clicked, this, [this] { Navigation().GoToPreviousPage(); });
  QPushButton* retry = Button("WButtonReintentarUpdate", Translate("Reintentar"));
  // The result of the retry returns where the first run started.
  connect(retry, &QPushButton::clicked, this, [this] { Services().Product().RunUpdate(Navigation().PreviousPage()); });
  LayOutTexts();
}

void TFrameUpdateError::PreparePage() { Fill(); }
void TFrameUpdateError::ShownAgain() { Fill(); }

void TFrameUpdateError::Fill() {
  ProductModel& product = Services().Product();
  const UpdateEngine::RunOutcome outcome = product.LastUpdateOutcome();
  std::string message, address;
  const std::int32_t kind = product.UpdateFailureText(ClassifyUpdateResult(outcome.statuses), message, address);
  message_->setCaption(QString::fromStdString(message));
  FitHeightToText(message_);
  // Worked case: a message fitted to 40 px at y 64 gives below = 104. With kind 2 the address
  // moves to 108 and, at 16 px, below becomes 124, so the notice lands at 138. Without the address
  // the notice lands at 118.
  int below = message_->y() + message_->height();
  address_->setText(QString::fromStdString(address));
  // Only kind 2 shows the address, but its text is set on every fill, so OpenAddress reads what
  // this fill gave even when the label is hidden.
  address_->setVisible(kind == 2);
  if (kind == 2) {
    address_->move(address_->x(), below + kAddressGap);
    FitHeightToText(address_);
    below = address_->y() + address_->height();
  }
  notice_.box->move(notice_.box->x(), below + kNoticeGap);
  notice_.box->show();
  // Laid out again because the heights and positions above changed.
  LayOutTexts();
}

void TFrameUpdateError::OpenAddress() {
  // Reads the label's current text rather than a stored copy, so a click opens what the last Fill
  // set; an empty address does nothing.
  const QString address = address_->text();
  if (!address.isEmpty()) Services().Product().OpenMailOrWebAddress(address);
}
