/*
 * Decides whether the common-controls library's version passes and builds the warning shown when
 * it does not. The constructor lays out the icon, the bold title, the wrapped text and the link
 * label, all texts in a column kTextWidth wide. The address is cut beforehand at its slashes with
 * BreakAddressAtSlashes, measured in the link label's own font, so the word-wrapping label breaks
 * it where the cut put blanks. Run either shows the dialog modally or, given a pending answer,
 * takes the matching action without showing it; both actions end by accepting the dialog.
 */
#include "shell/ComCtlWarning.h"
#include "services/Translation.h"

#include "interfaces/BSForms.h"
#include "services/AlertWindows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The text column's width; the labels wrap inside it and grow downwards.
constexpr int kTextWidth = 340;

}  // namespace

bool CommonControlsUpToDate(const std::optional<platform::FileVersion>& version) {
  if (!version) return false;
  // Examples: 4.71 and 5.0 pass, 4.70 and 3.99 fail.
  return version->major > 4 || (version->major == 4 && version->minor > 70);
}

QString BreakAddressAtSlashes(const QString& address, int width, const std::function<int(const QString&)>& widthOf) {
  QString rest = address;
  QString broken;
  // Each pass moves one line that fits, or the shortest possible one, from rest to broken, until
  // what is left fits.
  while (widthOf(rest) > width) {
    qsizetype cut = -1;
    // A slash at the very end is no cut point, since no text would follow it.
    for (qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0 && slash + 1 < rest.size();
         slash = rest.indexOf(QLatin1Char('/'), slash + 1)) {
      if (widthOf(rest.left(slash + 1)) > width) {
        if (cut < 0) cut = slash;  // nothing fits: the shortest line there is
        break;
      }
      // With 10 px per character and width 60, "ab/cd/efgh" (100 px) keeps cut at 2 (30 px), then
      // 5 (60 px); the result is "ab/cd/ efgh".
      cut = slash;
    }
    // Without a usable slash the rest is returned whole, even when wider than width.
    if (cut < 0) break;  // no slash left to break at
    // The blank gives the word-wrapping label a place to break the line.
    broken += rest.left(cut + 1) + QLatin1Char(' ');
    rest = rest.mid(cut + 1);
  }
  return broken + rest;
}

TFormComCtlWarning::TFormComCtlWarning(const ConsoleContext& context, std::function<void(const QString&)> openLink,
                                       QWidget* parent)
    : QDialog(parent), openLink_(std::move(openLink)) {
  setObjectName(QStringLiteral("FormComCtlWarning"));
  setWindowTitle(Translate("Advertencia"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  labelTitulo_ = new QLabel(Translate("Librería no actualizada"), this);
  labelTitulo_->setObjectName(QStringLiteral("LabelTitulo"));
  QFont heading = labelTitulo_->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() + 1);
  labelTitulo_->setFont(heading);

  labelTexto_ = new QLabel(
      Translate("La versión de la libreria ComCtl32 no es la adecuada para la correcta visualización de este "
                "producto. Si lo deseas, puedes obtener una versión actualizada en la siguiente ubicación de "
                "Internet:"),
      this);
  labelTexto_->setObjectName(QStringLiteral("LabelTexto"));
  labelTexto_->setWordWrap(true);
  labelTexto_->setFixedWidth(kTextWidth);

  // The operating-system vendor's common-controls update.
  address_ = Translate("http://www.microsoft.com/msdownload/ieplatform/ie/comctrlx86.asp");
  linkDireccion_ = new QLabel(this);
  linkDireccion_->setObjectName(QStringLiteral("LinkDireccion"));
  linkDireccion_->setWordWrap(true);
  linkDireccion_->setFixedWidth(kTextWidth);
  linkDireccion_->setCursor(Qt::PointingHandCursor);
  linkDireccion_->setTextFormat(Qt::RichText);
  linkDireccion_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  const QFontMetrics metrics(linkDireccion_->font());
  const QString shown = BreakAddressAtSlashes(
      address_, kTextWidth, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
  // The text is HTML-escaped because the label uses rich text; the href is only "#", since the
  // click handler opens address_ itself.
  linkDireccion_->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(shown.toHtmlEscaped()));
  connect(linkDireccion_, &QLabel::linkActivated, this, &TFormComCtlWarning::LinkDireccionClick);

  botonContinuar_ = new QPushButton(Translate("Continuar"), this);
  botonContinuar_->setObjectName(QStringLiteral("BotonContinuar"));
  botonContinuar_->setDefault(true);
  connect(botonContinuar_, &QPushButton::clicked, this, &TFormComCtlWarning::BotonContinuarClick);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(8);
  texts->addWidget(labelTitulo_);
  texts->addWidget(labelTexto_);
  texts->addWidget(linkDireccion_);

  auto* top = new QHBoxLayout;
  top->setSpacing(14);
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(texts);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(botonContinuar_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(14);
  layout->addLayout(top);
  layout->addLayout(buttons);
  // The dialog takes the height its labels need: a longer text moves the link and the button
  // down and makes the dialog taller by the same amount.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormComCtlWarning::Run() {
  if (const std::optional<int> answer = alerts::TakeBoxAnswer()) {
    // The logged address is address_ without the blanks the label shows.
    std::fprintf(stderr, "dialog: %s: %s: %s %s\n", windowTitle().toUtf8().constData(),
                 labelTitulo_->text().toUtf8().constData(), labelTexto_->text().toUtf8().constData(),
                 address_.toUtf8().constData());
    std::fflush(stderr);
    if (*answer == BSFORMS_IDLINK)
      LinkDireccionClick();
    else
      BotonContinuarClick();
    return;
  }
  exec();
}

void TFormComCtlWarning::LinkDireccionClick() {
  // With no openLink the click only closes the dialog.
  if (openLink_) openLink_(address_);
  accept();
}

void TFormComCtlWarning::BotonContinuarClick() { accept(); }
