// The news-channel library reading the channels of the user's data folder.
#include "install_folder.h"
#include "interfaces/QSAEng.h"
#include "platform/library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test loads its own copy of QSAEng.so, resolves the read and write exports, and creates an
// empty "user data" folder. The request points into the userFolder member, so that string must not
// change while the request is in use.
class NewsChannelsTest : public InstallFolderTest {
 protected:
  void SetUp() override {
    const fs::path folder = makeInstallFolder({"QSAEng.so"});
    module = platform::loadLibrary((folder / "QSAEng.so").string(), platform::LoadFlags::AlteredSearchPath);
    ASSERT_NE(module, nullptr);
    channels = platform::resolveAs<IPA_ObtenerEstadoCanalesEx_Fn>(module, "IPA_ObtenerEstadoCanalesEx");
    configure = platform::resolveAs<IPA_ConfigurarCanales_Fn>(module, "IPA_ConfigurarCanales");
    ASSERT_TRUE(channels && configure);
    userFolder = (machine.scratch() / "user data").string();
    fs::create_directories(userFolder);
    // Stores the c_str of the member string; reassigning userFolder would leave this pointer
    // dangling.
    request.userDataFolder = userFolder.c_str();
    request.productName = "Orvan Antivirus";
    request.language = 1;
    request.unused[0] = request.unused[1] = request.unused[2] = -1;
  }
  void TearDown() override { platform::freeLibrary(module); }

  std::string name(std::size_t i) const {
    // Entry i starts at i times IPA_CHANNEL_ENTRY_SIZE, and the name is read as text ending at its
    // first NUL. The table starts zeroed, so entries that were never written read as empty.
    return reinterpret_cast<const char*>(table.data() + i * IPA_CHANNEL_ENTRY_SIZE + IPA_CHANNEL_NAME_OFFSET);
  }
  std::string address(std::size_t i) const {
    return reinterpret_cast<const char*>(table.data() + i * IPA_CHANNEL_ENTRY_SIZE + IPA_CHANNEL_ADDRESS_OFFSET);
  }

  platform::ModuleHandle module = nullptr;
  IPA_ObtenerEstadoCanalesEx_Fn channels = nullptr;
  IPA_ConfigurarCanales_Fn configure = nullptr;
  std::string userFolder;
  IPA_CHANNEL_REQUEST request{};
  // Room for IPA_MAX_CHANNELS entries, zero-filled.
  std::vector<std::uint8_t> table = std::vector<std::uint8_t>(IPA_MAX_CHANNELS * IPA_CHANNEL_ENTRY_SIZE, 0);
};

TEST_F(NewsChannelsTest, ListsTheChannelsOfTheUsersFile) {
  // Of these four lines, the leading "#" comment line and the line without a tab are skipped. A
  // "#" inside a name is kept, and the "\r" of a CRLF ending does not become part of the address.
  std::ofstream(fs::path(userFolder) / IPA_CHANNELS_FILE)
      << "# channels\nOrvan#Noticias\thttps://news.example.com/\r\nbroken line\n"
         "Alertas\thttps://alerts.example.com/a?b=1\n";
  // count carries the table's capacity in and the number of entries written out.
  std::uint32_t count = IPA_MAX_CHANNELS;
  // The last argument 2 is accepted; 7 is refused in a later test.
  ASSERT_NE(channels(&request, table.data(), &count, 2), 0);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(name(0), "Orvan#Noticias");
  EXPECT_EQ(address(0), "https://news.example.com/");
  EXPECT_EQ(name(1), "Alertas");
  EXPECT_EQ(address(1), "https://alerts.example.com/a?b=1");

  // With two channels in the file and a capacity of 1, the call still succeeds and reports 1.
  count = 1;  // the table's capacity is respected
  ASSERT_NE(channels(&request, table.data(), &count, 2), 0);
  EXPECT_EQ(count, 1u);
}

TEST_F(NewsChannelsTest, OnlyWebAddressesAreChannels) {
  // Only the last line passes: a file address, a plain path, a share address, an option, an http
  // address without a host and an address containing a space are all skipped. The upper-case
  // "HTTP" shows the scheme is compared without regard to case.
  std::ofstream(fs::path(userFolder) / IPA_CHANNELS_FILE)
      << "Desktop\tfile:///usr/share/applications/x.desktop\nPath\t/usr/bin/xterm\nShare\tsmb://host/s\n"
         "Option\t--x\nNoHost\thttp:///x\nBlank\thttps://a.example/a b\nWeb\tHTTP://news.example.com/\n";
  std::uint32_t count = IPA_MAX_CHANNELS;
  ASSERT_NE(channels(&request, table.data(), &count, 2), 0);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(name(0), "Web");
  // Nor is one written.
  std::vector<std::uint8_t> in(IPA_CHANNEL_ENTRY_SIZE, 0);
  std::strcpy(reinterpret_cast<char*>(in.data() + IPA_CHANNEL_NAME_OFFSET), "Desktop");
  std::strcpy(reinterpret_cast<char*>(in.data() + IPA_CHANNEL_ADDRESS_OFFSET), "file:///etc/passwd");
  // Writing a channel with a non-web address is refused, and configure returns 0.
  EXPECT_EQ(configure(userFolder.c_str(), in.data(), 1), 0);
}

TEST_F(NewsChannelsTest, NoFileMeansNoChannelsAndBadRequestsFail) {
  std::uint32_t count = IPA_MAX_CHANNELS;
  // With no channels file the read succeeds with a count of 0. A null request, the argument 7 and
  // a null userDataFolder each make it return 0.
  ASSERT_NE(channels(&request, table.data(), &count, 2), 0);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(channels(nullptr, table.data(), &count, 2), 0);
  EXPECT_EQ(channels(&request, table.data(), &count, 7), 0);
  request.userDataFolder = nullptr;
  EXPECT_EQ(channels(&request, table.data(), &count, 2), 0);
}

TEST_F(NewsChannelsTest, ConfiguredChannelsReadBack) {
  // Two zero-filled entries, so each copied string ends with a NUL.
  std::vector<std::uint8_t> in(2 * IPA_CHANNEL_ENTRY_SIZE, 0);
  std::strcpy(reinterpret_cast<char*>(in.data() + IPA_CHANNEL_NAME_OFFSET), "A#B#C");
  std::strcpy(reinterpret_cast<char*>(in.data() + IPA_CHANNEL_ADDRESS_OFFSET), "https://c.example/");
  std::strcpy(reinterpret_cast<char*>(in.data() + IPA_CHANNEL_ENTRY_SIZE + IPA_CHANNEL_NAME_OFFSET), "D");
  std::strcpy(reinterpret_cast<char*>(in.data() + IPA_CHANNEL_ENTRY_SIZE + IPA_CHANNEL_ADDRESS_OFFSET),
              "https://d.example/");
  // Entries read back in the order they were written.
  ASSERT_NE(configure(userFolder.c_str(), in.data(), 2), 0);
  std::uint32_t count = IPA_MAX_CHANNELS;
  ASSERT_NE(channels(&request, table.data(), &count, 2), 0);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(name(0), "A#B#C");
  EXPECT_EQ(address(1), "https://d.example/");
  // A name with a tab would not read back: refused, the file stays as it was.
  std::strcpy(reinterpret_cast<char*>(in.data() + IPA_CHANNEL_NAME_OFFSET), "bad\tname");
  EXPECT_EQ(configure(userFolder.c_str(), in.data(), 2), 0);
  count = IPA_MAX_CHANNELS;
  ASSERT_NE(channels(&request, table.data(), &count, 2), 0);
  EXPECT_EQ(name(0), "A#B#C");
}

}  // namespace
