// Every command of "_WM_ZIRCOMMAND_MSG_" that changes the configuration store, against a real
// store: what it writes, whether it reaches the file, and which diagnosis request follows.
#include "monitor_fixture.h"
#include "product/ConfigStore.h"
#include "product/FirewallState.h"
#include "product/MonitorLink.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One configuration-store entry, addressed by group and value, with the number the command must
// leave there; every number in the table is 0 or 1, so number ^ 1 is always its opposite.
struct Value {
  std::uint32_t group, value, number;
};

// None expects no diagnosis request, Now expects exactly one request with flag false, and
// DelayedRule expects one request whose flag equals whether item 63 is set in that round.
enum class Expect { None, Now, DelayedRule };

// One table row: code and argument go to HandleCommand, writes are checked in memory and in the
// file, saved tells which of the two values the file must hold afterwards, and request is the
// diagnosis request that must follow.
struct CommandCase {
  const char* name;
  std::uint32_t code, argument;
  std::vector<Value> writes;
  bool saved;
  Expect request;
};

// gtest prints a parameter through this overload in failure messages, so a failing row is shown by
// its name instead of its raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

// One row per command and argument. Several rows share code 1002 and differ only by argument. Only
// startup_result_always leaves the file unchanged (saved false), and the three 1014 rows and 1013
// are the only rows that request no diagnosis.
const CommandCase kCases[] = {
    {"options_3", 1002, 3, {{0x200B, 15, 1}, {0x2001, 15, 1}, {0x2002, 15, 1}}, true, Expect::Now},
    {"options_4", 1002, 4, {{0x200B, 14, 1}, {0x2001, 14, 1}, {0x2002, 14, 1}}, true, Expect::Now},
    {"options_5", 1002, 5, {{0x200B, 16, 1}, {0x2001, 16, 1}, {0x2002, 16, 1}}, true, Expect::Now},
    {"options_9",
     1002,
     9,
     {{0x200B, 18, 1}, {0x2001, 18, 1}, {0x2002, 18, 1}, {0x2001, 28, 1}, {0x2002, 28, 1}},
     true,
     Expect::Now},
    {"technology_1", 1002, 7, {{0x2003, 0x70001, 1}}, true, Expect::DelayedRule},
    {"network_virus", 1002, 8, {{0x2004, 0x80001, 1}}, true, Expect::DelayedRule},
    {"technology_3", 1002, 10, {{0x2005, 0x90001, 1}}, true, Expect::DelayedRule},
    {"technology_4", 1002, 11, {{0x2007, 0xB0001, 1}}, true, Expect::DelayedRule},
    {"anti_dialer", 1002, 12, {{0x2008, 0xC0001, 1}}, true, Expect::Now},
    {"script_on", 1002, 13, {{0x2009, 0xD0001, 1}}, true, Expect::Now},
    {"unsafe_internet", 1002, 14, {{0x200A, 0xE0001, 1}}, true, Expect::Now},
    {"instant_messaging", 1002, 15, {{0x200B, 0xF0001, 1}}, true, Expect::Now},
    {"intrusions", 1002, 16, {{0x2006, 0xA0001, 1}}, true, Expect::Now},
    {"attachments", 1002, 17, {{0x2002, 0x60005, 1}, {0x2002, 0x60008, 1}, {0x2002, 0x6000A, 1}}, true, Expect::Now},
    {"automatic_on", 1006, 7, {{1, 0x40004, 1}}, true, Expect::Now},
    {"automatic_off", 1006, 8, {{1, 0x40004, 0}}, true, Expect::Now},
    {"script_off", 1012, 6, {{0x2009, 0xD0001, 0}}, true, Expect::Now},
    {"startup_result_always", 1013, 1, {{1, 0x4000C, 1}}, false, Expect::None},
    {"network_alert_off", 1014, 1, {{0x2004, 0x30001, 0}}, true, Expect::None},
    {"resident_option_off", 1014, 2, {{0x2001, 0x30008, 0}}, true, Expect::None},
    {"startup_result_off", 1014, 3, {{1, 0x4000C, 0}}, true, Expect::None},
};

// Each row of kCases runs as its own test named by the row's name.
class CommandTable : public MonitorLinkTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTable, WritesSavesAndRequests) {
  const CommandCase& c = GetParam();
  makeProduct();
  // Every row runs twice, without and with item 63. For a DelayedRule row the expected flag
  // follows the item: with technologies true the expectation is {true}, without it {false}. Now
  // rows expect {false} in both rounds.
  for (bool technologies : {false, true}) {
    setProductItems({{63, technologies ? 1u : 0u}});
    // Every value starts at the opposite of what the command writes, in the file too.
    for (const Value& w : c.writes) ConfigStore::SetDWORD(w.group, w.value, w.number ^ 1u);
    // Saving here puts the opposite values into the file as well, so the file check below can tell
    // a command that saved from one that did not.
    ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
    // The result is discarded to empty the request list, so only requests made by the command
    // itself are compared.
    takeRequests();

    model().HandleCommand(c.code, c.argument);
    for (const Value& w : c.writes)
      EXPECT_EQ(ConfigStore::GetDWORD(w.group, w.value), w.number) << std::hex << w.group << "," << w.value;
    std::vector<bool> expected;
    // Expect::None leaves expected empty: the command must make no request at all.
    if (c.request == Expect::Now) expected = {false};
    if (c.request == Expect::DelayedRule) expected = {technologies};
    EXPECT_EQ(takeRequests(), expected) << "technologies installed: " << technologies;

    // The file shows whether the command saved.
    for (const Value& w : c.writes)
      EXPECT_EQ(savedDword(w.group, w.value), c.saved ? w.number : (w.number ^ 1u))
          << std::hex << w.group << "," << w.value;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandCase>& row) { return std::string(row.param.name); });

using Commands = MonitorLinkTest;

// The switch is written as 0 before the product exists, so construction reads it off. Command
// 1002/16 must then turn on both the current and the pending switch in memory, with no new
// construction.
TEST_F(Commands, IntrusionCommandSetsTheSwitchInMemoryAtOnce) {
  ConfigStore::SetDWORD(0x2006, 0xA0001, 0);
  makeProduct();
  EXPECT_FALSE(model().FirewallStateOf().IntrusionSwitch());
  model().HandleCommand(1002, 16);
  EXPECT_TRUE(model().FirewallStateOf().IntrusionSwitch());
  EXPECT_TRUE(model().FirewallStateOf().PendingIntrusionSwitch());
}

// 1013/1 writes its value without saving. Argument 7 appears in no table row, and 1014 with it
// only saves, so the unsaved value reaches the file through that save. Neither command requests a
// diagnosis.
TEST_F(Commands, UnsavedStartupOptionReachesTheFileWithTheNextSave) {
  makeProduct();
  ConfigStore::SetDWORD(1, 0x4000C, 0);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  model().HandleCommand(1013, 1);
  EXPECT_EQ(savedDword(1, 0x4000C), 0u);
  model().HandleCommand(1014, 7);  // an argument of its own: a plain save
  EXPECT_EQ(savedDword(1, 0x4000C), 1u);
  EXPECT_TRUE(takeRequests().empty());
}

// None of these code and argument pairs is in the table, so none may change the store or request a
// diagnosis.
TEST_F(Commands, UnknownCommandsAndArgumentsDoNothing) {
  makeProduct();
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  // The commands below also arrive as window messages under this id. It must be nonzero, or the
  // calls to HandleWindowMessage would not reach the command path.
  const std::uint32_t message = model().Monitor().CommandMessage();
  ASSERT_NE(message, 0u);
  model().HandleCommand(1002, 99);
  model().HandleCommand(1003, 1);
  model().HandleCommand(1013, 2);
  model().HandleCommand(1012, 1);
  // Codes and arguments wider than 32 bits are no commands: 1002/14 must not come out of them.
  ConfigStore::SetDWORD(0x200A, 0xE0001, 0);
  // Bit 32 is set above code 1002. If the code were cut to its low 32 bits it would read as 1002.
  model().HandleWindowMessage(message, (std::uint64_t{1} << 32) | 1002, 14);
  model().HandleWindowMessage(message, 1002, (std::uint64_t{1} << 32) | 14);
  EXPECT_EQ(ConfigStore::GetDWORD(0x200A, 0xE0001), 0u);
  EXPECT_TRUE(takeRequests().empty());
  // The same command through the message path does act.
  model().HandleWindowMessage(message, 1002, 14);
  EXPECT_EQ(ConfigStore::GetDWORD(0x200A, 0xE0001), 1u);
}

// 1001/0 refreshes the status page (19) once while it is shown. 1001/1 with item 66 set must
// request {true}, and 1001/2 with no items must request {false}.
TEST_F(Commands, DiagnosisCommands) {
  makeWindow();
  CountingFrame* status = showCountingPage(19);
  ASSERT_NE(status, nullptr);
  const int before = status->refreshes;
  window->Product().HandleCommand(1001, 0);
  EXPECT_EQ(status->refreshes, before + 1);
  takeRequests();
  setProductItems({{66, 1}});
  window->Product().HandleCommand(1001, 1);
  EXPECT_EQ(takeRequests(), std::vector<bool>{true});
  setProductItems({});
  window->Product().HandleCommand(1001, 2);
  EXPECT_EQ(takeRequests(), std::vector<bool>{false});

  // Not shown: no refresh.
  CountingFrame* tools = showCountingPage(66);
  ASSERT_NE(tools, nullptr);
  window->Product().HandleCommand(1001, 0);
  EXPECT_EQ(tools->refreshes, 0);
}

// 1006/2 re-reads the configuration file. Page 28 is prepared again only when that read succeeds.
TEST_F(Commands, ConfigurationReReadReloadsTheUpdateSettingsPageWhenItReads) {
  makeWindow();
  CountingFrame* page = showCountingPage(28);
  ASSERT_NE(page, nullptr);
  const int before = page->preparations;
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);
  window->Product().HandleCommand(1006, 2);
  EXPECT_EQ(page->preparations, before + 1);
  // A file that cannot be read leaves the page as it is.
  std::filesystem::resize_file(installFolder / "ZirCfg.dat", 10);
  window->Product().HandleCommand(1006, 2);
  EXPECT_EQ(page->preparations, before + 1);
}

// Without a window the product tells what the pages shown must reflect through its signals.
TEST_F(Commands, TheProductAloneSignalsWhatPagesMustShow) {
  makeProduct();
  std::vector<std::string> told;
  QObject::connect(&model(), &TConsoleProduct::DiagnosisPublished, [&] { told.push_back("diagnosis"); });
  QObject::connect(&model(), &TConsoleProduct::ConfigurationReloaded, [&] { told.push_back("reloaded"); });
  QObject::connect(&model(), &TConsoleProduct::SettingSwitchedOff, [&](std::uint32_t group, std::uint32_t value) {
    told.push_back("off " + std::to_string(group) + " " + std::to_string(value));
  });
  // The value is saved as 1, so a later 0 in memory with 1 still in the file shows the message
  // changed memory only.
  ConfigStore::SetDWORD(config_keys::kAutomaticUpdates, 1);
  ASSERT_EQ(ConfigStore::SaveConfigFile(), 0);

  model().HandleCommand(1001, 0);
  model().HandleCommand(1006, 2);
  model().HandleWindowMessage(54585, 0, 0);  // automatic updates switched off elsewhere
  // The order follows the three calls above. The signal carries group and value in decimal:
  // 0x40004 is 262148. This also ties config_keys::kAutomaticUpdates to group 1, value 0x40004, as
  // the file check two lines below uses.
  EXPECT_EQ(told, (std::vector<std::string>{"diagnosis", "reloaded", "off 1 262148"}));
  EXPECT_EQ(ConfigStore::GetDWORD(config_keys::kAutomaticUpdates), 0u);
  EXPECT_EQ(savedDword(1, 0x40004), 1u) << "taken unsaved";

  // A product being destroyed acts on nothing more.
  model().BeginDestruction();
  model().HandleCommand(1001, 0);
  EXPECT_EQ(told.size(), 3u);
}

// 1006/3 requests exactly one diagnosis, with flag false.
TEST_F(Commands, ProductInformationReloadRequestsADiagnosis) {
  makeProduct();
  model().HandleCommand(1006, 3);
  EXPECT_EQ(takeRequests(), std::vector<bool>{false});
}

}  // namespace
