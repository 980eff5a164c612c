// The news submenu of the help menu: one item per channel with an address, captioned after the
// last "#", each opening its address; nothing when the library lists no channel or is missing.
#include "interfaces/QSAEng.h"
#include "services/AlertWindows.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class NewsMenuTest : public TempMachineTest {
 protected:
  void SetUp() override {
    request.userDataDir = (machine.scratch() / "user data").string() + "/";
    fs::create_directories(request.userDataDir);
    request.productName = "Orvan Antivirus";
  }
  void TearDown() override { alerts::UnloadNewsLibrary(); }
  bool refresh() {
    return alerts::RefreshNewsMenu(&menu, request, [this](const QString& address) { opened << address; });
  }
  QStringList captions() const {
    QStringList out;
    for (const QAction* item : menu.actions()) out << item->text();
    return out;
  }

  alerts::NewsRequest request;
  QMenu menu;
  QStringList opened;
};

TEST_F(NewsMenuTest, ChannelsWithAnAddressBecomeItemsThatOpenIt) {
  request.libraryFolder = FAKE_NEWS_LIBRARY_DIR;
  ASSERT_TRUE(refresh());
  EXPECT_EQ(captions(), (QStringList{QStringLiteral("Noticias"), QStringLiteral("Alertas")}));
  menu.actions().at(1)->trigger();
  EXPECT_EQ(opened, QStringList{QStringLiteral("https://alerts.example.com/")});
  // Each entry keeps its index in the library's table: the skipped one is not counted out.
  EXPECT_EQ(menu.actions().at(1)->data().toInt(), 2);
  EXPECT_EQ(alerts::NewsChannelAddress(1), QString());
  EXPECT_EQ(alerts::NewsChannelAddress(3), QString());
}

TEST_F(NewsMenuTest, RealLibraryReadsTheUsersChannelsAndOffersNothingWithoutThem) {
  request.libraryFolder = productDir();
  EXPECT_FALSE(refresh());  // no channel file yet
  EXPECT_TRUE(menu.actions().isEmpty());
  std::ofstream(fs::path(request.userDataDir) / IPA_CHANNELS_FILE) << "Orvan#Boletines\thttps://news.example.com/b\n";
  ASSERT_TRUE(refresh());
  EXPECT_EQ(captions(), QStringList{QStringLiteral("Boletines")});
  menu.actions().front()->trigger();
  EXPECT_EQ(opened, QStringList{QStringLiteral("https://news.example.com/b")});
}

TEST_F(NewsMenuTest, MissingLibraryOffersNothing) {
  request.libraryFolder = machine.scratch();
  EXPECT_FALSE(refresh());
  EXPECT_EQ(alerts::NewsChannelAddress(0), QString());
}

}  // namespace
