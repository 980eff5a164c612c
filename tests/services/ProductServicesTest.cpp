// The product's services behind the help menu, F1, the news channels and the about box, as
// start-up hands them to the main window.
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "shell/ProductServices.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Each test gets a registered install folder whose name contains a space, and a recorder script
// named by ORVAN_OPENER whose log shows what the services handed to the opener.
// ConnectProductServices then fills context.
class ProductServicesTest : public TempMachineTest {
 protected:
  void SetUp() override {
    fs::create_directories(install());
    setInstallFolder(install());
    writeRecorder(machine.scratch() / "opener", openerLog());
    ::setenv("ORVAN_OPENER", (machine.scratch() / "opener").c_str(), 1);
    ConnectProductServices(context);
  }
  // Removes the variable so that later tests do not inherit the recorder.
  void TearDown() override { ::unsetenv("ORVAN_OPENER"); }

  fs::path install() const { return machine.scratch() / "install dir"; }
  fs::path openerLog() const { return machine.scratch() / "opened.txt"; }
  void installProductInfo(const std::string& description) { writeProductInfo(install() / "orvan.chp", description); }
  // What the opener received, then forgotten.
  std::string takeOpened() {
    // The log is polled rather than read once. Removing it afterwards means the next takeOpened
    // sees only the next call's output.
    const std::string opened = waitForFile(openerLog());
    fs::remove(openerLog());
    return opened;
  }

  ConsoleContext context;
};

TEST_F(ProductServicesTest, HelpMenuItemsOpenTheirPages) {
  installProductInfo("string 1020 \"https://s.test/r\"\n");
  writeFile(install() / "HTML" / "Help_sp.htm", "<html></html>");
  writeFile(install() / "HTML" / "Faqs_sp.htm", "<html></html>");

  context.openHelp(QStringLiteral("Help_sp.htm"));
  // Help pages resolve to files under the install folder's HTML subfolder and are passed on as
  // full paths.
  EXPECT_EQ(takeOpened(), (install() / "HTML" / "Help_sp.htm").string() + "\n");
  context.openHelpMapId(500, QStringLiteral("Faqs_sp.htm"));
  EXPECT_EQ(takeOpened(), (install() / "HTML" / "Faqs_sp.htm").string() + "\n");
  context.openServicePage(QStringLiteral("PracticalTips"));
  // Service pages join string 1020 with the app and lang query parameters. With no Language value
  // written in this test, lang is eng.
  EXPECT_EQ(takeOpened(), "https://s.test/r?app=PracticalTips&lang=eng\n");
  context.openServicePage(QStringLiteral("DealersList"));
  EXPECT_EQ(takeOpened(), "https://s.test/r?app=DealersList&lang=eng\n");
  context.openWebLink(QStringLiteral("https://news.test/channel"));
  EXPECT_EQ(takeOpened(), "https://news.test/channel\n");
}

TEST_F(ProductServicesTest, ProductFactsComeFromTheInstalledInformationWhenAsked) {
  // No information file is installed yet, so the facts read as 0, false and empty.
  EXPECT_EQ(context.editionKind(), 0);
  EXPECT_FALSE(context.technologiesInstalled());
  EXPECT_TRUE(context.customTag().isEmpty());

  // A later (updated) information file is read at the next call.
  installProductInfo("int 0 4\nint 66 1\nint 74 9\nint 47 1\nstring 1016 \"acme\"\n");
  EXPECT_EQ(context.editionKind(), 4);
  EXPECT_TRUE(context.technologiesInstalled());
  // newsItem74 returns int 74 of the information file.
  EXPECT_EQ(context.newsItem74(), 9);
  EXPECT_EQ(context.customTag(), QStringLiteral("acme"));

  // The tag counts only with its flag.
  installProductInfo("int 47 0\nstring 1016 \"acme\"\n");
  EXPECT_TRUE(context.customTag().isEmpty());
}

}  // namespace
