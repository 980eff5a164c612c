/*
 * Checks the product environment helpers over an emulated registry and scratch files. The install
 * folder comes from the "Instalador" value or else the program's folder, with a trailing separator
 * added, and the firewall and product-file paths are built on it. The registry and ini helpers
 * fill fixed-size buffers and fail with an empty buffer when a value does not fit. Command-line
 * splitting and the trailing-separator helper are checked on their own.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "platform/library.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fs = std::filesystem;
using platform::RegRoot;

namespace {

class ProductEnvironmentTest : public TempMachineTest {};

TEST_F(ProductEnvironmentTest, InstallDirFallsBackToProgramFolderWithSeparator) {
  char out[260];
  ASSERT_TRUE(GetInstallDir(out, sizeof out));
  // With no registry value, the install folder is the running program's folder plus "/".
  EXPECT_EQ(std::string(out), platform::programPath().parent_path().string() + "/");
  char module[260];
  ASSERT_TRUE(GetModuleDir(module, sizeof module, nullptr));
  // GetModuleDir with a null module gives the same folder.
  EXPECT_STREQ(module, out);
}

TEST_F(ProductEnvironmentTest, InstallDirComesFromRegistryAndGetsSeparator) {
  setString(RegRoot::LocalMachine, kProductRegKey, "Instalador", "/opt/orvan");
  char out[260];
  ASSERT_TRUE(GetInstallDir(out, sizeof out));
  EXPECT_STREQ(out, "/opt/orvan/");
  char firewall[260];
  ASSERT_TRUE(GetFirewallDir(firewall, sizeof firewall));
  EXPECT_STREQ(firewall, "/opt/orvan/Firewall/");
}

TEST_F(ProductEnvironmentTest, ProductFilePathIsEmptiedWhenOneByteShort) {
  setString(RegRoot::LocalMachine, kProductRegKey, "Instalador", "/opt/orvan/");
  const std::string expected = "/opt/orvan/Zirconal.ini";
  std::vector<char> exact(expected.size() + 1, 'x');
  // A buffer of path length plus one holds the path and its terminator.
  ASSERT_TRUE(GetProductFilePath(exact.data(), "Zirconal.ini", exact.size()));
  EXPECT_EQ(std::string(exact.data()), expected);
  std::vector<char> shortBuffer(expected.size(), 'x');
  // One byte less fails and leaves the buffer empty rather than truncated.
  EXPECT_FALSE(GetProductFilePath(shortBuffer.data(), "Zirconal.ini", shortBuffer.size()));
  EXPECT_EQ(shortBuffer[0], '\0');
}

TEST_F(ProductEnvironmentTest, LanguageAndProductIdDefaults) {
  // Without registry values, language index is 1 and product id is 0.
  EXPECT_EQ(GetLanguageIndex(), 1u);
  EXPECT_EQ(GetProductId(), 0u);
  setDword(RegRoot::LocalMachine, kProductRegKey, "Language", 0);
  setDword(RegRoot::LocalMachine, kProductRegKey, "PRODUCT_ID", 5);
  EXPECT_EQ(GetLanguageIndex(), 0u);
  EXPECT_EQ(GetProductId(), 5u);
}

TEST_F(ProductEnvironmentTest, LanguageCodeTable) {
  EXPECT_STREQ(LanguageCodeTable[0], "spa");
  EXPECT_STREQ(LanguageCodeTable[11], "por-BR");
  EXPECT_STREQ(LanguageCodeTable[25], "tur");
  // Index 26 holds an empty string.
  EXPECT_STREQ(LanguageCodeTable[26], "");
}

TEST_F(ProductEnvironmentTest, ShieldDirFailsWithoutItsKey) {
  char out[260] = "junk";
  // Without the key the call returns nullptr and also empties the buffer.
  EXPECT_EQ(GetShieldDir(out, sizeof out), nullptr);
  EXPECT_STREQ(out, "");
  setString(RegRoot::LocalMachine, kShieldRegKey, "InstallDir", "/opt/shield");
  EXPECT_STREQ(GetShieldDir(out, sizeof out), "/opt/shield/");
}

TEST_F(ProductEnvironmentTest, RegistryStringsThatDoNotFitFailEmpty) {
  setString(RegRoot::LocalMachine, kProductRegKey, "Text", "abcdef");
  char out[7] = "zzzzzz";
  // Seven bytes fit "abcdef" and its terminator; six bytes fail and empty the buffer.
  EXPECT_TRUE(RegReadString(kProductRegKey, "Text", out, 7));
  EXPECT_STREQ(out, "abcdef");
  char small[6] = "zzzzz";
  EXPECT_FALSE(RegReadString(kProductRegKey, "Text", small, 6));
  EXPECT_STREQ(small, "");
  EXPECT_FALSE(RegReadString(kProductRegKey, "Missing", out, 7));
}

TEST_F(ProductEnvironmentTest, RegistryWritesNeedAnExistingKey) {
  const char* key = "SOFTWARE\\Orvan Software\\New";
  // Both writes fail until RegCreateKeyPath makes the key.
  EXPECT_FALSE(RegWriteDword(key, "Value", 3));
  EXPECT_FALSE(RegWriteString(RegRoot::LocalMachine, key, "Value", "x"));
  ASSERT_TRUE(RegCreateKeyPath(RegRoot::LocalMachine, key));
  EXPECT_TRUE(RegWriteDword(key, "Value", 3));
  std::uint32_t value = 0;
  EXPECT_TRUE(RegReadDword(key, "Value", &value));
  EXPECT_EQ(value, 3u);
}

TEST_F(ProductEnvironmentTest, ReadProductFileReadsTheStart) {
  writeFile(machine.scratch() / "data.bin", "0123456789");
  char buffer[4] = {};
  // Exactly the first four bytes are read, with no terminator added.
  EXPECT_TRUE(ReadProductFile("data.bin", (machine.scratch().string() + "/").c_str(), buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_FALSE(ReadProductFile("absent.bin", machine.scratch().c_str(), buffer, 4));
}

TEST(CommandLineTest, SplitsLikeWindows) {
  // Quotes group text with spaces, runs of spaces separate, a quoted empty string gives one empty
  // argument and only spaces give none.
  EXPECT_EQ(SplitCommandLine("/a  \"b c\" d"), (std::vector<std::string>{"/a", "b c", "d"}));
  EXPECT_EQ(SplitCommandLine("\"\""), (std::vector<std::string>{""}));
  EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST(TrailingSeparatorTest, AddsOnlyWhenNeeded) {
  char path[8] = "/a/b";
  // The separator is added only when the path does not already end with one.
  EXPECT_TRUE(EnsureTrailingBackslash(path, sizeof path));
  EXPECT_STREQ(path, "/a/b/");
  EXPECT_TRUE(EnsureTrailingBackslash(path, sizeof path));
  EXPECT_STREQ(path, "/a/b/");
  char full[5] = "abcd";
  // "abcd" fills all five bytes, so there is no room for the separator and the call fails.
  EXPECT_FALSE(EnsureTrailingBackslash(full, sizeof full));
  // The std::string overload turns an empty path into "/".
  EXPECT_EQ(EnsureTrailingBackslash(std::string()), "/");
}

class IniTest : public TempMachineTest {
 protected:
  std::string file() const { return (machine.scratch() / "Zirconal.ini").string(); }
  void SetUp() override {
    // Marker and MarkerLower hold the same text in two letter cases; reading either counts as a
    // missing key.
    writeFile(file(),
              "[S]\nEmpty=\nMarker=EstoEsUnError007\nMarkerLower=estoesunerror007\nText=hello\n"
              "Digits=0042\nLetter=12a4\nBlank=1 2\nSign=-5\nHuge=4294967296\nLong=abcdefghijklmnopqrstuvwxyz\n");
  }
};

TEST_F(IniTest, MissingKeysAreToldFromEmptyValues) {
  struct Case {
    const char* key;
    std::size_t size;
    bool ok;
    const char* text;
  } cases[] = {
      {"Text", 260, true, "hello"},
      {"Empty", 260, true, ""},
      {"Missing", 260, false, ""},
      {"Marker", 260, false, ""},
      {"MarkerLower", 260, false, ""},
      {"Long", 260, true, "abcdefghijklmnopqrstuvwxyz"},
      {"Long", 20, true, "abcdefghijklmnopqrs"},  // cut to the buffer
      // Buffers of 16 bytes or fewer cannot hold the marker: an empty value reads as missing.
      {"Text", 16, true, "hello"},
      {"Empty", 16, false, ""},
      {"Missing", 16, false, ""},
      {"Long", 8, true, "abcdefg"},
  };
  for (const Case& c : cases) {
    std::vector<char> out(c.size, 'z');
    EXPECT_EQ(IniReadString(file().c_str(), "S", c.key, out.data(), out.size()), c.ok) << c.key << " " << c.size;
    EXPECT_STREQ(out.data(), c.text) << c.key << " " << c.size;
  }
}

TEST_F(IniTest, NumbersAreDigitsOnly) {
  struct Case {
    const char* key;
    bool ok;
    std::uint32_t value;
  } cases[] = {{"Digits", true, 42}, {"Empty", true, 0},    {"Letter", false, 0}, {"Blank", false, 0},
               {"Sign", false, 0},   {"Missing", false, 0}, {"Huge", true, 0}};
  for (const Case& c : cases) {
    // The 77 preset shows a failed read still writes 0, and an empty value reads as 0 with
    // success.
    std::uint32_t value = 77;
    EXPECT_EQ(IniReadNumber(file().c_str(), "S", c.key, &value), c.ok) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}

TEST_F(IniTest, WritesNumbersAndRefusesMissingArguments) {
  // The largest 32-bit value round-trips through write and read.
  EXPECT_TRUE(IniWriteNumber(file().c_str(), "T", "N", 4294967295u));
  std::uint32_t value = 0;
  EXPECT_TRUE(IniReadNumber(file().c_str(), "T", "N", &value));
  EXPECT_EQ(value, 4294967295u);
  // A null key, value or file path makes the write fail.
  EXPECT_FALSE(IniWriteString(file().c_str(), "T", nullptr, "x"));
  EXPECT_FALSE(IniWriteString(file().c_str(), "T", "K", nullptr));
  EXPECT_FALSE(IniWriteString(nullptr, "T", "K", "x"));
  EXPECT_TRUE(IniWriteString(file().c_str(), "T", "K", "x"));
}

}  // namespace
