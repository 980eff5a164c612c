/*
 * Runs the Internet access page. A proxy box shows or hides a panel with the address, the port and
 * an authentication box, which in turn shows or hides the user and password rows. PreparePage
 * reloads every control from the configuration store each time, with loading_ raised so the
 * resulting signals mark nothing. Later edits go through Edited, which updates visibility and
 * marks the page changed. Accept writes all six values, saves the configuration, tells the product
 * and posts a monitor command; both buttons then leave through Leave.
 */
#include "updates/FrameConfigProxy.h"
#include "product/ConfigKeys.h"
#include "product/ProductModel.h"

#include "controls/BitCheckBox.h"
#include "controls/FlatEdit.h"
#include "controls/FlatSpinEdit.h"
#include "controls/TextFit.h"
#include "pages/PageTable.h"
#include "pages/SettingsSession.h"
#include "product/ProductModel.h"
#include "status/StatusPageWidgets.h"

#include <QLabel>

#include <algorithm>

using namespace status_widgets;

namespace {
constexpr std::uint32_t kCommandSettingsSaved = 1006, kProxySettingsSaved = 1;
// Text fields take at most 199 characters, and ports are limited to the range a TCP port can hold.
constexpr int kMaxText = 199, kMaxPort = 65535;
constexpr int kPanelWidth = TSettingsPage::kRightWidth - 8;
constexpr int kCaptionWidth = 80, kEditWidth = 260, kEditHeight = 21, kRowStep = 26;
}  // namespace

TFrameConfigProxy::TFrameConfigProxy(PageServices& services, QWidget* parent) : TSettingsPage(services, parent) {
  setObjectName(QStringLiteral("FrameConfigProxy"));
  Title("LabelTitulo", Translate("Configura el acceso a Internet"), 10);
  Heading("LabelConexionProxy", Translate("Conexión a Internet mediante servidor proxy"), 44);
  Text("LabelExplicacionProxy",
       Translate("Si estás en tu empresa y accedes a Internet a través de un servidor proxy, puedes configurarlo en "
                 "este apartado."),
       62);
  useProxy_ = Box("CBProxy", Translate("Conexión a Internet mediante servidor proxy"), 94);
  BuildProxyPanel(116);
  AcceptCancel("WButtonAplicarConfigProxy", "WButtonCancelarConfigProxy");
  SetUpSidePanel();
  FitTexts();

  connect(useProxy_, &TBitCheckBox::clicked, this, &TFrameConfigProxy::Edited);
  connect(authenticate_, &TBitCheckBox::clicked, this, &TFrameConfigProxy::Edited);
  for (TFlatEdit* edit : {address_, user_, password_})
    connect(edit, &TFlatEdit::textChanged, this, &TFrameConfigProxy::Edited);
  connect(port_, &TFlatSpinEdit::valueChanged, this, &TFrameConfigProxy::Edited);
  ShowPanels();
}

void TFrameConfigProxy::BuildProxyPanel(int y) {
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("PanelConfigProxy"));
  panel_->setGeometry(kRightX + 8, y, kPanelWidth, 200);
  // Rows go top-down from y 4: the address at 4, the port at 30, the advice at 62, the
  // authentication box at 110 and the credential rows at 134. These are the positions before the
  // advice is fitted.
  int row = 4;
  address_ = Edit(panel_, "EditDireccionProxy", "LabelDireccion", Translate("Dirección:"), row);
  row += kRowStep;
  label(panel_, "LabelPuerto", Translate("Puerto:"), QRect(16, row + 3, kCaptionWidth, 16));
  port_ = new TFlatSpinEdit(panel_);
  port_->setObjectName(QStringLiteral("SpinPuertoProxy"));
  port_->setRange(0, kMaxPort);
  port_->setGeometry(16 + kCaptionWidth, row, 80, kEditHeight);
  row += kRowStep + 6;
  QLabel* advice =
      label(panel_, "LabelExplicacionAutenticacion",
            Translate("Algunos servidores proxy necesitan un nombre de usuario y una contraseña. Si este es "
                      "tu caso marca la siguiente casilla e introduce el nombre de usuario y la contraseña "
                      "con los que accedes a Internet."),
            QRect(0, row, kPanelWidth, 42));
  advice->setWordWrap(true);
  advice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  row += 48;
  authenticate_ = new TBitCheckBox(Translate("El servidor proxy requiere autenticación"), panel_);
  authenticate_->setObjectName(QStringLiteral("CheckProxyProtegido"));
  authenticate_->setWordWrap(true);
  authenticate_->setGeometry(0, row, kPanelWidth, 17);
  row += 24;
  // The user and password rows, shown while authentication is asked for.
  credentials_ = new QWidget(panel_);
  credentials_->setObjectName(QStringLiteral("PanelCredencialesProxy"));
  credentials_->setGeometry(0, row, kPanelWidth, 2 * kRowStep);
  user_ = Edit(credentials_, "EditUsuarioProxy", "LabelUsuario", Translate("Usuario:"), 0);
  password_ = Edit(credentials_, "EditPwdProxy", "LabelContrasena", Translate("Contraseña:"), kRowStep);
  password_->setPasswordMode(true);

  // The advice may wrap to more lines in another language: what follows it moves down.
  FitTextsAndMoveBelow(panel_, 0);
  // The panel ends with the credential rows, 134 + 52 = 186 high unless fitting moved them down.
  // Hiding the credentials does not shrink it.
  panel_->resize(panel_->width(), credentials_->y() + credentials_->height());
}

TFlatEdit* TFrameConfigProxy::Edit(QWidget* parent, const char* name, const char* labelName, const QString& caption,
                                   int y) {
  label(parent, labelName, caption, QRect(16, y + 3, kCaptionWidth, 16));
  auto* edit = new TFlatEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(kMaxText);
  edit->setGeometry(16 + kCaptionWidth, y, kEditWidth, kEditHeight);
  return edit;
}

void TFrameConfigProxy::PreparePage() {
  loading_ = true;
  useProxy_->setChecked(Services().ReadDword(config_keys::kUseProxy) != 0);
  address_->setText(QString::fromStdString(Services().ReadText(config_keys::kProxyAddress).value_or(std::string())));
  // A stored port above the spin box's range is shown at the top of the range: 70000 gives 65535.
  port_->setValue(static_cast<int>(std::min<std::uint32_t>(Services().ReadDword(config_keys::kProxyPort), kMaxPort)));
  authenticate_->setChecked(Services().ReadDword(config_keys::kProxyAuthenticate) != 0);
  user_->setText(QString::fromStdString(Services().ReadText(config_keys::kProxyUser).value_or(std::string())));
  password_->setText(QString::fromStdString(Services().ReadText(config_keys::kProxyPassword).value_or(std::string())));
  // Visibility is set while loading_ is still raised, from the freshly loaded boxes.
  ShowPanels();
  loading_ = false;
}

void TFrameConfigProxy::ShowPanels() {
  // Unchecking the proxy hides the whole panel, credentials included, whatever the authentication
  // box holds.
  panel_->setVisible(useProxy_->isChecked());
  credentials_->setVisible(authenticate_->isChecked());
}

void TFrameConfigProxy::Edited() {
  ShowPanels();
  // Signals raised while PreparePage fills the controls mark no change.
  if (!loading_) MarkChanged();
}

bool TFrameConfigProxy::Save() {
  SaveProxySettings();
  return true;
}

void TFrameConfigProxy::SaveProxySettings() {
  // Hidden controls are saved as they are: unchecking the proxy keeps its address for later.
  Services().WriteDword(config_keys::kUseProxy, useProxy_->isChecked() ? 1 : 0);
  Services().WriteText(config_keys::kProxyAddress, address_->text().toStdString());
  // The spin box range keeps the written port between 0 and 65535.
  Services().WriteDword(config_keys::kProxyPort, static_cast<std::uint32_t>(port_->value()));
  Services().WriteDword(config_keys::kProxyAuthenticate, authenticate_->isChecked() ? 1 : 0);
  Services().WriteText(config_keys::kProxyUser, user_->text().toStdString());
  Services().WriteText(config_keys::kProxyPassword, password_->text().toStdString());
  Services().SaveConfiguration();
  // The product and the monitor are told only after SaveConfiguration, once the new values are in
  // the saved store.
  Services().Product().ProxyChanged();
  Services().Product().PostMonitorCommand(kCommandSettingsSaved, kProxySettingsSaved);
}

void TFrameConfigProxy::AcceptClick() {
  SaveProxySettings();
  Leave();
}

// Cancel writes nothing. The edited controls keep their text until the next PreparePage reloads
// them from the store.
void TFrameConfigProxy::CancelClick() { Leave(); }

void TFrameConfigProxy::Leave() {
  // Both buttons clear the session's changed mark before navigating away.
  Services().Session().ClearChanged();
  // When the page was reached from Page::Settings it returns there; otherwise it shows the update
  // settings page.
  if (Navigation().PreviousPage() == Page::Settings)
    Navigation().ShowPage(Page::Settings);
  else
    Navigation().ShowUpdateSettings(-1, true);
}
