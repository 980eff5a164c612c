/*
 * Builds and runs the compose step shared by questions, suggestions and file submissions: the
 * constructor lays out the address field, the optional country list, the text and the optional
 * attachment row according to the mode, then fills them from the registry and the session. The
 * address and the chosen country code are read from the current user's product key, falling back
 * to the machine's, and are written back when their controls lose focus, which the page's event
 * filter observes. The country list file is read once to fill the list and again to map the chosen
 * name to a support address for the submission object. Siguiente copies the texts into the
 * session, checks the address, country, text and attachment in that order, and moves on; Leaving
 * also copies the texts.
 */
#include "submission/FrameSOSConsultas.h"

#include "controls/DisplayColours.h"
#include "controls/FlatEdit.h"
#include "controls/FlatMemo.h"
#include "controls/ImageList.h"
#include "controls/Link.h"
#include "interfaces/BSForms.h"
#include "interfaces/Utf8Text.h"
#include "pages/PageTable.h"
#include "product/ProductModel.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"
#include "services/ShortenPath.h"
#include "status/StatusPageWidgets.h"
#include "status/StatusRecommendations.h"
#include "submission/CountryList.h"
#include "submission/EnvioSOS.h"
#include "submission/FormAvisoLegal.h"
#include "submission/SubmissionSession.h"

#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

using namespace status_widgets;

namespace {

// Pixel geometry of the rows: the country list sits at the right end of the address row, and the
// address narrows to kNarrowAddress beside it.
constexpr int kAddressY = 128, kFieldHeight = 21, kCountryWidth = 244, kNarrowAddress = 202;
constexpr int kMemoY = 174, kMemoWithAttachment = 85, kMemoAlone = 112;
constexpr int kAttachButtonWidth = 110, kAttachIconSize = 16, kAttachmentShown = 30;
// Product id whose countries use the list's edition address column instead of the common one.
constexpr int kEditionWithOwnAddresses = 5;
constexpr int kShownAddressBytes = 511;  // "EMail" holds at most 512 bytes with its NUL

// The sender's address and the country are the user's own: they live in the user's twin of
// the product key, and an installer's value in the machine's key serves until the user has one.
std::string readUserText(const char* name) {
  char text[1024] = {};
  // The user's key is read first, so once it holds a value the machine's value is ignored; with
  // neither, the result is empty.
  if (RegReadString(RegRoot::CurrentUser, kProductRegKey, name, text, sizeof text) ||
      RegReadString(RegRoot::LocalMachine, kProductRegKey, name, text, sizeof text))
    return text;
  return {};
}

std::uint32_t readUserNumber(const char* name) {
  std::uint32_t number = 0;
  // The result is zero when neither key holds the value, and CargarListaPaises then finds no
  // remembered country.
  if (!RegReadDword(RegRoot::CurrentUser, kProductRegKey, name, &number) &&
      !RegReadDword(RegRoot::LocalMachine, kProductRegKey, name, &number))
    number = 0;
  return number;
}

void writeUserText(const char* name, const std::string& text) {
  // Writes go only to the user's key, which is created first; when it cannot be created nothing is
  // stored and the machine's value stays in use.
  if (RegCreateKeyPath(RegRoot::CurrentUser, kProductRegKey))
    RegWriteString(RegRoot::CurrentUser, kProductRegKey, name, text.c_str());
}

void writeUserNumber(const char* name, std::uint32_t number) {
  if (RegCreateKeyPath(RegRoot::CurrentUser, kProductRegKey))
    RegWriteDword(RegRoot::CurrentUser, kProductRegKey, name, number);
}

bool sameName(const std::string& a, const char* b) {
  // The comparison ignores case; a is taken as UTF-8 and b as Latin-1.
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

std::optional<std::uint64_t> regularFileSize(const std::string& path) {
  std::error_code error;
  // The error_code overloads keep filesystem errors from throwing: an empty path, a missing file,
  // a folder or a failed size read all give no value.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

}  // namespace

bool ValidSenderAddress(const QString& address) {
  if (address.contains(QLatin1Char('\r')) || address.contains(QLatin1Char('\n')) || address.contains(QChar(0)))
    return false;
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  if (at < 1) return false;
  const qsizetype dot = address.indexOf(QLatin1Char('.'), at + 1);
  return dot > at + 1 && dot < address.size() - 1;
}

TFrameSOSConsultas::TFrameSOSConsultas(PageServices& services, QWidget* parent)
    : TLinkPage(services, parent), supportAddressFixed_(services.Product().SupportAddressFixed()) {
  setObjectName(QStringLiteral("FrameSOSConsultas"));
  SubmissionSession& session = Services().Submission();
  // Modes outside 0..2 are treated as the nearest mode, so the switches below and the captions
  // agree.
  mode_ = std::clamp(session.mode, 0, 2);
  const ConsoleContext& context = Services().Context();
  // editionKind may be unset and is checked before it is called; kinds 4 and 5 set beta, which
  // hides the country choice and, for suggestions, sets kBetaSuggestionsAddress.
  const bool beta = context.editionKind && (context.editionKind() == 4 || context.editionKind() == 5);

  // The area caption matches where Cancelar leads: Herramientas for suggestions, Servicios
  // otherwise.
  Explanation(
      Translate("El área de servicios te permitirá acceder al soporte técnico y mantenerte al día acerca de las "
                "últimas amenazas aparecidas."),
      mode_ == SubmissionSession::kSuggestion ? Translate("Herramientas") : Translate("Servicios"));
  QString title, heading, text, textCaption;
  switch (mode_) {
    case SubmissionSession::kSupportQuestion:
      title = Translate("Envíanos tu consulta");
      heading = Translate("Enviar consulta a soporte técnico");
      text = Translate(
          "Indícanos tu dirección de correo electrónico así como la descripción de tu problema, adjuntándonos "
          "cualquier fichero que consideres que pueda ayudarnos. Nuestro servicio técnico, en el país que "
          "selecciones, contestará tu consulta.");
      textCaption = Translate("Consulta:");
      break;
    case SubmissionSession::kSuggestion:
      title = Translate("Envíanos tu sugerencia");
      heading = Translate("Enviar sugerencias");
      text = Branded(Translate("En %s consideramos que la opinión de nuestros clientes es fundamental para mejorar el "
                               "funcionamiento de nuestros productos. Te agradecemos cualquier comentario sobre el "
                               "manejo, errores de funcionamiento, etc. de la aplicación."),
                     1);
      textCaption = Translate("Sugerencia:");
      if (beta && Envio()) Envio()->SetSuggestionsAddress(kBetaSuggestionsAddress);
      break;
    default:
      title = Translate("Envíanos archivos sospechosos");
      heading = Services().Branding(3);
      text = Translate(
          "Para que nuestros técnicos puedan atender debidamente tu solicitud, necesitamos que indiques tu "
          "dirección de correo electrónico así como una breve descripción del problema y los síntomas que "
          "observas en tu ordenador.");
      textCaption = Translate("Descripción del problema:");
      break;
  }
  QLabel* titleLabel = Title(title);
  titleLabel->setObjectName(QStringLiteral("LabelTituloConsultaSoporte"));
  Heading("LabelSubTituloConsultaSoporte", heading, 40);
  Text("LabelEnvioParrafo1", text, 62, 42);

  addressCaption_ = label(this, "LabelDirCorreo", Translate("Indica tu dirección de correo electrónico:"),
                          QRect(kRightX, kAddressY - 17, kRightWidth, 16));
  addressCaption_->setWordWrap(true);
  address_ = new TFlatEdit(this);
  address_->setObjectName(QStringLiteral("FlatEditDirCorreoElectronico"));
  // The field limit is 511 characters; the stored copy is cut again by bytes when the field loses
  // focus.
  address_->setMaxLength(kMaxAddressLength);
  address_->setLowColour(lowColourDisplay());
  address_->setGeometry(kRightX, kAddressY, kRightWidth, kFieldHeight);
  // The filter turns this field's focus loss into FlatEditDirCorreoElectronicoExit; the destructor
  // removes it again.
  address_->installEventFilter(this);

  // The list is right-aligned with the address row, starting kCountryWidth pixels before its right
  // edge.
  const int countryX = kRightX + kRightWidth - kCountryWidth;
  countryCaption_ =
      label(this, "LabelPais", Translate("Selecciona país:"), QRect(countryX, kAddressY - 17, kCountryWidth, 16));
  countries_ = new QComboBox(this);
  countries_->setObjectName(QStringLiteral("TindraComboBoxPaises"));
  countries_->setGeometry(countryX, kAddressY, kCountryWidth, kFieldHeight);
  // Its focus loss runs ChooseSupportAddress, which also stores the chosen country's code.
  countries_->installEventFilter(this);

  textCaption_ = label(this, "LabelDescripcionProblema", textCaption, QRect(kRightX, kMemoY - 17, kRightWidth, 16));
  text_ = new TFlatMemo(this);
  text_->setObjectName(QStringLiteral("FlatMemoDescripcionProblema"));
  text_->setLowColour(lowColourDisplay());
  // Starts at the height used with an attachment row; VerBotonAdjuntar sets the final height.
  text_->setGeometry(kRightX, kMemoY, kRightWidth, kMemoWithAttachment);

  // The attachment's button, icon and path in one row under the text.
  attachRow_ = new QWidget(this);
  attachRow_->setObjectName(QStringLiteral("PanelAdjunto"));
  // The row starts 6 pixels below the text at its shorter height.
  attachRow_->setGeometry(kRightX, kMemoY + kMemoWithAttachment + 6, kRightWidth, 23);
  attachButton_ = new QPushButton(attachRow_);
  attachButton_->setObjectName(QStringLiteral("TindraButtonAdjunto"));
  attachButton_->setGeometry(0, 0, kAttachButtonWidth, 23);
  connect(attachButton_, &QPushButton::clicked, this, &TFrameSOSConsultas::TindraButtonAdjuntoClick);
  attachIcon_ = new QLabel(attachRow_);
  attachIcon_->setObjectName(QStringLiteral("ImagenAdjunto"));
  attachIcon_->setGeometry(kAttachButtonWidth + 8, 3, kAttachIconSize, kAttachIconSize);
  attachIcon_->setPixmap(
      RenderSvgPicture(QStringLiteral(":/shell/pictures/attachment.svg"), QSize(kAttachIconSize, kAttachIconSize)));
  // The label starts at 138 pixels (button 110, gap 8, icon 16, gap 4) and takes the width left
  // after them.
  attachment_ = label(attachRow_, "LabelAdjunto", QString(),
                      QRect(attachIcon_->x() + kAttachIconSize + 4, 4, kRightWidth - kAttachButtonWidth - 30, 16));

  connect(Button("BotonCancelar", Translate("Cancelar")), &QPushButton::clicked, this,
          &TFrameSOSConsultas::BotonCancelarClick);
  connect(Button("BotonSiguiente", Translate("Siguiente >")), &QPushButton::clicked, this,
          &TFrameSOSConsultas::BotonSiguienteClick);
  connect(Button("BotonAtras", Translate("< Atrás")), &QPushButton::clicked, this,
          &TFrameSOSConsultas::BotonAtrasClick);

  // Fill: the stored address (else the mail programs'), the kept text, the country list and
  // the attachment as the mode has them.
  std::string sender = readUserText("EMail");
  // The product's default sender is used only when neither key holds an EMail value.
  if (sender.empty()) sender = Product().DefaultSenderAddress();
  address_->setText(QString::fromStdString(sender));
  // The text kept in the session reappears, for example after coming back from a later page.
  text_->setPlainText(QString::fromStdString(session.messageText));
  // The country list is shown only for questions whose address the product does not fix, and never
  // on beta editions.
  VerComboPaises(mode_ == SubmissionSession::kSupportQuestion && !supportAddressFixed_ && !beta);
  // File submissions pick their files on a later page, so their row is hidden and any single
  // attachment is dropped.
  VerBotonAdjuntar(mode_ != SubmissionSession::kFileSubmission);

  LayOutTexts();
  legalNotice_ = NamedLink(this, "LinkAvisoLegal", Translate("Aviso legal"));
  legalNotice_->adjustSize();
  const QPushButton* back = findChild<QPushButton*>(QStringLiteral("BotonAtras"));
  // The link is centred on the back button's row; for example, a 23-pixel button and a 16-pixel
  // link place it 3 pixels below the button's top.
  legalNotice_->move(kRightX, back->y() + (back->height() - legalNotice_->height()) / 2);
  connect(legalNotice_, &TLink::clicked, this, &TFrameSOSConsultas::LinkAvisoLegalClick);
}

TFrameSOSConsultas::~TFrameSOSConsultas() {
  // Controls losing the focus while the page goes must not call back into it.
  address_->removeEventFilter(this);
  countries_->removeEventFilter(this);
}

// The page is left (or the window closes): what was typed stays for the pages that follow.
void TFrameSOSConsultas::Leaving(int) { StoreTexts(); }

TEnvioSOS* TFrameSOSConsultas::Envio() const { return Services().Submission().envio; }

ProductModel& TFrameSOSConsultas::Product() const { return Services().Product(); }

std::string TFrameSOSConsultas::CountryListPath() const { return Services().Context().installDir + kCountryListFile; }

void TFrameSOSConsultas::StoreTexts() {
  SubmissionSession& session = Services().Submission();
  // Both strings are stored as UTF-8.
  session.senderAddress = address_->text().toStdString();
  session.messageText = text_->toPlainText().toStdString();
}

QString TFrameSOSConsultas::ModeCaption() const {
  switch (mode_) {
    case SubmissionSession::kSupportQuestion: return Translate("Enviar consulta");
    case SubmissionSession::kSuggestion: return Translate("Enviar sugerencias");
    default: return Translate("Enviar archivos");
  }
}

void TFrameSOSConsultas::VerComboPaises(bool visible) {
  // ChooseSupportAddress and Siguiente check this flag rather than the widget's visibility.
  countriesShown_ = visible;
  countryCaption_->setVisible(visible);
  countries_->setVisible(visible);
  // Beside the list the caption may take two lines; what lies below moves down then.
  addressCaption_->resize(visible ? countries_->x() - kRightX - 8 : kRightWidth, addressCaption_->height());
  if (visible) {
    // Beside the list the address takes kNarrowAddress pixels and the list's height; without the
    // list it spans the text's width.
    address_->setGeometry(kRightX, kAddressY, kNarrowAddress, countries_->height());
    // The list is reloaded each time it is shown.
    CargarListaPaises();
  } else {
    address_->setGeometry(kRightX, kAddressY, text_->width(), kFieldHeight);
  }
}

void TFrameSOSConsultas::VerBotonAdjuntar(bool visible) {
  text_->resize(text_->width(), visible ? kMemoWithAttachment : kMemoAlone);
  attachRow_->setVisible(visible);
  // Hiding the row also clears the submission object's attachment, so no hidden file goes with the
  // message.
  if (!visible && Envio()) Envio()->SetAttachment({});
  AcualizarAdjunto();
}

void TFrameSOSConsultas::AcualizarAdjunto() {
  // Without a submission object the page shows no attachment.
  const std::string path = Envio() ? Envio()->Attachment() : std::string();
  attachment_->setText(ShortenPath(QString::fromStdString(path), kAttachmentShown));
  attachment_->setToolTip(QString::fromStdString(path));
  attachIcon_->setVisible(!path.empty());
  // The caption says what a click will do, matching the toggle in TindraButtonAdjuntoClick.
  attachButton_->setText(path.empty() ? Translate("Adjuntar archivo") : Translate("Eliminar archivo"));
}

// The list shows the countries by their translated names in order, the one chosen last at the
// top, then the other countries. A list that cannot be read offers the other countries alone.
void TFrameSOSConsultas::CargarListaPaises() {
  countries_->clear();
  const std::uint32_t stored = readUserNumber("CountryCode");
  std::vector<QString> names;
  QString remembered;
  bool found = false;
  for (const CountryEntry& country : ReadCountryList(CountryListPath())) {
    // Entries named like kOtherCountries are skipped here and added once, last, below.
    if (sameName(country.name, kOtherCountries)) continue;
    const QString name = Translate(country.name.c_str());
    // The first entry whose code matches the stored code is remembered by its translated name, as
    // the list shows it.
    if (!found && static_cast<std::uint32_t>(country.code) == stored) {
      remembered = name;
      found = true;
    }
    names.push_back(name);
  }
  QCollator collator(QLocale(Services().Context().language == 0 ? QLocale::Spanish : QLocale::English));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The collator follows the console language, Spanish for language 0 and English otherwise;
  // stable_sort keeps the file's order for names it counts as equal.
  std::stable_sort(names.begin(), names.end(),
                   [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  if (found) {
    const auto at = std::find(names.begin(), names.end(), remembered);
    // rotate moves the remembered name to the front and keeps the rest sorted: [Alemania, Brasil,
    // Chile] with Chile remembered becomes [Chile, Alemania, Brasil].
    std::rotate(names.begin(), at, at + 1);
  }
  for (const QString& name : names) countries_->addItem(name);
  countries_->addItem(Translate(kOtherCountries));
  // Nothing is selected unless a stored choice applies, and Siguiente then asks for a country.
  countries_->setCurrentIndex(-1);
  // A remembered country with a nonzero code is preselected at the top; a stored
  // kOtherCountriesCode that matched no country selects the last item.
  if (found && stored != 0)
    countries_->setCurrentIndex(0);
  else if (!found && stored == kOtherCountriesCode)
    countries_->setCurrentIndex(countries_->count() - 1);
}

// The country's support address becomes the recipient of the question; without one, the
// product's default support address serves unless the product INI file fixed the address.
void TFrameSOSConsultas::ChooseSupportAddress() {
  if (!Envio()) return;
  std::string address;
  std::optional<std::int32_t> code;
  // currentText is read only while an item is selected.
  const QString selected = countries_->currentIndex() >= 0 ? countries_->currentText() : QString();
  if (countriesShown_ && !selected.isEmpty()) {
    // For this product id the edition address column is used.
    const bool edition = Services().Context().productId == kEditionWithOwnAddresses;
    for (const CountryEntry& country : ReadCountryList(CountryListPath())) {
      // The other countries match by their untranslated name or by the name shown for them.
      const bool match = sameName(country.name, kOtherCountries)
                             ? selected == QLatin1String(kOtherCountries) || selected == Translate(kOtherCountries)
                             : selected == Translate(country.name.c_str());
      if (!match) continue;
      // The first matching entry decides; an entry with an empty address falls through to the
      // default below.
      address = edition ? country.editionEmail : country.email;
      if (country.hasCode) code = country.code;
      break;
    }
  }
  if (!address.empty()) {
    Envio()->SetTechnicalSupportAddress(address);
    // The code is stored only when an address was found and the entry has a code, so
    // CargarListaPaises can preselect it next time.
    if (code) writeUserNumber("CountryCode", static_cast<std::uint32_t>(*code));
  } else if (!supportAddressFixed_) {
    Envio()->SetTechnicalSupportAddress(Product().DefaultSupportAddress());
  }
}

bool TFrameSOSConsultas::CheckAttachment() {
  // With nothing attached there is nothing to check.
  if (!Envio() || Envio()->Attachment().empty()) return true;
  const std::string path = Envio()->Attachment();
  if (const auto size = regularFileSize(path)) {
    // The size is read again, because the file may have changed since it was attached.
    Services().Submission().packageSize = *size;
    return true;
  }
  Envio()->SetAttachment({});
  Services().Submission().packageSize = 0;
  AcualizarAdjunto();
  Services().ShowMessageBox(
      StatusTexts::Fill(Translate("No se encuentra el archivo adjunto\n%s\nSe ha quitado del mensaje."),
                        {QString::fromStdString(path)}),
      ModeCaption(), MB_ICONWARNING);
  // Siguiente stops here so the user sees the warning and the cleared row; a second click then
  // passes with no attachment.
  return false;
}

void TFrameSOSConsultas::TindraButtonAdjuntoClick() {
  SubmissionSession& session = Services().Submission();
  if (!Envio()) return;
  // The button toggles: with an attachment a click removes it, otherwise it opens the file
  // chooser.
  if (!Envio()->Attachment().empty()) {
    Envio()->SetAttachment({});
    session.packageSize = 0;
  } else if (const std::optional<std::string> chosen = Product().ChooseFile()) {
    const auto size = regularFileSize(*chosen);
    // A choice that is not a regular file leaves no attachment and a size of 0; a cancelled
    // chooser changes nothing.
    Envio()->SetAttachment(size ? *chosen : std::string());
    session.packageSize = size.value_or(0);
  }
  AcualizarAdjunto();
}

void TFrameSOSConsultas::BotonSiguienteClick() {
  // The texts reach the session before any check, so they are kept even when a check fails.
  StoreTexts();
  PageServices& services = Services();
  if (!ValidSenderAddress(address_->text())) {
    services.ShowMessageBox(Translate("Debes indicar una dirección de correo válida."), ModeCaption(), MB_ICONWARNING);
    address_->setFocus();
    return;
  }
  // Only questions need a country, and only when the list is shown.
  if (mode_ == SubmissionSession::kSupportQuestion) {
    if (countriesShown_ && countries_->currentIndex() < 0) {
      services.ShowMessageBox(Translate("Debes seleccionar el país al que se enviará tu consulta."),
                              Translate("Enviar consulta"), MB_ICONWARNING);
      return;
    }
    ChooseSupportAddress();
  }
  // File submissions need no text here; after the address check they go on to choose their files.
  if (mode_ == SubmissionSession::kFileSubmission) {
    services.Navigation().ShowPage(Page::SubmissionFiles);
    return;
  }
  // Whitespace alone counts as empty text.
  if (text_->toPlainText().trimmed().isEmpty()) {
    services.ShowMessageBox(mode_ == SubmissionSession::kSupportQuestion
                                ? Translate("Debes introducir tu consulta en el espacio destinado para ello.")
                                : Translate("Debes introducir tu sugerencia en el espacio destinado para ello."),
                            ModeCaption(), MB_ICONWARNING);
    text_->setFocus();
    return;
  }
  if (!CheckAttachment()) return;
  services.Navigation().ShowPage(Page::SubmissionProgress);
}

void TFrameSOSConsultas::BotonAtrasClick() {
  // Questions go back to the support introduction, suggestions to Tools and file submissions to
  // the submission page.
  const int page = mode_ == SubmissionSession::kSupportQuestion ? Page::SupportStart
                   : mode_ == SubmissionSession::kSuggestion    ? Page::Tools
                                                                : Page::Submission;
  Services().Navigation().ShowPage(page);
}

void TFrameSOSConsultas::BotonCancelarClick() {
  Services().Navigation().ShowPage(mode_ == SubmissionSession::kSuggestion ? Page::Tools : Page::Services);
}

void TFrameSOSConsultas::LinkAvisoLegalClick() {
  ProductModel& product = Product();
  // The lambda holds product by reference, which stays valid because exec blocks until the dialog
  // closes.
  const auto openMailTo = [&product](const std::string& mailto) { product.OpenMailTo(mailto); };
  TFormAvisoLegal dialog(Services(), product.LegalAddress(), openMailTo, this);
  dialog.exec();
}

void TFrameSOSConsultas::FlatEditDirCorreoElectronicoExit() {
  const std::string text = address_->text().toStdString();
  // The address is stored on every focus loss, valid or not, cut to at most kShownAddressBytes
  // bytes by utf8CutLength so it fits the 512-byte value.
  writeUserText("EMail", text.substr(0, utf8CutLength(text, kShownAddressBytes)));
}

void TFrameSOSConsultas::TindraComboBoxPaisesExit() { ChooseSupportAddress(); }

bool TFrameSOSConsultas::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == address_)
      FlatEditDirCorreoElectronicoExit();
    else if (watched == countries_)
      TindraComboBoxPaisesExit();
  }
  // FocusOut is only observed: every event goes on to TLinkPage's filter.
  return TLinkPage::eventFilter(watched, event);
}
