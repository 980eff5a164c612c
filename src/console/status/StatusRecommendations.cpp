/*
 * Turns diagnosis codes and protection states into the status page's texts, and carries out the
 * clicks on its links. Texts are translated formats filled with branding by StatusTexts::Fill.
 * StatusActions checks administrator rights through the page services before changing anything,
 * switches protections through the product model, writes and saves configuration options, and
 * waits the settle delay after a switch so the next diagnosis reads the change. The error boxes
 * share one layout whose link leads to the download page.
 */
#include "status/StatusRecommendations.h"

#include "interfaces/BSForms.h"
#include "pages/SettingsSession.h"
#include "product/ConfigKeys.h"
#include "product/ProductModel.h"
#include "services/Translation.h"
#include "status/DiagnosisRecords.h"

#include <QThread>

// Walks the format left to right: each value replaces the next "%s" after the previous
// replacement. Surplus values are dropped once no "%s" is left, and surplus "%s" stay. Example: "A
// %s B %s" with {"x"} finds "%s" at 2, appends "A x", moves to 4, then appends " B %s", giving "A
// x B %s".
QString StatusTexts::Fill(const QString& format, std::initializer_list<QString> values) {
  QString result;
  qsizetype from = 0;
  for (const QString& value : values) {
    const qsizetype at = format.indexOf(QLatin1String("%s"), from);
    if (at < 0) break;
    result += format.mid(from, at - from) + value;
    from = at + 2;
  }
  return result + format.mid(from);
}

// Any state not listed, such as 3, takes the default: the word for unknown and an empty link, so
// the row's link is hidden.
RowLook ProtectionRowLook(std::uint32_t state, const StatusTexts& texts) {
  using namespace protection_state;
  switch (state) {
    case kActive: return {Translate("Activada"), StateStyle::Normal, {}};
    case kDeactivated: return {Translate("Desactivada"), StateStyle::Warning, Translate("Activarla")};
    case kError: return {Translate("Error"), StateStyle::Failure, Translate("Más info")};
    case kNotInstalled: return {Translate("No instalado"), StateStyle::Normal, Translate("Instalar")};
    default: return {Translate("Desconocido"), StateStyle::Normal, {}};
  }
}

// The three restart codes share one text; kCommand21 and any unlisted code give an empty string.
QString RecommendationText(std::uint32_t code, const StatusTexts& texts) {
  using namespace recommendation;
  switch (code) {
    case kRestOfProtections:
      return StatusTexts::Fill(Translate("Activar el resto de protecciones %s"), {texts.branding(5)});
    case kInstallUnknownThreats: return Translate("Instalar protección contra amenazas desconocidas");
    case kRestart:
    case kRestart1:
    case kRestart2: return Translate("Reiniciar el equipo");
    case kCheckSelfDiagnosis: return Translate("Revisar el componente de autodiagnóstico");
    case kCheckResident: return Translate("Revisar la protección contra virus y otras amenazas conocidas");
    case kCheckUnknownThreats: return Translate("Revisar la protección contra amenazas desconocidas");
    case kCheckUnsafeInternet: return Translate("Revisar la protección contra accesos inseguros a Internet");
    case kCheckIntrusions: return Translate("Revisar la protección contra intrusiones");
    case kEnableResident: return Translate("Activar la protección contra virus y otras amenazas conocidas");
    case kEnableUnknownThreats: return Translate("Activar la protección contra amenazas desconocidas");
    case kEnableUnsafeInternet: return Translate("Activar la protección contra accesos inseguros a Internet");
    case kEnableIntrusions: return Translate("Activar la protección contra intrusiones");
    case kEnableAutomaticUpdates: return Translate("Activar actualizaciones automáticas");
    case kUpdate: return StatusTexts::Fill(Translate("Actualizar %s"), {texts.branding(5)});
    default: return {};
  }
}

bool StatusActions::administrator() const { return services_.RequireAdministrator(true); }

void StatusActions::settle() const { QThread::msleep(kSwitchSettleMs); }

// Two passes: the first handles the codes that need no administrator rights (restart, the
// diagnosis error box, update) and rejects unknown codes, all returning false; the codes that
// change something fall through to the administrator check, and only then does the second pass
// act. Opening a settings page or an error box also returns false, since nothing was written.
bool StatusActions::Recommendation(std::uint32_t code) const {
  using namespace recommendation;
  switch (code) {
    case kRestart:
    case kRestart1:
    case kRestart2: product().RunProductProgram("AvJobs.exe", {"/Reiniciar"}); return false;
    case kCheckSelfDiagnosis: DiagnosisErrorBox(); return false;
    case kUpdate: UpdateNow(); return false;
    case kCheckResident:
    case kCheckUnknownThreats:
    case kCheckUnsafeInternet:
    case kCheckIntrusions:
    case kEnableResident:
    case kEnableUnknownThreats:
    case kEnableUnsafeInternet:
    case kEnableIntrusions:
    case kEnableAutomaticUpdates:
    case kCommand21: break;
    default: return false;
  }
  // When the administrator check fails, nothing is switched and the click reports no change.
  if (!administrator()) return false;
  switch (code) {
    case kCheckUnknownThreats: services_.Navigation().ShowPage(50); return false;
    case kCheckUnsafeInternet: InternalErrorBox(); return false;
    case kCheckIntrusions: services_.Navigation().ShowPage(78); return false;
    case kEnableResident:
      product().SwitchResidentProtection(true);
      settle();
      break;
    case kEnableUnknownThreats: switchUnknownThreatsOn(); break;
    case kEnableUnsafeInternet:
      // The switch is written, saved and the monitor told; command 1002/14 alone only made
      // the monitor read a store that still held it off.
      product().SwitchUnsafeInternetOn();
      settle();
      break;
    case kEnableIntrusions: product().SwitchIntrusionAndNetworkOn(); break;
    // The option is written and saved before command 1006/7 is posted, so the store already holds
    // it when the monitor is told.
    case kEnableAutomaticUpdates:
      services_.WriteDword(config_keys::kAutomaticUpdates, 1u);
      services_.SaveConfiguration();
      product().PostMonitorCommand(1006, 7);
      break;
    case kCommand21: product().PostMonitorCommand(1002, 21); break;
    default: return false;  // kCheckResident: the check is all it does
  }
  return true;
}

// The unknown-threat technologies the console switches go on, technology 2 (network viruses)
// too: it has its own switch, and the diagnosis reports unknown-threat protection off while it
// is off (ranked before the firewall), so leaving it would bring the same recommendation back.
void StatusActions::switchUnknownThreatsOn() const {
  product().SwitchTechnologies(true);
  product().SwitchTechnologies(true);
  // Network-virus protection is switched only when its option reads 0.
  if (services_.ReadDword(config_keys::kNetworkVirusOn) == 0) product().SwitchNetworkVirusProtection(true);
  settle();
}

// A non-zero network-filter file result turns an error row into a restart box; otherwise the row
// shows the internal error box.
void StatusActions::errorRow(const DiagnosisResults& results) const {
  if (results.u32(HCHK_RES_NETFILTER_FILE) != 0)
    RestartBox();
  else
    InternalErrorBox();
}

// Nothing is installed unless both product checks pass; each shows its own message on failure. The
// argument goes to FwSetup.exe unchanged.
void StatusActions::installRow(const char* argument) const {
  if (!product().MemoryForProtections()) return;
  if (product().AdministratorToInstall()) product().RunProductProgram("FwSetup.exe", {argument});
}

// Only a deactivated row switches something and returns true; error and not-installed rows open a
// box or an install and return false, as do active and unknown states.
bool StatusActions::UnknownThreatsRow(std::uint32_t state, const DiagnosisResults& results) const {
  using namespace protection_state;
  if (state == kDeactivated) {
    if (!administrator()) return false;
    switchUnknownThreatsOn();
    return true;
  }
  if (state == kError) {
    errorRow(results);
  } else if (state == kNotInstalled) {
    installRow("/tp");
  }
  return false;
}

bool StatusActions::UnsafeInternetRow(std::uint32_t state, const DiagnosisResults& results) const {
  using namespace protection_state;
  if (state == kDeactivated) {
    if (!administrator()) return false;
    product().SwitchUnsafeInternetOn();
    settle();
    return true;
  }
  if (state == kError) {
    errorRow(results);
  } else if (state == kNotInstalled) {
    installRow("/cp");
  }
  return false;
}

// Acts only when the firewall is present. A non-zero rules-file result takes precedence over the
// state, so even a deactivated row then shows the restart box instead of switching.
bool StatusActions::IntrusionsRow(std::uint32_t state, const DiagnosisResults& results) const {
  using namespace protection_state;
  if (!product().Firewall().present) return false;
  if (results.u32(HCHK_RES_RULES_FILE) != 0) {
    RestartBox();
  } else if (state == kError) {
    InternalErrorBox();
  } else if (state == kDeactivated && administrator()) {
    product().SwitchIntrusionAndNetworkOn();
    return true;
  }
  return false;
}

// Toggles rather than sets: 0 becomes 1 and any non-zero value becomes 0. The session is marked
// changed before the configuration is saved.
bool StatusActions::VulnerabilitiesRow() const {
  if (!administrator()) return false;
  const std::uint32_t current = services_.ReadDword(config_keys::kVulnerabilities);
  services_.WriteDword(config_keys::kVulnerabilities, current == 0 ? 1u : 0u);
  services_.Session().MarkChanged();
  services_.SaveConfiguration();
  return true;
}

void StatusActions::UpdateNow() const { product().RunUpdateUnlessRunning(); }

// Unlike the recommendation for the same option, this writes and saves without posting a monitor
// command.
bool StatusActions::EnableAutomaticUpdates() const {
  if (!administrator()) return false;
  services_.WriteDword(config_keys::kAutomaticUpdates, 1u);
  services_.SaveConfiguration();
  return true;
}

void StatusActions::ConfigureProtections() const {
  if (administrator()) services_.Navigation().ShowPage(5);
}

void StatusActions::ConfigureUpdates() const {
  if (administrator()) services_.Navigation().ShowUpdateSettings(19, true);
}

void StatusActions::ShowStatistics() const { services_.Navigation().ShowPage(76); }

// Appended to the diagnosis and internal error boxes: the advice, then a sentence whose anchor has
// an empty HREF, the link showErrorBox waits for as BSFORMS_IDLINK.
QString StatusActions::downloadBlock(const QString& advice) const {
  return QStringLiteral("<BR><BR><B>") + Translate("Recomendación") + QStringLiteral("</B><BR>") + advice +
         QStringLiteral("<BR><BR>") + Translate("Si necesitas la última versión pulsa ") +
         QStringLiteral("<A HREF=\"\">") + Translate("aquí") + QStringLiteral("</A>.");
}

void StatusActions::DiagnosisErrorBox() const {
  // Branding is HTML-escaped because the box text is HTML; the translated formats are inserted as
  // they are.
  const QString product = texts_.branding(5).toHtmlEscaped();
  showErrorBox(Translate("Se ha producido un error interno en el componente de autodiagnóstico") +
                   downloadBlock(StatusTexts::Fill(
                       Translate("Te recomendamos que reinicies tu ordenador. Si el problema persiste reinstala %s."),
                       {product})),
               Translate("Error en el componente de autodiagnóstico"));
}

void StatusActions::InternalErrorBox() const {
  const QString product = texts_.branding(5).toHtmlEscaped();
  showErrorBox(StatusTexts::Fill(Translate("Se ha producido un error interno en %s."), {product}) +
                   downloadBlock(Translate(
                       "Te recomendamos que reinicies tu ordenador. Si el problema persiste reinstala el producto.")),
               Translate("Error interno en el antivirus"));
}

// Has no download block, so this box carries no link to follow.
void StatusActions::RestartBox() const {
  showErrorBox(Translate("Es necesario reiniciar tu ordenador para activar la nueva protección instalada."),
               Translate("Pendiente de reinicio"));
}

void StatusActions::showErrorBox(const QString& text, const QString& caption) const {
  if (services_.ShowMessageBox(text, caption, MB_ICONERROR) == BSFORMS_IDLINK) openDownloadPage();
}

// A non-empty product text 1011 is opened as a web link, but only when the console context has a
// handler; with none, nothing opens. Only an empty text falls back to the UpdtDownload service
// page.
void StatusActions::openDownloadPage() const {
  const std::string page = product().ProductText(1011);
  if (!page.empty()) {
    const ConsoleContext& context = services_.Context();
    if (context.openWebLink) context.openWebLink(QString::fromStdString(page));
    return;
  }
  product().OpenServicePage("UpdtDownload");
}
