// The update and proxy settings pages through the real main window: page 28's unsaved values
// kept during a visit to page 22 (and what another component switches off meanwhile), the
// leave-page prompt saving both pages, and the proxy settings reaching the saved store, with
// the password never in clear, and the monitor.
#include "controls/FlatEdit.h"
#include "controls/Link.h"
#include "monitor_fixture.h"
#include "pages/SettingsSession.h"
#include "product/ConfigStore.h"
#include "product/MonitorLink.h"
#include "services/AlertWindows.h"
#include "services/ProductEnvironment.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QTest>

#include <fstream>
#include <iterator>

namespace {

// Message id passed to the product's window-message handler as automatic updates being switched
// off from elsewhere.
constexpr std::uint32_t kMsgAutomaticUpdatesOff = 54585;

class UpdateSettingsWindow : public MonitorLinkTest {
 protected:
  // Every box is answered Yes; the answered list is emptied right away so later checks count only
  // boxes the test itself raises.
  void SetUp() override {
    MonitorLinkTest::SetUp();
    alerts::AnswerBoxes({IDYES});
    alerts::TakeAutoAnsweredBoxes();
  }
  void TearDown() override {
    MonitorLinkTest::TearDown();
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }
  // Automatic updates and their notice start off.
  void makeUpdateWindow() {
    // Both settings start at 0, so one click on each box ticks it.
    ConfigStore::SetDWORD(1, 0x40004, 0);
    ConfigStore::SetDWORD(1, 0x40005, 0);
    makeWindow();
    // The tools page shows a CountingFrame, so leaving for it in the last test opens a page that
    // only counts.
    window->SetPageFactory(Page::Tools, [](PageServices& services, QWidget* parent) -> TPageFrame* {
      return new CountingFrame(services, parent);
    });
    ASSERT_TRUE(window->ShowPage(Page::Update));
    // Shows the update page first, then opens its settings page from it.
    ASSERT_TRUE(window->ShowUpdateSettings(Page::Update, true));
  }
  // Finds a named child of a page's frame; when the frame or the child is missing it records a
  // failure and returns null.
  template <typename Widget = QAbstractButton>
  Widget* control(int page, const char* name) const {
    QWidget* frame = window->PageFrame(page);
    Widget* found = frame ? frame->findChild<Widget*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(found, nullptr) << page << " " << name;
    return found;
  }
  void click(int page, const char* name) {
    // A TLink of that name is clicked 2 pixels from its left edge; otherwise the name is looked up
    // as a button.
    if (auto* link = window->PageFrame(page)->findChild<TLink*>(QLatin1String(name))) {
      QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
      return;
    }
    QAbstractButton* button = control(page, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }
  bool checked(const char* name) const { return control(Page::UpdateSettings, name)->isChecked(); }
  // Raw bytes of the saved store file, searched for strings held in clear.
  std::string storeFile() const {
    std::ifstream in(installFolder / "ZirCfg.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Ticks both boxes, visits the proxy page and cancels there: both ticks survive and the session
// counts one changed page.
TEST_F(UpdateSettingsWindow, AVisitToTheProxyPageKeepsTheUnsavedValuesLessWhatWasSwitchedOff) {
  FakeMonitorWindow monitor;
  makeUpdateWindow();
  monitor.drain();
  click(Page::UpdateSettings, "CBAutomaticUpdate");
  click(Page::UpdateSettings, "CBAvisar");
  click(Page::UpdateSettings, "LinkConfigOpcAvan");
  ASSERT_EQ(window->CurrentPage(), Page::ProxySettings);
  click(Page::ProxySettings, "WButtonCancelarConfigProxy");
  ASSERT_EQ(window->CurrentPage(), Page::UpdateSettings);
  EXPECT_TRUE(checked("CBAutomaticUpdate"));
  EXPECT_TRUE(checked("CBAvisar"));
  // One changed page: the update settings page with its two unsaved ticks.
  EXPECT_EQ(window->Session().Changed(), 1);

  // Automatic updates switched off by another component while page 22 is shown.
  click(Page::UpdateSettings, "LinkConfigOpcAvan");
  // Arrives while the proxy page is shown, before returning to page 28.
  window->Product().HandleWindowMessage(kMsgAutomaticUpdatesOff, 0, 0);
  click(Page::ProxySettings, "WButtonCancelarConfigProxy");
  EXPECT_FALSE(checked("CBAutomaticUpdate"));
  EXPECT_TRUE(checked("CBAvisar"));
  // The notice box keeps its tick but is disabled while automatic updates are off.
  EXPECT_FALSE(control(Page::UpdateSettings, "CBAvisar")->isEnabled());

  click(Page::UpdateSettings, "WButtonAplicarConfigUpdates");
  EXPECT_EQ(window->CurrentPage(), Page::Update);
  // Applying saves automatic updates as 0, as switched off meanwhile, and the notice as 1.
  EXPECT_EQ(savedDword(1, 0x40004), 0u);
  EXPECT_EQ(savedDword(1, 0x40005), 1u);
  // One message with argument 2, and no box was raised.
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1006, 2}}));
  EXPECT_TRUE(alerts::TakeAutoAnsweredBoxes().empty());
}

// Turns the proxy on with an address and a protected account, then applies.
TEST_F(UpdateSettingsWindow, ProxySettingsReachTheSavedStoreWithThePasswordEncrypted) {
  FakeMonitorWindow monitor;
  makeUpdateWindow();
  monitor.drain();
  click(Page::UpdateSettings, "LinkConfigOpcAvan");
  click(Page::ProxySettings, "CBProxy");
  control<TFlatEdit>(Page::ProxySettings, "EditDireccionProxy")->setText("proxy.example");
  click(Page::ProxySettings, "CheckProxyProtegido");
  control<TFlatEdit>(Page::ProxySettings, "EditUsuarioProxy")->setText("ana");
  control<TFlatEdit>(Page::ProxySettings, "EditPwdProxy")->setText("Pa55-unique-secret");
  click(Page::ProxySettings, "WButtonAplicarConfigProxy");
  EXPECT_EQ(window->CurrentPage(), Page::UpdateSettings);
  // Both DWORDs are saved as 1 and one message with argument 1 goes out.
  EXPECT_EQ(savedDword(1, 0x40001), 1u);
  EXPECT_EQ(savedDword(1, 0x40003), 1u);
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1006, 1}}));
  // The address is in the file as typed, the password is not, yet the loaded store gives it back
  // as typed.
  const std::string saved = storeFile();
  EXPECT_NE(saved.find("proxy.example"), std::string::npos);
  EXPECT_EQ(saved.find("Pa55-unique-secret"), std::string::npos);
  EXPECT_EQ(ConfigStore::GetString(1, 0x48005).value_or(""), "Pa55-unique-secret");
}

// With both pages changed, leaving for the tools page raises one box; its automatic Yes saves both
// pages.
TEST_F(UpdateSettingsWindow, LeavingTheProxyPageElsewhereAsksAndAYesSavesBothPages) {
  FakeMonitorWindow monitor;
  makeUpdateWindow();
  monitor.drain();
  click(Page::UpdateSettings, "CBAutomaticUpdate");
  click(Page::UpdateSettings, "LinkConfigOpcAvan");
  click(Page::ProxySettings, "CBProxy");
  ASSERT_TRUE(window->ShowPage(Page::Tools));
  // One box covers both changed pages.
  EXPECT_EQ(alerts::TakeAutoAnsweredBoxes().size(), 1u);
  EXPECT_EQ(savedDword(1, 0x40001), 1u);
  EXPECT_EQ(savedDword(1, 0x40004), 1u);
  // Each saved page is announced with its own message: argument 1, then argument 2.
  EXPECT_EQ(posts(monitor), (std::vector<Post>{{1006, 1}, {1006, 2}}));
}

}  // namespace
