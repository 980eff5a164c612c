#include "status/StatusRecommendations.h"

#include "app/AlertWindows.h"
#include "app/ConsoleContext.h"
#include "interfaces/BSForms.h"
#include "status/DiagnosisRecords.h"
#include "status/StatusOptions.h"

#include <QThread>

namespace {

template <typename F, typename... Args>
void call(const F& function, Args&&... args) {
  if (function) function(std::forward<Args>(args)...);
}

}  // namespace

QString StatusTexts::tr(const char* text) const {
  return context_ ? context_->tr(text) : QString::fromUtf8(text);
}

QString StatusTexts::branding(int index) const {
  if (!context_ || index < 1 || index >= static_cast<int>(context_->branding.size())) return {};
  return context_->branding[static_cast<std::size_t>(index)];
}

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

RowLook ProtectionRowLook(std::uint32_t state, const StatusTexts& texts) {
  using namespace protection_state;
  switch (state) {
    case kActive: return {texts.tr("Activada"), StateStyle::Normal, {}};
    case kDeactivated: return {texts.tr("Desactivada"), StateStyle::Warning, texts.tr("Activarla")};
    case kError: return {texts.tr("Error"), StateStyle::Failure, texts.tr("Más info")};
    case kNotInstalled: return {texts.tr("No instalado"), StateStyle::Normal, texts.tr("Instalar")};
    default: return {texts.tr("Desconocido"), StateStyle::Normal, {}};
  }
}

QString RecommendationText(std::uint32_t code, const StatusTexts& texts) {
  using namespace recommendation;
  switch (code) {
    case kRestOfProtections:
      return StatusTexts::Fill(texts.tr("Activar el resto de protecciones %s"), {texts.branding(5)});
    case kInstallUnknownThreats: return texts.tr("Instalar protección contra amenazas desconocidas");
    case kRestart:
    case kRestart1:
    case kRestart2: return texts.tr("Reiniciar el equipo");
    case kCheckSelfDiagnosis: return texts.tr("Revisar el componente de autodiagnóstico");
    case kCheckResident: return texts.tr("Revisar la protección contra virus y otras amenazas conocidas");
    case kCheckUnknownThreats: return texts.tr("Revisar la protección contra amenazas desconocidas");
    case kCheckUnsafeInternet: return texts.tr("Revisar la protección contra accesos inseguros a Internet");
    case kCheckIntrusions: return texts.tr("Revisar la protección contra intrusiones");
    case kEnableResident: return texts.tr("Activar la protección contra virus y otras amenazas conocidas");
    case kEnableUnknownThreats: return texts.tr("Activar la protección contra amenazas desconocidas");
    case kEnableUnsafeInternet: return texts.tr("Activar la protección contra accesos inseguros a Internet");
    case kEnableIntrusions: return texts.tr("Activar la protección contra intrusiones");
    case kEnableAutomaticUpdates: return texts.tr("Activar actualizaciones automáticas");
    case kUpdate: return StatusTexts::Fill(texts.tr("Actualizar %s"), {texts.branding(5)});
    default: return {};
  }
}

bool StatusActions::administrator() const {
  const ConsoleContext* context = host_.context;
  return context && context->requireAdministrator && context->requireAdministrator(true);
}

void StatusActions::settle() const { QThread::msleep(kSwitchSettleMs); }

void StatusActions::Recommendation(std::uint32_t code) const {
  using namespace recommendation;
  switch (code) {
    case kRestart:
    case kRestart1:
    case kRestart2:
      if (host_.runProductProgram) host_.runProductProgram("AvJobs.exe", {"/Reiniciar"});
      return;
    case kCheckSelfDiagnosis: DiagnosisErrorBox(); return;
    case kUpdate: UpdateNow(); return;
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
    default: return;
  }
  if (!administrator()) return;
  switch (code) {
    case kCheckUnknownThreats: call(host_.showPage, 50); break;
    case kCheckUnsafeInternet: InternalErrorBox(); break;
    case kCheckIntrusions: call(host_.showPage, 78); break;
    case kEnableResident:
      call(host_.switchResidentProtection, true);
      settle();
      break;
    case kEnableUnknownThreats:
      call(host_.switchTechnologies, true);
      call(host_.switchTechnologies, true);
      settle();
      break;
    case kEnableUnsafeInternet: call(host_.postMonitorCommand, 1002u, 14u); break;
    case kEnableIntrusions: call(host_.switchIntrusionAndNetworkOn); break;
    case kEnableAutomaticUpdates:
      call(host_.writeDword, status_options::kGroup, status_options::kAutomaticUpdates, 1u);
      call(host_.saveConfiguration);
      call(host_.postMonitorCommand, 1006u, 7u);
      break;
    case kCommand21: call(host_.postMonitorCommand, 1002u, 21u); break;
    default: break;  // kCheckResident: the check is all it does
  }
}

void StatusActions::errorRow(const DiagnosisResults& results) const {
  if (results.u32(HCHK_RES_NETFILTER_FILE) != 0) RestartBox();
  else InternalErrorBox();
}

void StatusActions::installRow(const char* argument) const {
  const bool memory = host_.memoryForProtections && host_.memoryForProtections();
  if (!memory) return;
  const bool rights = host_.administratorToInstall && host_.administratorToInstall();
  if (rights && host_.runProductProgram) host_.runProductProgram("FwSetup.exe", {argument});
}

void StatusActions::UnknownThreatsRow(std::uint32_t state, const DiagnosisResults& results) const {
  using namespace protection_state;
  if (state == kDeactivated) {
    if (!administrator()) return;
    call(host_.switchTechnologies, true);
    call(host_.switchTechnologies, true);
    settle();
  } else if (state == kError) {
    errorRow(results);
  } else if (state == kNotInstalled) {
    installRow("/tp");
  }
}

void StatusActions::UnsafeInternetRow(std::uint32_t state, const DiagnosisResults& results) const {
  using namespace protection_state;
  if (state == kDeactivated) {
    if (!administrator()) return;
    call(host_.switchUnsafeInternetOn);
    settle();
  } else if (state == kError) {
    errorRow(results);
  } else if (state == kNotInstalled) {
    installRow("/cp");
  }
}

void StatusActions::IntrusionsRow(std::uint32_t state, const DiagnosisResults& results) const {
  using namespace protection_state;
  if (!host_.firewallPresent || !host_.firewallPresent()) return;
  if (results.u32(HCHK_RES_RULES_FILE) != 0) {
    RestartBox();
  } else if (state == kError) {
    InternalErrorBox();
  } else if (state == kDeactivated && administrator()) {
    call(host_.switchIntrusionAndNetworkOn);
  }
}

bool StatusActions::VulnerabilitiesRow() const {
  if (!administrator() || !host_.readDword || !host_.writeDword) return false;
  const std::uint32_t current = host_.readDword(status_options::kGroup, status_options::kVulnerabilities);
  host_.writeDword(status_options::kGroup, status_options::kVulnerabilities, current == 0 ? 1u : 0u);
  call(host_.markSettingsChanged);
  call(host_.saveConfiguration);
  return true;
}

void StatusActions::UpdateNow() const { call(host_.runUpdate); }

void StatusActions::EnableAutomaticUpdates() const {
  if (!administrator()) return;
  call(host_.writeDword, status_options::kGroup, status_options::kAutomaticUpdates, 1u);
  call(host_.saveConfiguration);
  call(host_.requestDiagnosis, false);
}

void StatusActions::ConfigureProtections() const {
  if (administrator()) call(host_.showPage, 5);
}

void StatusActions::ConfigureUpdates() const {
  if (administrator()) call(host_.showUpdateSettings, 19);
}

void StatusActions::ShowStatistics() const { call(host_.showPage, 76); }

QString StatusActions::downloadBlock(const QString& advice) const {
  return QStringLiteral("<BR><BR><B>") + texts_.tr("Recomendación") + QStringLiteral("</B><BR>") + advice +
         QStringLiteral("<BR><BR>") + texts_.tr("Si necesitas la última versión pulsa ") +
         QStringLiteral("<A HREF=\"\">") + texts_.tr("aquí") + QStringLiteral("</A>.");
}

void StatusActions::DiagnosisErrorBox() const {
  const QString product = texts_.branding(5).toHtmlEscaped();
  showErrorBox(texts_.tr("Se ha producido un error interno en el componente de autodiagnóstico") +
                   downloadBlock(StatusTexts::Fill(
                       texts_.tr("Te recomendamos que reinicies tu ordenador. Si el problema persiste reinstala %s."),
                       {product})),
               texts_.tr("Error en el componente de autodiagnóstico"));
}

void StatusActions::InternalErrorBox() const {
  const QString product = texts_.branding(5).toHtmlEscaped();
  showErrorBox(StatusTexts::Fill(texts_.tr("Se ha producido un error interno en %s."), {product}) +
                   downloadBlock(texts_.tr(
                       "Te recomendamos que reinicies tu ordenador. Si el problema persiste reinstala el producto.")),
               texts_.tr("Error interno en el antivirus"));
}

void StatusActions::RestartBox() const {
  showErrorBox(texts_.tr("Es necesario reiniciar tu ordenador para activar la nueva protección instalada."),
               texts_.tr("Pendiente de reinicio"));
}

void StatusActions::showErrorBox(const QString& text, const QString& caption) const {
  if (alerts::ShowMessageBox(text, caption, MB_ICONERROR) == BSFORMS_IDLINK) openDownloadPage();
}

void StatusActions::openDownloadPage() const {
  const std::string page = host_.productText ? host_.productText(1011) : std::string();
  if (!page.empty()) {
    if (host_.context && host_.context->openWebLink) host_.context->openWebLink(QString::fromStdString(page));
    return;
  }
  call(host_.openServicePage, "UpdtDownload");
}
