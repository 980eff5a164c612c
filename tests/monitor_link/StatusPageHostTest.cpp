// The product's host of the status page forwards to the main window and the product.
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "product/MonitorLink.h"
#include "interfaces/QSWLabel.h"
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "status/DiagnosisResultsStore.h"
#include "status/StatusPageHost.h"
#include "tools/Counters.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using StatusHost = MonitorLinkTest;

// The host is built from the window's page services. Its results pointer must be the product's own
// diagnosis results, and every callback member must be non-empty.
TEST_F(StatusHost, EveryMemberIsFilled) {
  makeWindow();
  const StatusPageHost host = StatusPageHostFor(window->Services());
  EXPECT_EQ(host.results, &window->Product().DiagnosisResults());
  EXPECT_TRUE(host.requestDiagnosis && host.postMonitorCommand && host.switchResidentProtection &&
              host.switchTechnologies && host.switchIntrusionAndNetworkOn && host.switchUnsafeInternetOn &&
              host.firewallPresent && host.runUpdate &&
              host.signatureDate && host.runProductProgram && host.memoryForProtections &&
              host.administratorToInstall && host.productText && host.openServicePage && host.lastMonthTotals &&
              host.brandingBitmap);
}

// The fake monitor window exists before the main window, and its start-up traffic is drained, so
// only the two host calls below are seen.
TEST_F(StatusHost, ForwardsToTheMainWindow) {
  FakeMonitorWindow monitor;
  makeWindow();
  monitor.drain();
  const StatusPageHost host = StatusPageHostFor(window->Services());

  // The window's page services reach the product's store.
  PageServices& services = window->Services();
  EXPECT_EQ(&services.Context(), &window->Context());
  services.WriteDword(config_keys::kVulnerabilities, 0);
  EXPECT_EQ(services.ReadDword(config_keys::kVulnerabilities), 0u);
  services.SaveConfiguration();
  // The write reached the saved store only because `SaveConfiguration` ran first.
  EXPECT_EQ(savedDword(1, 0x4000F), 0u);

  host.postMonitorCommand(1004, 1);
  host.switchResidentProtection(false);
  std::vector<std::pair<std::uint32_t, std::uint64_t>> seen;
  for (const platform::WindowEvent& e : monitor.drain()) seen.emplace_back(e.message, e.wParam);
  // Exactly two posts, in call order: the command message carrying 1004, then the resident switch
  // carrying 0 for false.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(window->Product().Monitor().CommandMessage(), std::uint64_t{1004}));
  EXPECT_EQ(seen[1], std::make_pair(kAovxdMsgSwitchResident, std::uint64_t{0}));

  takeRequests();
  host.requestDiagnosis(true);
  // `requestDiagnosis(true)` shows up as a single request recorded as true.
  EXPECT_EQ(takeRequests(), std::vector<bool>{true});

  EXPECT_FALSE(host.firewallPresent());

  const int before = window->CurrentPage();
  host.runUpdate();
  // With no update engine, the run changes no page, leaves no run going, does not disable the
  // window and yields an empty signature date.
  EXPECT_EQ(window->CurrentPage(), before) << "no update engine: the run shows nothing";
  EXPECT_FALSE(window->Product().Updates().Running());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(host.signatureDate().isEmpty());
}

// First with neither library installed, then with both installed and a new window built.
TEST_F(StatusHost, CountersAndBrandingComeFromTheInstallFolder) {
  makeWindow();
  const StatusPageHost host = StatusPageHostFor(window->Services());
  BlockedThreatTotals totals;
  // `virus` is preset to 5, so the equality below proves that the failed call clears the totals.
  totals.virus = 5;
  EXPECT_FALSE(host.lastMonthTotals(totals)) << "no counters library";
  EXPECT_EQ(totals, BlockedThreatTotals{});
  EXPECT_TRUE(host.brandingBitmap(QSWL_BITMAP_PROTECTIONS).isNull()) << "no branding library";
  // Without the branding library the window keeps its own logo (230 x 40) and icon.
  auto* logo = window->findChild<QLabel*>(QStringLiteral("ImageLogoAplicacion"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->pixmap().size(), QSize(230, 40));
  EXPECT_FALSE(window->windowIcon().isNull());

  window.reset();
  addProductFiles({"ORVCNTRS.so", "QSWLabel.so"});
  makeWindow();
  const StatusPageHost installed = StatusPageHostFor(window->Services());
  EXPECT_TRUE(installed.lastMonthTotals(totals));
  EXPECT_EQ(totals, BlockedThreatTotals{}) << "nothing blocked on a fresh machine";
  EXPECT_FALSE(installed.brandingBitmap(QSWL_BITMAP_PROTECTIONS).isNull());
  // A known bitmap id yields a picture; the unknown id 12345 yields a null one.
  EXPECT_TRUE(installed.brandingBitmap(12345).isNull());
  // With it, the logo is the library's language bitmap (220 x 40) and the icon its default.
  logo = window->findChild<QLabel*>(QStringLiteral("ImageLogoAplicacion"));
  EXPECT_EQ(logo->pixmap().size(), QSize(220, 40));
  EXPECT_EQ(window->windowIcon().availableSizes().value(0), QSize(32, 32));
  window.reset();
  // Resetting the window must unbind the counters library.
  EXPECT_FALSE(counters::Bound()) << "released with the main window";
}

}  // namespace
