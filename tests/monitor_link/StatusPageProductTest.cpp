// The product as the status page reaches it through the window's page services: the window's
// own product, its diagnosis results, monitor link, updates, counters and branding.
#include "interfaces/QSWLabel.h"
#include "interfaces/ResidentMonitor.h"
#include "monitor_fixture.h"
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "product/MonitorLink.h"
#include "product/ProductModel.h"
#include "status/DiagnosisResultsStore.h"
#include "tools/Counters.h"

#include <gtest/gtest.h>
#include <QLabel>

namespace {

using StatusPageProduct = MonitorLinkTest;

// The services' product must be the very object the window owns; the cast lets the two addresses
// be compared.
TEST_F(StatusPageProduct, IsTheWindowsProductWithItsDiagnosisResults) {
  makeWindow();
  ProductModel& product = window->Services().Product();
  EXPECT_EQ(&product, static_cast<ProductModel*>(&window->Product()));
  EXPECT_EQ(&product.DiagnosisResults(), &window->Product().DiagnosisResults());
}

// The same paths as the host callbacks, taken directly on the product. The fake monitor window is
// made before the main window, and its start-up traffic is drained first.
TEST_F(StatusPageProduct, ReachesTheMonitorTheDiagnosisAndTheUpdates) {
  FakeMonitorWindow monitor;
  makeWindow();
  monitor.drain();
  ProductModel& product = window->Services().Product();

  // The window's page services reach the product's store.
  PageServices& services = window->Services();
  EXPECT_EQ(&services.Context(), &window->Context());
  services.WriteDword(config_keys::kVulnerabilities, 0);
  EXPECT_EQ(services.ReadDword(config_keys::kVulnerabilities), 0u);
  services.SaveConfiguration();
  // Reads the saved store, so it passes only because `SaveConfiguration` wrote the new 0.
  EXPECT_EQ(savedDword(1, 0x4000F), 0u);

  product.PostMonitorCommand(1004, 1);
  product.SwitchResidentProtection(false);
  std::vector<std::pair<std::uint32_t, std::uint64_t>> seen;
  for (const platform::WindowEvent& e : monitor.drain()) seen.emplace_back(e.message, e.wParam);
  // Two posts in call order: the product's command message with 1004, then the resident switch
  // with 0 for false.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(window->Product().Monitor().CommandMessage(), std::uint64_t{1004}));
  EXPECT_EQ(seen[1], std::make_pair(kAovxdMsgSwitchResident, std::uint64_t{0}));

  takeRequests();
  product.RequestDiagnosis(true);
  EXPECT_EQ(takeRequests(), std::vector<bool>{true});

  // No firewall is installed, so the product reports none present.
  EXPECT_FALSE(product.Firewall().present);

  const int before = window->CurrentPage();
  product.RunUpdateUnlessRunning();
  // Without an update engine the run returns quietly: same page, nothing running, window enabled,
  // no signature date.
  EXPECT_EQ(window->CurrentPage(), before) << "no update engine: the run shows nothing";
  EXPECT_FALSE(window->Product().Updates().Running());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(product.SignatureData().date.empty());
}

// The first window has neither library; the second is built after both files are added.
TEST_F(StatusPageProduct, CountersAndBrandingComeFromTheInstallFolder) {
  makeWindow();
  BlockedThreatTotals totals;
  // Setting 5 beforehand shows that the failed call still resets every total to zero.
  totals.virus = 5;
  EXPECT_FALSE(window->Services().Product().LastMonthTotals(totals)) << "no counters library";
  EXPECT_EQ(totals, BlockedThreatTotals{});
  EXPECT_TRUE(window->Services().Product().BrandingBitmap(QSWL_BITMAP_PROTECTIONS).isNull()) << "no branding library";
  // Without the branding library the window keeps its own logo (230 x 40) and icon.
  auto* logo = window->findChild<QLabel*>(QStringLiteral("ImageLogoAplicacion"));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->pixmap().size(), QSize(230, 40));
  EXPECT_FALSE(window->windowIcon().isNull());

  window.reset();
  addProductFiles({"ORVCNTRS.so", "QSWLabel.so"});
  makeWindow();
  ProductModel& installed = window->Services().Product();
  EXPECT_TRUE(installed.LastMonthTotals(totals));
  EXPECT_EQ(totals, BlockedThreatTotals{}) << "nothing blocked on a fresh machine";
  EXPECT_FALSE(installed.BrandingBitmap(QSWL_BITMAP_PROTECTIONS).isNull());
  // Only known bitmap ids give a picture; 12345 gives a null one.
  EXPECT_TRUE(installed.BrandingBitmap(12345).isNull());
  // With it, the logo is the library's language bitmap (220 x 40) and the icon its default.
  logo = window->findChild<QLabel*>(QStringLiteral("ImageLogoAplicacion"));
  EXPECT_EQ(logo->pixmap().size(), QSize(220, 40));
  EXPECT_EQ(window->windowIcon().availableSizes().value(0), QSize(32, 32));
  window.reset();
  // The counters library must be released with the window that loaded it.
  EXPECT_FALSE(counters::Bound()) << "released with the main window";
}

}  // namespace
