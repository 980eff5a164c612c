/*
 * Builds the library's Qt windows: a modal message box, the about box, the bulletins viewer, the
 * blocked-programs list and non-modal corner alerts. All of them take their wording from text(),
 * which picks Spanish or English by the product language, and share one white body above a grey
 * button strip. The modal windows run their own exec loop and return when closed. Alerts return at
 * once and are tracked in a process-wide list, which closeAlerts empties. Every function creates
 * widgets, so it must run on the GUI thread.
 */
#include "BSFormsWindows.h"

#include "HtmlSubset.h"
#include "ProductLanguage.h"
#include "interfaces/BSForms.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/windows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace bsforms {
namespace {

constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";
// Bulletin HTML is read up to 1 MiB (1 << 20 bytes); anything past that is not read.
constexpr qint64 kMaxBulletinBytes = 1 << 20;

// Returns an empty string when the product key cannot be opened for reading.
std::string productRegString(const char* name) {
  platform::RegKey key;
  std::string value;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Read, key) ==
      platform::kSuccess)
    key.readString(name, value);
  return value;
}

// A fixed product name is shown unless the host process set its own application name.
QString productName() {
  const QString name = QCoreApplication::applicationName();
  // A process that never named itself carries its file name.
  if (name.isEmpty() || name == QFileInfo(QCoreApplication::applicationFilePath()).fileName())
    return QStringLiteral("Orvan Antivirus Base");
  return name;
}

// Only the icon bits of `style` are considered. Any other value gives a null icon, and the message
// box then omits the icon label.
QIcon iconForStyle(std::uint32_t style) {
  QStyle* s = QApplication::style();
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return s->standardIcon(QStyle::SP_MessageBoxCritical);
    case MB_ICONQUESTION: return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    case MB_ICONWARNING: return s->standardIcon(QStyle::SP_MessageBoxWarning);
    case MB_ICONINFORMATION: return s->standardIcon(QStyle::SP_MessageBoxInformation);
    default: return {};
  }
}

// The white body with a grey button strip the library's windows share.
QWidget* makeButtonStrip(QWidget* parent, QHBoxLayout*& buttons) {
  // The returned strip starts with a stretch, so buttons added to `buttons` line up on the right.
  auto* strip = new QFrame(parent);
  strip->setObjectName(QStringLiteral("bsButtonStrip"));
  strip->setStyleSheet(QStringLiteral("#bsButtonStrip { background: #EEF1F5; border-top: 1px solid #C9D1DC; }"));
  buttons = new QHBoxLayout(strip);
  buttons->setContentsMargins(12, 8, 12, 8);
  buttons->addStretch(1);
  return strip;
}

QPushButton* addButton(QHBoxLayout* buttons, QWidget* parent, const QString& caption, const char* objectName) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setMinimumWidth(80);
  buttons->addWidget(button);
  return button;
}

// A function-local static shared by showAlert and closeAlerts. QPointer goes null once an alert
// deletes itself on close, so closeAlerts skips alerts that already closed.
std::vector<QPointer<QWidget>>& openAlerts() {
  static std::vector<QPointer<QWidget>> alerts;
  return alerts;
}

}  // namespace

// Both strings must be UTF-8; the choice is made anew on every call.
QString text(const char* es, const char* en) {
  return QString::fromUtf8(componentfiles::productLanguageIsSpanish() ? es : en);
}

MessageBoxDialog::MessageBoxDialog(const std::string& body, const std::string& caption, std::uint32_t style) {
  setWindowTitle(QString::fromStdString(caption));
  setObjectName(QStringLiteral("bsMessageBox"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The dialog lives on runMessageBox's stack, so closing it must not delete it.
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* bodyFrame = new QFrame(this);
  bodyFrame->setObjectName(QStringLiteral("bsBody"));
  bodyFrame->setStyleSheet(QStringLiteral("#bsBody { background: white; }"));
  auto* bodyLayout = new QHBoxLayout(bodyFrame);
  bodyLayout->setContentsMargins(18, 18, 18, 18);
  bodyLayout->setSpacing(14);
  const QIcon icon = iconForStyle(style);
  if (!icon.isNull()) {
    auto* iconLabel = new QLabel(bodyFrame);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    iconLabel->setAlignment(Qt::AlignTop);
    bodyLayout->addWidget(iconLabel, 0, Qt::AlignTop);
  }
  const RichText rich = toRichText(body);
  auto* label = new QLabel(bodyFrame);
  label->setObjectName(QStringLiteral("bsMessageText"));
  label->setTextFormat(Qt::RichText);
  label->setText(QString::fromStdString(rich.html));
  label->setWordWrap(true);
  label->setMinimumWidth(280);
  label->setMaximumWidth(420);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // Clicking any link in the body ends the dialog with BSFORMS_IDLINK, whatever the link's target.
  connect(label, &QLabel::linkActivated, this, [this](const QString&) { finishWith(BSFORMS_IDLINK); });
  bodyLayout->addWidget(label, 1);
  outer->addWidget(bodyFrame, 1);

  QHBoxLayout* buttons = nullptr;
  outer->addWidget(makeButtonStrip(this, buttons));
  // Only Yes/No and OK/Cancel get two buttons; every other type shows a single OK. `rejectAnswer_`
  // is the answer that Escape, the close button or a timeout produces.
  switch (style & MB_TYPEMASK) {
    case MB_YESNO: {
      auto* yes = addButton(buttons, this, text("Sí", "Yes"), "bsButtonYes");
      auto* no = addButton(buttons, this, text("No", "No"), "bsButtonNo");
      connect(yes, &QPushButton::clicked, this, [this] { finishWith(IDYES); });
      connect(no, &QPushButton::clicked, this, [this] { finishWith(IDNO); });
      yes->setDefault(true);
      rejectAnswer_ = IDNO;
      break;
    }
    case MB_OKCANCEL: {
      auto* ok = addButton(buttons, this, text("Aceptar", "OK"), "bsButtonOk");
      auto* cancel = addButton(buttons, this, text("Cancelar", "Cancel"), "bsButtonCancel");
      connect(ok, &QPushButton::clicked, this, [this] { finishWith(IDOK); });
      connect(cancel, &QPushButton::clicked, this, [this] { finishWith(IDCANCEL); });
      ok->setDefault(true);
      rejectAnswer_ = IDCANCEL;
      break;
    }
    default: {
      auto* ok = addButton(buttons, this, text("Aceptar", "OK"), "bsButtonOk");
      connect(ok, &QPushButton::clicked, this, [this] { finishWith(IDOK); });
      ok->setDefault(true);
      rejectAnswer_ = IDOK;
    }
  }
  // The dialog takes its layout's size and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MessageBoxDialog::reject() { finishWith(rejectAnswer_); }

// IDCANCEL and IDNO end the dialog as Rejected and every other value ends it as Accepted, but
// callers read `answer_` rather than the dialog's result.
void MessageBoxDialog::finishWith(int value) {
  answer_ = value;
  done(value == IDCANCEL || value == IDNO ? QDialog::Rejected : QDialog::Accepted);
}

int runMessageBox(const std::string& body, const std::string& caption, std::uint32_t style, std::uint32_t timeoutMs) {
  MessageBoxDialog box(body, caption, style);
  // The timer is tied to `box`, so it cannot fire after the dialog is gone. It goes through
  // reject, so a Yes/No box that times out answers IDNO and an OK box answers IDOK.
  if (timeoutMs > 0) QTimer::singleShot(timeoutMs, &box, &QDialog::reject);
  box.exec();
  return box.answer();
}

int runAbout(std::int32_t productId, std::int32_t edition, std::int32_t technologies) {
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("bsAbout"));
  dialog.setWindowTitle(text("Acerca de %1", "About %1").arg(productName()));
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
  auto* outer = new QVBoxLayout(&dialog);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* header = new QLabel(&dialog);
  header->setObjectName(QStringLiteral("bsAboutProduct"));
  header->setText(productName());
  header->setMinimumSize(380, 64);
  header->setContentsMargins(20, 0, 20, 0);
  header->setStyleSheet(
      QStringLiteral("#bsAboutProduct { color: white; font-size: 15pt; font-weight: bold;"
                     " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0B3F7A, stop:1 #2F7CC6); }"));
  outer->addWidget(header);

  const std::string version = productRegString("Version");
  // Editions 4 and 5 show as beta; any other number is printed as is, for example 2 gives "Edition
  // 2".
  const bool beta = edition == 4 || edition == 5;
  QString editionText = beta ? text("Edición beta", "Beta edition") : text("Edición %1", "Edition %1").arg(edition);
  // The version comes from the registry, so it is HTML-escaped before it enters the rich-text
  // label; a missing version shows "-".
  QString details = QStringLiteral("<p><b>%1</b> %2</p><p>%3</p>")
                        .arg(text("Versión", "Version"),
                             QString::fromStdString(version.empty() ? std::string("-") : version).toHtmlEscaped(),
                             editionText.toHtmlEscaped());
  details +=
      QStringLiteral("<p>%1: %2</p>").arg(text("Identificador de producto", "Product identifier")).arg(productId);
  // Any non-zero `technologies` adds the unknown-threat line.
  if (technologies)
    details += QStringLiteral("<p>%1</p>")
                   .arg(text("Incluye tecnologías de protección contra amenazas desconocidas.",
                             "Includes protection technologies against unknown threats."));
  details += QStringLiteral("<p style='color:#5A6470'>© Orvan Software. %1</p>")
                 .arg(text("Todos los derechos reservados.", "All rights reserved."));
  auto* info = new QLabel(details, &dialog);
  info->setObjectName(QStringLiteral("bsAboutDetails"));
  info->setTextFormat(Qt::RichText);
  info->setWordWrap(true);
  info->setContentsMargins(20, 14, 20, 14);
  info->setStyleSheet(QStringLiteral("background: white;"));
  outer->addWidget(info, 1);

  QHBoxLayout* buttons = nullptr;
  outer->addWidget(makeButtonStrip(&dialog, buttons));
  auto* ok = addButton(buttons, &dialog, text("Aceptar", "OK"), "bsButtonOk");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
  dialog.exec();
  return 0;
}

BulletinBrowser::BulletinBrowser(const QString& folder, QWidget* parent) : QTextBrowser(parent), folder_(folder) {
  // Clicking a link does nothing, inside the viewer or outside it.
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

// Only image resources are served, under a relative name without query or fragment that matches
// the pattern. The pattern allows no slash and no leading dot, so only files directly in `folder_`
// are read. Any other request gets an empty QVariant and shows nothing.
QVariant BulletinBrowser::loadResource(int type, const QUrl& name) {
  static const QRegularExpression kPictureName(
      QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,99}\\.(png|gif|jpg|jpeg|bmp|svg)$"),
      QRegularExpression::CaseInsensitiveOption);
  const QString file = name.toString(QUrl::None);
  if (type != QTextDocument::ImageResource || !name.isRelative() || name.hasQuery() || name.hasFragment() ||
      !kPictureName.match(file).hasMatch())
    return {};
  const QFileInfo info(QDir(folder_), file);
  // Symbolic links, non-files and files over the picture limit are refused before the file is
  // opened.
  if (info.isSymLink() || !info.isFile() || info.size() > kMaxBulletinPictureBytes) return {};
  QFile picture(info.filePath());
  if (!picture.open(QIODevice::ReadOnly)) return {};
  // Reading one byte past the limit catches a file that grew after the size check.
  const QByteArray bytes = picture.read(kMaxBulletinPictureBytes + 1);
  if (bytes.size() > kMaxBulletinPictureBytes) return {};
  QImage image;
  if (!image.loadFromData(bytes)) return {};
  return image;
}

int runBulletins(std::int32_t productId, std::int32_t technologies, const std::string& customTag) {
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("bsBulletins"));
  dialog.setWindowTitle(text("Boletines de %1", "%1 bulletins").arg(productName()));
  dialog.resize(520, 380);
  auto* outer = new QVBoxLayout(&dialog);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // The bulletins the product received are kept beside the program, with their pictures.
  const QString folder = QCoreApplication::applicationDirPath();
  auto* browser = new BulletinBrowser(folder, &dialog);
  browser->setObjectName(QStringLiteral("bsBulletinsText"));
  browser->setFrameShape(QFrame::NoFrame);
  QFile file(folder + QStringLiteral("/ultimas_noticias.htm"));
  QString html;
  if (file.open(QIODevice::ReadOnly)) html = QString::fromUtf8(file.read(kMaxBulletinBytes));
  // A missing, unreadable or whitespace-only bulletin file shows a placeholder paragraph instead.
  if (html.trimmed().isEmpty())
    html = QStringLiteral("<p style='margin:16px'>%1</p>")
               .arg(text("No hay boletines disponibles.", "No bulletins are available."));
  browser->setHtml(html);
  outer->addWidget(browser, 1);
  QHBoxLayout* buttons = nullptr;
  outer->addWidget(makeButtonStrip(&dialog, buttons));
  auto* close = addButton(buttons, &dialog, text("Cerrar", "Close"), "bsButtonOk");
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
  (void)productId;
  (void)technologies;
  (void)customTag;
  dialog.exec();
  return 0;
}

// Lists the value names under the product's BlockedPrograms key; the values' data is not shown.
int runBlockedPrograms() {
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("bsConfigure"));
  dialog.setWindowTitle(text("Programas bloqueados", "Blocked programs"));
  dialog.resize(440, 300);
  auto* outer = new QVBoxLayout(&dialog);
  auto* intro = new QLabel(text("Programas que la protección contra amenazas desconocidas ha bloqueado:",
                                "Programs the protection against unknown threats has blocked:"),
                           &dialog);
  intro->setWordWrap(true);
  outer->addWidget(intro);
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("bsBlockedList"));
  platform::RegKey key;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, std::string(kProductKey) + "\\BlockedPrograms",
                             platform::RegAccess::Read, key) == platform::kSuccess) {
    std::vector<platform::RegValue> values;
    key.values(values);
    for (const auto& value : values) list->addItem(QString::fromStdString(value.name));
  }
  // An empty or unopenable key still shows one "(none)" row.
  if (list->count() == 0) list->addItem(text("(ninguno)", "(none)"));
  outer->addWidget(list, 1);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  outer->addWidget(box);
  dialog.exec();
  return 0;
}

namespace {

// An alert is findable by other processes (class BSFORMS_ALERT_WINDOW_CLASS, the alert's
// title as caption) for as long as it is shown.
struct AlertRegistration : QObject {
  using QObject::QObject;
  // Parented to the alert, so this window is destroyed together with the alert frame.
  platform::MessageWindow window;
};

}  // namespace

int showAlert(const std::string& title, const std::string& body, std::int32_t kind, std::uint32_t timeoutMs) {
  // Created without a parent as a tool window, so it gets no taskbar entry and stays above other
  // windows.
  auto* alert = new QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  alert->setObjectName(QStringLiteral("bsAlert"));
  // Closing deletes the frame, and with it the registration object created just below, so the
  // alert stops being findable when it closes.
  alert->setAttribute(Qt::WA_DeleteOnClose);
  (new AlertRegistration(alert))->window.create(BSFORMS_ALERT_WINDOW_CLASS, title);
  // Kind 2 and kind 1 each get their own colour; any other value, negatives included, gets the
  // information colour.
  const char* colour = kind == 2 ? "#B3261E" : kind == 1 ? "#C77800" : "#0B3F7A";
  alert->setStyleSheet(
      QStringLiteral("#bsAlert { background: white; border: 2px solid %1; }"
                     " #bsAlertTitle { color: white; background: %1; font-weight: bold; padding: 6px; }")
          .arg(QLatin1String(colour)));
  auto* layout = new QVBoxLayout(alert);
  layout->setContentsMargins(0, 0, 0, 8);
  auto* head = new QLabel(QString::fromStdString(title), alert);
  head->setObjectName(QStringLiteral("bsAlertTitle"));
  layout->addWidget(head);
  auto* label = new QLabel(QString::fromStdString(toRichText(body).html), alert);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setContentsMargins(10, 4, 10, 4);
  layout->addWidget(label);
  alert->setFixedWidth(300);
  alert->adjustSize();
  // The alert is placed 12 px from the bottom-right corner of the primary screen's available area.
  // Without a primary screen it keeps Qt's default position.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    alert->move(area.right() - alert->width() - 12, area.bottom() - alert->height() - 12);
  }
  // A timeout of 0 means the default of 8000 ms; the timer is tied to the alert, so it dies with
  // it.
  QTimer::singleShot(timeoutMs ? timeoutMs : 8000, alert, &QWidget::close);
  openAlerts().push_back(alert);
  alert->show();
  // Returns before the alert closes; the caller's event loop must keep running for the alert to
  // paint and time out.
  return 0;
}

int closeAlerts() {
  for (auto& alert : openAlerts())
    if (alert) alert->close();
  // Clearing after closing keeps the list from holding entries for alerts that are gone.
  openAlerts().clear();
  return 0;
}

}  // namespace bsforms
