// Pages 28 and 22: the values they load and save, the messages they send, and page 28's
// unsaved values kept during a visit to page 22.
#include "controls/BitCheckBox.h"
#include "controls/FlatEdit.h"
#include "controls/FlatSpinEdit.h"
#include "controls/Link.h"
#include "interfaces/BSForms.h"
#include "pages/MemoryPageServices.h"
#include "pages/PageTable.h"
#include "services/AlertWindows.h"
#include "updates/FrameConfigActualizaciones.h"
#include "updates/FrameConfigProxy.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fakes the settings store through services.config (numbers) and services.texts (strings). Each
// write, save, message and navigation is recorded as a string in call order.
class UpdateSettingsTest : public ::testing::Test {
 protected:
  UpdateSettingsTest() {
    services.context.branding = {QString(), "", "", "", "Orvan", "Orvan Antivirus", "Orvan Antivirus 2006", ""};
    // Leaving a changed page asks whether to save; the user says no.
    alerts::AnswerBoxes({IDNO});
  }
  // Stops the box answers queued in the constructor so a later test doesn't inherit them.
  ~UpdateSettingsTest() override { alerts::StopAnsweringBoxes(); }

  // The page as the main window shows it: created, then prepared, while the page being left
  // is still the current one.
  TPageFrame* show(int page, int leaving) {
    // The page being left must be current before PreparePage runs, because what the page loads
    // depends on it: kept values return only when coming back from page 22.
    if (services.Navigation().CurrentPage() != leaving) services.ShowPageUnderTest(leaving);
    if (page == Page::UpdateSettings)
      frame = std::make_unique<TFrameConfigActualizaciones>(services, nullptr);
    else
      frame = std::make_unique<TFrameConfigProxy>(services, nullptr);
    frame->PreparePage();
    // Switches to the shown page only after PreparePage, as the main window does.
    services.ShowPageUnderTest(page);
    return frame.get();
  }
  template <typename Widget = QAbstractButton>
  Widget* control(const char* name) const {
    auto* found = frame->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Defaults to QAbstractButton, so any checkbox-like control can be queried.
  bool checked(const char* name) const { return control(name)->isChecked(); }
  bool shown(const char* name) const { return control<QWidget>(name)->isVisibleTo(frame.get()); }

  MemoryPageServices services;
  std::unique_ptr<TPageFrame> frame;
};

using Calls = std::vector<std::string>;

TEST_F(UpdateSettingsTest, AutomaticUpdatesOffDisablesTheNoticeAndSavingStoresBothAsShown) {
  // As the checks and writes show, 0x40004 loads into CBAutomaticUpdate and 0x40005 into CBAvisar.
  services.config[{1, 0x40004}] = 1;
  services.config[{1, 0x40005}] = 1;
  services.Navigation().Pages().SetAreaPage(Page::Update);
  show(Page::UpdateSettings, Page::Update);
  EXPECT_TRUE(checked("CBAutomaticUpdate"));
  EXPECT_TRUE(control("CBAvisar")->isEnabled());
  // Loading values does not set the change flag.
  EXPECT_EQ(services.session.Changed(), 0);

  // Unchecking automatic updates disables the notice box but leaves it checked, so saving writes 0
  // and 1 as displayed.
  control("CBAutomaticUpdate")->click();
  EXPECT_FALSE(control("CBAvisar")->isEnabled());
  EXPECT_TRUE(checked("CBAvisar"));
  EXPECT_EQ(services.session.Changed(), 1);
  control<QPushButton>("WButtonAplicarConfigUpdates")->click();
  // Both writes, one "save" and one monitor message, then navigation to the area page, here Update
  // as "page 1".
  EXPECT_EQ(services.takeCalls(),
            (Calls{"write 0x1 0x40004 0", "write 0x1 0x40005 1", "save", "PostMonitorCommand 1006 2", "page 1"}));
}

TEST_F(UpdateSettingsTest, CancelLeavesForTheAreaPageWithoutSaving) {
  // Cancel goes to the area page, Status here, recorded as "page 19", and writes nothing even
  // though a box was changed.
  services.Navigation().Pages().SetAreaPage(Page::Status);
  show(Page::UpdateSettings, Page::Status);
  control("CBAutomaticUpdate")->click();
  control<QPushButton>("WButtonCancelarConfigUpdates")->click();
  EXPECT_EQ(services.takeCalls(), Calls{"page 19"});
}

TEST_F(UpdateSettingsTest, UnsavedValuesComeBackFromTheProxyPageOnlyWhenTheyWereChanged) {
  services.config[{1, 0x40005}] = 1;
  show(Page::UpdateSettings, Page::Update);
  emit control<TLink>("LinkConfigOpcAvan")->clicked();
  EXPECT_EQ(services.takeCalls(), Calls{"page 22"});

  // Unchanged: shown again from page 22, the store's values.
  frame->Leaving(Page::ProxySettings);
  // Changed in the store after leaving. With no edits on the page, the return loads this stored
  // value.
  services.config[{1, 0x40004}] = 1;
  show(Page::UpdateSettings, Page::ProxySettings);
  EXPECT_TRUE(checked("CBAutomaticUpdate"));

  // Changed: the kept values and the kept flag, whatever the store says.
  control("CBAvisar")->click();
  control("CBAutomaticUpdate")->click();
  frame->Leaving(Page::ProxySettings);
  services.session.ClearChanged();  // page 22's way back clears the flag
  show(Page::UpdateSettings, Page::ProxySettings);
  // After a change, the kept values win over the store, where 0x40004 is still 1, and the change
  // flag comes back as 1 although it was cleared.
  EXPECT_FALSE(checked("CBAutomaticUpdate"));
  EXPECT_FALSE(checked("CBAvisar"));
  EXPECT_FALSE(control("CBAvisar")->isEnabled());
  EXPECT_EQ(services.session.Changed(), 1);

  // From any other page: the store's values.
  show(Page::UpdateSettings, Page::Tools);
  EXPECT_TRUE(checked("CBAutomaticUpdate"));
  EXPECT_TRUE(checked("CBAvisar"));
}

TEST_F(UpdateSettingsTest, SettingsSwitchedOffElsewhereUncheckTheBoxesWithoutCountingAsAChange) {
  services.config[{1, 0x40004}] = 1;
  services.config[{1, 0x40005}] = 1;
  show(Page::UpdateSettings, Page::Update);
  // Switching a setting off elsewhere unchecks the matching box; switching off 0x40004 also
  // disables CBAvisar as a click would. Even so, the flag stays 0 and nothing is written.
  frame->SettingSwitchedOff(1, 0x40005);
  EXPECT_FALSE(checked("CBAvisar"));
  EXPECT_TRUE(checked("CBAutomaticUpdate"));
  frame->SettingSwitchedOff(1, 0x40004);
  EXPECT_FALSE(checked("CBAutomaticUpdate"));
  EXPECT_FALSE(control("CBAvisar")->isEnabled());
  EXPECT_EQ(services.session.Changed(), 0);
  EXPECT_TRUE(services.takeCalls().empty());
}

TEST_F(UpdateSettingsTest, SavedFromTheProxyPageTheKeptValuesAreStored) {
  show(Page::UpdateSettings, Page::Update);
  control("CBAutomaticUpdate")->click();
  control("CBAvisar")->click();
  frame->Leaving(Page::ProxySettings);
  services.ShowPageUnderTest(Page::ProxySettings);
  services.session.KeptNotifyOff();  // another component switched the notice off meanwhile
  services.takeCalls();
  // Saving from page 22 writes the kept values. The notice is written as 0 because KeptNotifyOff
  // changed the kept value after the page was left. The same save and message follow as with
  // Apply, but no navigation.
  EXPECT_TRUE(frame->Save());
  EXPECT_EQ(services.takeCalls(),
            (Calls{"write 0x1 0x40004 1", "write 0x1 0x40005 0", "save", "PostMonitorCommand 1006 2"}));
}

TEST_F(UpdateSettingsTest, TheProxyPageLoadsItsValuesAndShowsThePanelsTheBoxesAskFor) {
  // Proxy switched on with port 3128, plus address and password texts. 0x40003 is unset, so the
  // credential edits start hidden, and no 0x48004 text is stored, so the user edit is empty.
  services.config[{1, 0x40001}] = 1;
  services.config[{1, 0x40002}] = 3128;
  services.texts[{1, 0x48003}] = "proxy.example";
  services.texts[{1, 0x48005}] = "s3cret";
  show(Page::ProxySettings, Page::UpdateSettings);
  EXPECT_TRUE(shown("PanelConfigProxy"));
  EXPECT_EQ(control<TFlatEdit>("EditDireccionProxy")->text(), "proxy.example");
  EXPECT_EQ(control<TFlatSpinEdit>("SpinPuertoProxy")->value(), 3128);
  EXPECT_EQ(control<TFlatEdit>("EditUsuarioProxy")->text(), "");
  auto* password = control<TFlatEdit>("EditPwdProxy");
  EXPECT_TRUE(password->passwordMode());
  // Password mode masks what is displayed, so the display differs from the loaded text.
  EXPECT_NE(password->displayText(), "s3cret");
  EXPECT_FALSE(shown("EditUsuarioProxy"));
  EXPECT_FALSE(shown("EditPwdProxy"));
  EXPECT_EQ(services.session.Changed(), 0);

  // Checking the protected box shows both credential edits. Unchecking CBProxy then hides the
  // whole panel, and together they set the change flag to 1.
  control("CheckProxyProtegido")->click();
  EXPECT_TRUE(shown("EditUsuarioProxy"));
  EXPECT_TRUE(shown("EditPwdProxy"));
  control("CBProxy")->click();
  EXPECT_FALSE(shown("PanelConfigProxy"));
  EXPECT_EQ(services.session.Changed(), 1);
}

TEST_F(UpdateSettingsTest, EveryEditCountsAsAChange) {
  for (const char* name : {"EditDireccionProxy", "EditUsuarioProxy", "EditPwdProxy"}) {
    SCOPED_TRACE(name);
    // The page is rebuilt and the flag cleared for each edit, so a previous edit cannot be what
    // set it.
    show(Page::ProxySettings, Page::Settings);
    services.session.ClearChanged();
    control<TFlatEdit>(name)->setText("x");
    EXPECT_EQ(services.session.Changed(), 1);
  }
  show(Page::ProxySettings, Page::Settings);
  services.session.ClearChanged();
  control<TFlatSpinEdit>("SpinPuertoProxy")->setValue(8080);
  EXPECT_EQ(services.session.Changed(), 1);
}

TEST_F(UpdateSettingsTest, AcceptSavesEveryProxyValueEvenHiddenThenLeavesWhereThePageCameFrom) {
  struct Case {
    int from;
    Calls leave;
  };
  // From Settings, Accept goes to page 5. From page 28 it goes back with "admin" then "page 28".
  for (const Case& c : {Case{Page::Settings, {"page 5"}}, Case{Page::UpdateSettings, {"admin", "page 28"}}}) {
    SCOPED_TRACE(c.from);
    services.config[{1, 0x40001}] = 1;
    services.config[{1, 0x40003}] = 1;
    show(Page::ProxySettings, c.from);
    control<TFlatEdit>("EditDireccionProxy")->setText("proxy.example");
    control<TFlatSpinEdit>("SpinPuertoProxy")->setValue(8080);
    control<TFlatEdit>("EditUsuarioProxy")->setText("ana");
    control<TFlatEdit>("EditPwdProxy")->setText("s3cret");
    // Unchecking the proxy hides the panel, yet the hidden values are still written below.
    control("CBProxy")->click();
    services.takeCalls();
    control<QPushButton>("WButtonAplicarConfigProxy")->click();
    // Write order: the proxy flag, address, port, protected flag, user and password, then one
    // save, a proxy-changed notice and a monitor message before leaving.
    Calls expected{"write 0x1 0x40001 0",
                   "write 0x1 0x48003 \"proxy.example\"",
                   "write 0x1 0x40002 8080",
                   "write 0x1 0x40003 1",
                   "write 0x1 0x48004 \"ana\"",
                   "write 0x1 0x48005 \"s3cret\"",
                   "save",
                   "ProxyChanged",
                   "PostMonitorCommand 1006 1"};
    expected.insert(expected.end(), c.leave.begin(), c.leave.end());
    EXPECT_EQ(services.takeCalls(), expected);
    // A successful save clears the change flag.
    EXPECT_EQ(services.session.Changed(), 0);
  }
}

TEST_F(UpdateSettingsTest, CancelOnTheProxyPageLeavesWithoutSaving) {
  show(Page::ProxySettings, Page::UpdateSettings);
  control<TFlatEdit>("EditDireccionProxy")->setText("proxy.example");
  control<QPushButton>("WButtonCancelarConfigProxy")->click();
  // Cancel leaves the same way Accept does from page 28, writes nothing and clears the change
  // flag.
  EXPECT_EQ(services.takeCalls(), (Calls{"admin", "page 28"}));
  EXPECT_EQ(services.session.Changed(), 0);
}

}  // namespace
