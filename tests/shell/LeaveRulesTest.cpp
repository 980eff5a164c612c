// The leave-page rules on their own: for a road of pages (the first is the area page, the
// last two are the page left and the page going to), whether the console asks, what a Yes
// saves, and which flags stay.
#include "pages/LeaveRules.h"
#include "pages/PageTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Each row is one road of pages, the flags before leaving, and what the decision should be.
struct LeaveCase {
  const char* name;
  std::vector<int> road;
  std::uint8_t flag;
  bool pending;
  bool asks;
  std::vector<int> saves;  // 0 stands for the pending switches
  bool flagStays;
  bool clearsPending;
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeaveRules : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveRules, DecideAsTheTableSays) {
  const LeaveCase& c = GetParam();
  // The page left and the destination are the last two entries; for {5, 22, 28} the area page is
  // 5, the previous page is 5, the page left is 22 and the destination is 28.
  const std::size_t n = c.road.size();
  const int leaving = c.road[n - 2], going = c.road[n - 1];
  LeaveState state;
  state.settingsChanged = c.flag;
  state.pendingSwitches = c.pending;
  state.areaPage = c.road[0];
  // A road of only two pages has no previous page, which is given as -1.
  state.previousPage = n >= 3 ? c.road[n - 3] : -1;
  // The rule always belongs to the page being left; a page missing from the table stops the case.
  const PageRow* row = FindPageRow(leaving);
  ASSERT_NE(row, nullptr);
  // DecideLeave works only from the rule, the destination and the state, with no window or frames.
  const LeaveDecision decision = DecideLeave(row->leave, going, state);
  EXPECT_EQ(decision.ask, c.asks);
  EXPECT_EQ(decision.flagStays, c.flagStays);
  EXPECT_EQ(decision.clearPendingSwitches, c.clearsPending);
  std::vector<int> saves;
  // Saves are counted only when the decision asks; pending switches come first as 0, followed by
  // the rule's own pages. For proxy_elsewhere the rule of page 22 gives {22, 28}.
  if (decision.ask) {
    if (row->leave->pendingSwitches) saves.push_back(0);
    for (int page : row->leave->saves)
      if (page != 0) saves.push_back(page);
  }
  EXPECT_EQ(saves, c.saves);
}

// The name lambda and PrintTo both use the case name, so failures and test names read as the
// table's rows.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaveRules,
    ::testing::Values(
        LeaveCase{"proxy_to_update_settings_keeps", {5, 22, 28}, 1, false, false, {}, true, false},
        LeaveCase{"proxy_elsewhere_saves_both", {5, 22, 19}, 1, false, true, {22, 28}, true, false},
        LeaveCase{"update_settings_to_area_page_discards", {1, 28, 1}, 1, false, false, {}, false, false},
        LeaveCase{"update_settings_to_proxy_keeps", {1, 28, 22}, 1, false, false, {}, true, false},
        LeaveCase{"update_settings_elsewhere_asks", {1, 28, 19}, 1, false, true, {28}, false, false},
        LeaveCase{"update_settings_unchanged_silent", {1, 28, 19}, 0, false, false, {}, false, false},
        LeaveCase{"exclusions_to_scan_exclusions_silent", {5, 50, 68}, 1, true, false, {}, true, false},
        LeaveCase{"exclusions_to_settings_home_silent", {5, 50, 5}, 1, true, false, {}, true, false},
        LeaveCase{"scan_exclusions_to_files_silent", {50, 68, 69}, 0, true, false, {}, true, false},
        LeaveCase{"files_to_scan_exclusions_silent", {68, 69, 68}, 0, true, false, {}, true, false},
        LeaveCase{"malware_to_exclusions_silent", {68, 70, 50}, 0, true, false, {}, true, false},
        LeaveCase{"leaving_the_group_asks_once", {68, 69, 19}, 0, true, true, {0}, true, true},
        LeaveCase{"leaving_the_group_unchanged_clears", {68, 69, 19}, 1, false, false, {}, true, true},
        LeaveCase{"exclusions_leaving_asks", {5, 50, 19}, 1, false, true, {0}, true, true},
        LeaveCase{"unsafe_internet_to_settings_silent", {5, 57, 5}, 1, false, false, {}, false, false},
        LeaveCase{"unsafe_internet_elsewhere", {5, 57, 19}, 1, false, true, {57}, false, false},
        LeaveCase{"vulnerabilities_elsewhere", {5, 72, 19}, 1, false, true, {72}, false, false},
        LeaveCase{"self_diagnosis_to_general_options_silent", {35, 73, 35}, 1, false, false, {}, false, false},
        LeaveCase{"self_diagnosis_elsewhere", {5, 73, 19}, 1, false, true, {73}, false, false},
        LeaveCase{"browser_protection_to_recovery_silent", {5, 79, 71}, 1, false, false, {}, false, false},
        LeaveCase{"browser_protection_elsewhere", {5, 79, 19}, 1, false, true, {79}, false, false},
        LeaveCase{"recovery_from_tools_elsewhere", {66, 71, 19}, 1, false, true, {79}, false, false},
        LeaveCase{"recovery_to_tools_silent", {66, 71, 66}, 1, false, false, {}, false, false},
        LeaveCase{"other_page_silent", {19, 3, 66}, 1, false, false, {}, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LeaveRulesBrowser, RecoveryOpenedFromBrowserProtectionAsksForAnywhereButBack) {
  // While a browser choice is pending, recovery opened from browser protection asks on the way to
  // 19, 66 or 5, and each time it also clears the choice.
  const LeaveRule* rule = FindPageRow(Page::BrowserRecovery)->leave;
  LeaveState state;
  state.previousPage = Page::BrowserProtection;
  state.browserChoicePending = true;
  for (int going : {19, 66, 5}) {
    const LeaveDecision decision = DecideLeave(rule, going, state);
    EXPECT_TRUE(decision.ask) << going;
    EXPECT_TRUE(decision.clearBrowserChoice) << going;
  }
  // Going back to the page it was opened from does not ask, even while the choice is pending.
  EXPECT_FALSE(DecideLeave(rule, Page::BrowserProtection, state).ask);
  // Without a pending choice it follows the tools rule: nothing, since it came from page 79.
  state.browserChoicePending = false;
  EXPECT_FALSE(DecideLeave(rule, 19, state).ask);
}

// The flags are set before the loop so that any flag kept or cleared would be visible for each row
// without a rule.
TEST(LeaveRulesBrowser, PagesWithoutARuleClearTheFlagAndNeverAsk) {
  LeaveState state;
  state.settingsChanged = 1;
  state.pendingSwitches = true;
  // The whole page table is walked, and rows that have a leave rule are skipped, so DecideLeave is
  // given a null rule here.
  for (const PageRow* row = PageTableBegin(); row != PageTableEnd(); ++row) {
    if (row->leave) continue;
    const LeaveDecision decision = DecideLeave(row->leave, 19, state);
    // The three results are joined in one expectation, and the row's page names the failing row.
    EXPECT_FALSE(decision.ask || decision.flagStays || decision.clearPendingSwitches) << row->page;
  }
}

}  // namespace
