// The product's host of the status page: every member forwards to the main window's own
// operation or to the product service the window uses.
#include "status/StatusPageHost.h"

#include "app/FirewallState.h"
#include "app/Main.h"
#include "app/MonitorLink.h"
#include "services/Administrator.h"
#include "services/CMBlancaDll.h"
#include "services/ProductEnvironment.h"
#include "services/ProductInfo.h"
#include "services/WebLinks.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace {

constexpr unsigned long kMaxPictureBytes = 4u << 20;
constexpr int kMaxPictureSide = 2048;

// A picture of the branding library, drawn at its nominal size; null when the library, the
// picture or its document is missing or unusable.
QPixmap brandingBitmap(const std::string& installDir, int id) {
  try {
    CMBlancaDll branding(installDir.c_str());
    const QSWL_IMAGE* image = branding.QSWL_LoadBitmap(static_cast<unsigned long>(id));
    if (!image || !image->data || !image->format || image->length == 0 || image->length > kMaxPictureBytes)
      return {};
    if (QByteArray(image->format) != "image/svg+xml") return {};
    if (image->width <= 0 || image->height <= 0 || image->width > kMaxPictureSide || image->height > kMaxPictureSide)
      return {};
    QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(image->data), static_cast<int>(image->length)));
    if (!renderer.isValid()) return {};
    QPixmap picture(image->width, image->height);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return picture;
  } catch (const BindingError&) {
    return {};
  }
}

}  // namespace

StatusPageHost StatusPageHostFor(TFormMain& owner) {
  StatusPageHost host;
  TFormMain* window = &owner;
  host.results = &owner.ResultsStore();
  host.requestDiagnosis = [window](bool delayed) { window->RequestDiagnosis(delayed); };

  host.postMonitorCommand = [window](std::uint32_t code, std::uint32_t argument) {
    window->Monitor().PostCommand(code, argument);
  };
  host.switchResidentProtection = [window](bool on) { window->SwitchResidentProtection(on); };
  host.switchTechnologies = [window](bool on) { window->SwitchTechnologies(on); };
  host.switchIntrusionAndNetworkOn = [window] { window->SwitchIntrusionAndNetworkOn(); };
  host.switchUnsafeInternetOn = [window] { window->SwitchUnsafeInternetOn(); };
  host.firewallPresent = [window] { return window->Firewall().Present(); };

  // Until the update pages run updates themselves, an update starts from the update area.
  host.runUpdate = [window] { window->ShowUpdateArea(-1); };
  // The update engine gives no signature date of its own.
  host.signatureDate = [] { return QString(); };

  host.runProductProgram = [](const char* program, const std::vector<std::string>& arguments) {
    return RunProductProgram(program, arguments);
  };
  host.memoryForProtections = [] { return HasMemoryForProtections(true); };
  host.administratorToInstall = [] { return RequireAdministratorToInstall(true); };
  host.productText = [](std::uint32_t id) { return GetProductText(id); };
  host.openServicePage = [](const char* serviceKey) { OpenServicePage(serviceKey); };

  // "Last month" of the status page is the current calendar month of the counters.
  const std::string installDir = owner.Context().installDir;
  host.lastMonthTotals = [installDir](BlockedThreatTotals& totals) {
    if (!counters::Bound() && !counters::Open(installDir)) {
      totals = {};
      return false;
    }
    return ReadTotals(totals, CounterPeriod::CurrentMonth);
  };
  host.brandingBitmap = [installDir](int id) { return brandingBitmap(installDir, id); };
  return host;
}
