// The page tests' stand-in services navigate as the main window does: the same entry points,
// run against a MemoryPageServices navigation and a real TFormMain (both with blank frames for
// every page), leave both with the same current, previous and area pages, the same pressed
// area button and enabled buttons, and the same leave-page questions.
#include "controls/WPopupButton.h"
#include "pages/MemoryPageServices.h"
#include "pages/PageFrame.h"
#include "pages/PageTable.h"
#include "pages/SettingsSession.h"
#include "services/AlertWindows.h"
#include "shell/Main.h"
#include "temp_machine.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One entry-point call, or a change of the settings session a page would make.
using Step = std::function<void(PageNavigation&, SettingsSession&)>;

struct AgreementCase {
  const char* name;
  bool administrator;
  std::vector<Step> steps;
};
// Lets googletest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }

// What a user sees of the navigation after each step.
struct Seen {
  // Page numbers read from each side's TPageNavigator.
  int current, previous, area;
  // The area whose button was pressed last, or AreaCode::None when no area button matches.
  AreaCode pressed;
  // On the window side this is read from the Status area button alone.
  bool buttonsEnabled;
  // How many message boxes were answered automatically since the last take; since each read takes
  // the list, a Seen counts only the step just run.
  std::size_t questions;
  // The defaulted comparison covers every field, so any single difference fails EXPECT_EQ, which
  // prints both sides with the operator below.
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "current " << seen.current << ", previous " << seen.previous << ", area page " << seen.area
             << ", pressed area " << static_cast<int>(seen.pressed) << ", buttons "
             << (seen.buttonsEnabled ? "on" : "off") << ", questions " << seen.questions;
}

class StandInNavigation : public TempMachineTest, public ::testing::WithParamInterface<AgreementCase> {
 protected:
  void SetUp() override {
    QCoreApplication::instance();
    // A leave-page question is answered "No" on both sides.
    alerts::AnswerBoxes({IDNO});
    // Takes any boxes already recorded, so the first step's question count starts from zero.
    alerts::TakeAutoAnsweredBoxes();
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
    // Returns the case's flag whatever it is asked, matching services.administrator set on the
    // next line.
    context.requireAdministrator = [this](bool) { return GetParam().administrator; };
    services.administrator = GetParam().administrator;
    window = std::make_unique<TFormMain>(context);
    for (const PageRow* row = PageTableBegin(); row != PageTableEnd(); ++row)
      if (row->create)
        window->SetPageFactory(row->page, [](PageServices& pageServices, QWidget* parent) {
          return new TPageFrame(pageServices, parent);
        });
  }
  // The window is destroyed before answering stops, so a box raised while it closes is still
  // answered.
  void TearDown() override {
    window.reset();
    alerts::TakeAutoAnsweredBoxes();
    alerts::StopAnsweringBoxes();
  }

  // Compares the last pressed button with each of the five area buttons; the null check keeps a
  // missing last button from matching anything.
  Seen seenInWindow() {
    const TPageNavigator& navigation = window->Navigation();
    AreaCode pressed = AreaCode::None;
    for (AreaCode area : {AreaCode::Status, AreaCode::Settings, AreaCode::Report, AreaCode::Tools, AreaCode::Services})
      if (window->LastPressedButton() && window->LastPressedButton() == window->AreaButton(area)) pressed = area;
    return {navigation.CurrentPage(),
            navigation.PreviousPage(),
            navigation.AreaPage(),
            pressed,
            window->AreaButton(AreaCode::Status)->isEnabled(),
            alerts::TakeAutoAnsweredBoxes().size()};
  }
  Seen seenInStandIn() {
    const TPageNavigator& navigation = services.Navigation();
    return {navigation.CurrentPage(), navigation.PreviousPage(),   navigation.AreaPage(),
            services.pressedArea,     services.areaButtonsEnabled, alerts::TakeAutoAnsweredBoxes().size()};
  }

  ConsoleContext context;
  std::unique_ptr<TFormMain> window;
  MemoryPageServices services;
};

TEST_P(StandInNavigation, AgreesWithTheWindow) {
  const AgreementCase& c = GetParam();
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    c.steps[i](window->Navigation(), window->Session());
    const Seen inWindow = seenInWindow();
    c.steps[i](services.Navigation(), services.session);
    EXPECT_EQ(seenInStandIn(), inWindow) << "after step " << i + 1;
    EXPECT_EQ(services.Navigation().Area(), window->Area()) << "after step " << i + 1;
  }
}

// The -1 defaults are passed to ShowPage unchanged.
Step show(int page, int areaPage = -1, int previousPage = -1) {
  return [=](PageNavigation& navigation, SettingsSession&) { navigation.ShowPage(page, areaPage, previousPage); };
}
// Wraps a no-argument entry point; its bool result is dropped.
Step call(bool (PageNavigation::*entry)()) {
  return [=](PageNavigation& navigation, SettingsSession&) { (navigation.*entry)(); };
}
Step admin(int page) {
  return [=](PageNavigation& navigation, SettingsSession&) { navigation.ShowAdminPage(page); };
}
Step updateSettings(int areaPage) {
  // Both settings steps pass true as the last argument.
  return [=](PageNavigation& navigation, SettingsSession&) { navigation.ShowUpdateSettings(areaPage, true); };
}
Step proxySettings(int areaPage, int previousPage) {
  return
      [=](PageNavigation& navigation, SettingsSession&) { navigation.ShowProxySettings(areaPage, previousPage, true); };
}
Step buttons(bool enabled) {
  return [=](PageNavigation& navigation, SettingsSession&) { navigation.EnableAreaButtons(enabled); };
}
Step changed() {
  // Marks the session changed as an edited page would, so the next step that leaves the page asks,
  // and the question is answered No.
  return [](PageNavigation&, SettingsSession& session) { session.SetChanged(1); };
}

// Shared by several cases and built once at namespace scope.
const Step status = call(&PageNavigation::ShowStatusArea);
const Step settings = call(&PageNavigation::ShowSettingsArea);
const Step tools = call(&PageNavigation::ShowToolsArea);
const Step servicesArea = call(&PageNavigation::ShowServicesArea);
const Step back = call(&PageNavigation::GoToPreviousPage);
const Step areaPage = call(&PageNavigation::GoToAreaPage);

// Test names come from each case's name, so every name must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StandInNavigation,
    ::testing::Values(
        AgreementCase{"areas_and_their_buttons", true, {settings, tools, settings, servicesArea, status}},
        AgreementCase{
            "area_button_does_nothing_while_selected", true, {status, show(Page::Update), status, tools, tools}},
        AgreementCase{"admin_pages_with_rights",
                      true,
                      {settings, admin(Page::Exclusions), admin(Page::ResidentSettings), back, admin(Page::Status)}},
        AgreementCase{"admin_pages_refused",
                      false,
                      {settings, admin(Page::Vulnerabilities), updateSettings(Page::Settings), status}},
        AgreementCase{"update_and_proxy_settings",
                      true,
                      {tools, show(Page::Update, -1), updateSettings(Page::Update),
                       proxySettings(-1, Page::UpdateSettings), back, areaPage}},
        AgreementCase{"proxy_from_settings", true, {settings, proxySettings(Page::Settings, Page::Settings), back}},
        AgreementCase{
            "previous_page_given",
            true,
            {servicesArea, show(Page::SubmissionFiles), show(Page::SubmissionProgress, -1, Page::SubmissionFiles),
             show(Page::SubmissionError), show(Page::SubmissionProgress, -1, Page::SubmissionFiles), back}},
        AgreementCase{
            "area_buttons_off_and_on", true, {status, buttons(false), buttons(true), buttons(false), settings}},
        AgreementCase{
            "leaving_a_changed_page_asks",
            true,
            {settings, admin(Page::Vulnerabilities), changed(), back, admin(Page::UnsafeInternet), changed(), tools}},
        AgreementCase{"update_settings_left_for_its_area_page",
                      true,
                      {status, updateSettings(Page::Status), changed(), areaPage}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
