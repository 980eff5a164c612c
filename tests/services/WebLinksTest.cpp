/*
 * Tests how service addresses are built and how web addresses, mail links, service pages and help
 * pages are opened. BuildServiceUrl is checked against a table of base, key, language, tag and
 * extra parts, and against its failure cases. The open tests swap the desktop opener (through
 * ORVAN_OPENER) and the AvJobs task launcher for recorder scripts, then compare what each was
 * handed, read from its log. Help is checked through the page-to-map-id table and the access
 * counter kept in the install folder's INI file.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "services/Help.h"
#include "services/ProductEnvironment.h"
#include "services/ProductInfo.h"
#include "services/RegistryIni.h"
#include "services/WebLinks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Each row traces one rule. A base that already has '?' is joined with '&'. A known key is matched
// regardless of case and written with the table's spelling, while an unknown key passes through as
// given. The language index picks the lang code (0 spa, 1 eng, 11 por-BR, 25 tur). An empty tag
// counts as none. An extra part that starts with '&' does not get a second one.
TEST(ServiceUrlTest, Building) {
  struct Case {
    const char* base;
    const char* key;
    unsigned language;
    const char* tag;
    const char* extra;
    const char* expected;
  } cases[] = {
      {"http://s.test/r", "Support", 0, nullptr, nullptr, "http://s.test/r?app=Support&lang=spa"},
      {"http://s.test/r?x=1", "Home", 1, nullptr, nullptr, "http://s.test/r?x=1&app=Home&lang=eng"},
      {"http://s.test/r", "mALWAREiNFO", 11, nullptr, nullptr, "http://s.test/r?app=MalwareInfo&lang=por-BR"},
      {"http://s.test/r", "NotAKey", 25, nullptr, nullptr, "http://s.test/r?app=NotAKey&lang=tur"},
      {"http://s.test/r", "Sos", 1, "acme", nullptr, "http://s.test/r?app=Sos&lang=eng&custom=acme"},
      {"http://s.test/r", "Sos", 1, "", "iddeteccion=7", "http://s.test/r?app=Sos&lang=eng&iddeteccion=7"},
      {"http://s.test/r", "Sos", 1, nullptr, "&a=b", "http://s.test/r?app=Sos&lang=eng&a=b"},
  };
  for (const Case& c : cases) {
    char out[kMaxUrl + 1];
    EXPECT_TRUE(BuildServiceUrl(out, sizeof out, c.base, c.key, c.language, c.tag, c.extra)) << c.expected;
    EXPECT_STREQ(out, c.expected);
  }
}

// Language 26 is refused, and a failure empties the output before returning.
TEST(ServiceUrlTest, Failures) {
  char out[100] = "junk";
  EXPECT_FALSE(BuildServiceUrl(out, sizeof out, "http://s.test/r", "Home", 26, nullptr, nullptr));
  EXPECT_STREQ(out, "");
  // An empty or null base, or an empty key, fails.
  EXPECT_FALSE(BuildServiceUrl(out, sizeof out, "", "Home", 1, nullptr, nullptr));
  EXPECT_FALSE(BuildServiceUrl(out, sizeof out, "http://s.test/r", "", 1, nullptr, nullptr));
  EXPECT_FALSE(BuildServiceUrl(out, sizeof out, nullptr, "Home", 1, nullptr, nullptr));
  // Cut to the buffer, reported as not held.
  char small[10];
  // Text that overflows the buffer is cut to 9 characters plus a terminator and reported as a
  // failure.
  EXPECT_FALSE(BuildServiceUrl(small, sizeof small, "http://s.test/r", "Home", 1, nullptr, nullptr));
  EXPECT_STREQ(small, "http://s.");
  // The whole address never exceeds 2083 characters.
  const std::string longBase = "http://s.test/" + std::string(2100, 'a');
  std::vector<char> big(4000);
  // Cutting to kMaxUrl is different: it still succeeds, even though the base alone is longer than
  // the limit and the tag and extra parts are dropped.
  EXPECT_TRUE(BuildServiceUrl(big.data(), big.size(), longBase.c_str(), "Home", 1, "tag", "x=1"));
  EXPECT_EQ(std::string(big.data()).size(), kMaxUrl);
}

// Pins both ends of the key table, so inserting or reordering entries is noticed.
TEST(ServiceUrlTest, KeyTable) {
  EXPECT_STREQ(ServiceKeyTable[0], "DocDownload");
  EXPECT_STREQ(ServiceKeyTable[kServiceKeyCount - 1], "OrvanRescueTool");
}

// Opening things: the desktop opener and the task launcher are recorders.
class OpenTest : public TempMachineTest {
 protected:
  fs::path install() const { return machine.scratch() / "install dir"; }
  fs::path openerLog() const { return machine.scratch() / "opened.txt"; }
  fs::path launcherLog() const { return machine.scratch() / "launched.txt"; }
  // Both recorders are written before any test runs. The opener is found through the environment
  // variable, and the launcher by its place in the install folder.
  void SetUp() override {
    fs::create_directories(install());
    setInstallFolder(install());
    writeRecorder(machine.scratch() / "opener", openerLog());
    writeRecorder(install() / "AvJobs", launcherLog());
    ::setenv("ORVAN_OPENER", (machine.scratch() / "opener").c_str(), 1);
  }
  // Clears the variable so later tests reach the real opener lookup.
  void TearDown() override { ::unsetenv("ORVAN_OPENER"); }
  void installProductInfo(const std::string& description) { writeProductInfo(install() / "orvan.chp", description); }
};

// An address containing '@' goes to the launcher as one "/LaunchURL:" argument, shell characters
// and all, and the desktop opener is never run.
TEST_F(OpenTest, AddressWithAtSignGoesToTheTaskLauncherOnly) {
  ASSERT_TRUE(OpenWebLink("soporte@orvan.test; rm -rf /"));
  EXPECT_EQ(waitForFile(launcherLog()), "/LaunchURL:soporte@orvan.test; rm -rf /\n");
  EXPECT_FALSE(fs::exists(openerLog()));
}

TEST_F(OpenTest, MailAndWebLinks) {
  // A plain mail address is handed over with "mailto:" put in front.
  ASSERT_TRUE(OpenMailOrWebLink("lab@orvan.test"));
  EXPECT_EQ(waitForFile(openerLog()), "mailto:lab@orvan.test\n");
  fs::remove(openerLog());
  // A web address is passed on unchanged, space included, and an empty one fails.
  ASSERT_TRUE(OpenWebLink("https://orvan.test/a b"));
  EXPECT_EQ(waitForFile(openerLog()), "https://orvan.test/a b\n");
  EXPECT_FALSE(OpenWebLink(""));
}

// Only http or https addresses with a host get through, and the scheme is matched regardless of
// case. Files, paths, other schemes, option-like strings and host-less URLs are refused, and the
// accepted address keeps its original case.
TEST_F(OpenTest, OnlyWebAddressesReachTheOpener) {
  const char* refused[] = {"file:///usr/share/applications/evil.desktop",
                           "/usr/bin/xterm",
                           "smb://host/share",
                           "--x",
                           "FILE:///etc/passwd",
                           "javascript:alert(1)",
                           "http://",
                           "https:///path",
                           "ftp://orvan.test/",
                           "relative/page.htm",
                           "x-scheme-handler:open"};
  for (const char* address : refused) EXPECT_FALSE(OpenWebLink(address)) << address;
  EXPECT_FALSE(OpenMailOrWebLink("file:///etc/passwd"));
  ASSERT_TRUE(OpenWebLink("HTTPS://Orvan.test/page"));
  EXPECT_EQ(waitForFile(openerLog()), "HTTPS://Orvan.test/page\n");
}

// This address goes to the browser named by the App Paths key's default value, not to the opener.
TEST_F(OpenTest, WindowsUpdateUsesTheRegisteredBrowser) {
  const fs::path browserLog = machine.scratch() / "browser.txt";
  writeRecorder(machine.scratch() / "browser", browserLog);
  setString(platform::RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE",
            "", (machine.scratch() / "browser").string());
  ASSERT_TRUE(OpenWebLink("http://update.test/WindowsUpdate"));
  EXPECT_EQ(waitForFile(browserLog), "http://update.test/WindowsUpdate\n");
}

// The product information gives the base address, the language and the "acme" tag. The malware id
// becomes the iddeteccion part after the tag.
TEST_F(OpenTest, ServicePagesUseTheProductInformation) {
  installProductInfo("select 0 1 \"Español\"\nint 47 1\nstring 1016 \"acme\"\nstring 1020 \"https://s.test/r\"\n");
  ASSERT_TRUE(OpenSpecificMalwareInfo(17));
  EXPECT_EQ(waitForFile(openerLog()), "https://s.test/r?app=SpecificMalwareInfo&lang=eng&custom=acme&iddeteccion=17\n");
}

// Of the two entries with the same id, the second is opened, and the service address is not used.
TEST_F(OpenTest, DownloadPrefersThePerLanguageAddress) {
  installProductInfo(
      "string 1011 \"https://d.test/es\"\nstring 1011 \"https://d.test/en\"\nstring 1020 \"https://s.test/r\"\n");
  ASSERT_TRUE(OpenUpdateDownload());
  EXPECT_EQ(waitForFile(openerLog()), "https://d.test/en\n");
}

// Page 19 maps to id 45, so the installed HTML help opens at the "#map45" anchor.
TEST_F(OpenTest, HelpFallsBackToHtmlPagesAndCountsAccesses) {
  writeFile(install() / "HTML" / "Help_sp.htm", "<html></html>");
  ASSERT_TRUE(OpenHelpForPage(0, 19, nullptr));
  EXPECT_EQ(waitForFile(openerLog()), "file://" + (install() / "HTML" / "Help_sp.htm").string() + "#map45\n");
  // Each call counts as a help access whether or not the page opens, which is why the counter
  // reaches 2.
  EXPECT_FALSE(OpenHelp(false, 0, "Faqs_sp.htm", ""));  // not installed here, still counted
  std::uint32_t count = 0;
  EXPECT_TRUE(IniReadNumber((install() / "Zirconal.ini").c_str(), "Updates&Upgrades", "HelpAccessCounter", &count));
  EXPECT_EQ(count, 2u);
  // These two requests open nothing and fail.
  EXPECT_FALSE(OpenHelpForPage(1, 19, nullptr));
  EXPECT_FALSE(OpenHelpForPage(0, 4, nullptr));
}

// The lookup returns the mapId of the first row that matches, and 0 when no row does. The table's
// last row is all zero.
TEST(HelpTableTest, FirstRowWins) {
  EXPECT_EQ(HelpMapIdForPage(0, 19), 45);
  EXPECT_EQ(HelpMapIdForPage(5, 51), 61);
  EXPECT_EQ(HelpMapIdForPage(0, 0), 55);
  EXPECT_EQ(HelpMapIdForPage(0, 208), 255);
  EXPECT_EQ(HelpMapIdForPage(3, 19), 0);
  EXPECT_EQ(HelpPageTable[kHelpPageRows - 1].page, 0);
  EXPECT_EQ(HelpPageTable[kHelpPageRows - 1].mapId, 0);
}

// Both help pages named by the constants must exist in the source help folder.
TEST(InstalledHelpTest, PagesExist) {
  for (const char* page : {kHelpHtmlPage, kFaqHtmlPage})
    EXPECT_TRUE(fs::exists(fs::path(ORVAN_SOURCE_HELP) / page)) << page;
}

}  // namespace
