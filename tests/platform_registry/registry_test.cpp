// The registry API on a fresh machine: keys, values and their types, names without regard to
// case, paths, limits, deleted keys.
#include "platform/registry.h"
#include "platform/machine.h"

#include "temp_machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// The same path is used under either root, which lets the root-separation test tell the two hives
// apart.
constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

// Uses EXPECT rather than ASSERT because ASSERT_* cannot be used in a function that returns a
// value. A failed create is recorded and the test goes on.
RegKey createKey(RegRoot root, std::string_view path) {
  RegKey key;
  EXPECT_EQ(RegKey::create(root, path, key), kSuccess) << path;
  return key;
}

// Value names in the order values() returns them, which the tests below show is sorted without
// regard to case.
std::vector<std::string> valueNames(const RegKey& key) {
  std::vector<RegValue> values;
  EXPECT_EQ(key.values(values), kSuccess);
  std::vector<std::string> names;
  for (const RegValue& value : values) names.push_back(value.name);
  return names;
}

using Registry = TempMachineTest;

TEST_F(Registry, WrittenValuesReadBackWithTheirTypes) {
  RegKey key = createKey(RegRoot::LocalMachine, kProductKey);
  ASSERT_EQ(key.writeString("Instalador", "C:\\Program Files\\Orvan"), kSuccess);
  ASSERT_EQ(key.writeDword("Language", 0xA1B2C3D4), kSuccess);
  const std::uint8_t bytes[] = {0, 1, 0xFF, 0x80};
  ASSERT_EQ(key.writeBinary("Blob", bytes, sizeof bytes), kSuccess);
  // A null pointer with length zero is accepted and stores an empty value.
  ASSERT_EQ(key.writeBinary("Empty", nullptr, 0), kSuccess);
  ASSERT_EQ(key.writeValue({"Multi", RegType::MultiString, {'a', 0, 'b', 0, 0}}), kSuccess);
  // A type number outside the named types is stored and read back as it is.
  ASSERT_EQ(key.writeValue({"Odd", static_cast<RegType>(0x12345678), {9}}), kSuccess);

  // A fresh handle, so nothing comes from the writer's memory.
  RegKey reader;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, kProductKey, RegAccess::Read, reader), kSuccess);
  std::string text;
  EXPECT_EQ(reader.readString("Instalador", text), kSuccess);
  EXPECT_EQ(text, "C:\\Program Files\\Orvan");
  std::uint32_t number = 0;
  EXPECT_EQ(reader.readDword("Language", number), kSuccess);
  EXPECT_EQ(number, 0xA1B2C3D4u);
  std::vector<std::uint8_t> data;
  EXPECT_EQ(reader.readBinary("Blob", data), kSuccess);
  EXPECT_THAT(data, ElementsAre(0, 1, 0xFF, 0x80));
  EXPECT_EQ(reader.readBinary("Empty", data), kSuccess);
  EXPECT_TRUE(data.empty());

  RegValue value;
  EXPECT_EQ(reader.readValue("Instalador", value), kSuccess);
  EXPECT_EQ(value.type, RegType::String);
  EXPECT_EQ(value.data.back(), 0) << "REG_SZ is stored with its terminating NUL";
  // The 22-character path plus its NUL gives 23 bytes.
  EXPECT_EQ(value.data.size(), std::string("C:\\Program Files\\Orvan").size() + 1);
  EXPECT_EQ(reader.readValue("Language", value), kSuccess);
  // 0xA1B2C3D4 is stored little-endian: D4, C3, B2, A1.
  EXPECT_THAT(value.data, ElementsAre(0xD4, 0xC3, 0xB2, 0xA1));
  EXPECT_EQ(reader.readValue("Odd", value), kSuccess);
  EXPECT_EQ(static_cast<std::uint32_t>(value.type), 0x12345678u);
  EXPECT_THAT(value.data, ElementsAre(9));
  EXPECT_EQ(reader.readValue("Multi", value), kSuccess);
  EXPECT_EQ(value.type, RegType::MultiString);
}

TEST_F(Registry, TypedReadsAnswerNotFoundForTheWrongTypeOrSize) {
  RegKey key = createKey(RegRoot::LocalMachine, kProductKey);
  ASSERT_EQ(key.writeDword("Number", 7), kSuccess);
  ASSERT_EQ(key.writeString("Text", "abcdef"), kSuccess);
  ASSERT_EQ(key.writeValue({"Short", RegType::Dword, {1, 2, 3}}), kSuccess);
  ASSERT_EQ(key.writeValue({"Long", RegType::Dword, {1, 2, 3, 4, 5}}), kSuccess);
  ASSERT_EQ(key.writeValue({"Expand", RegType::ExpandString, {'x', 0}}), kSuccess);

  // The outputs start with stale values, so the checks below show that a failed read resets them.
  std::string text = "stale";
  std::uint32_t number = 99;
  // A DWORD read as a string fails and leaves the output as "".
  EXPECT_EQ(key.readString("Number", text), kFileNotFound);
  EXPECT_EQ(text, "");
  // readString does not accept an expand string, only the plain string type.
  EXPECT_EQ(key.readString("Expand", text), kFileNotFound);
  // A failed readDword sets the number to 0.
  EXPECT_EQ(key.readDword("Text", number), kFileNotFound);
  EXPECT_EQ(number, 0u);
  // Only exactly four bytes pass: the 3-byte and 5-byte DWORDs are refused like a missing value.
  EXPECT_EQ(key.readDword("Short", number), kFileNotFound);
  EXPECT_EQ(key.readDword("Long", number), kFileNotFound);
  EXPECT_EQ(key.readDword("Missing", number), kFileNotFound);
  // The last failure is also left in lastError().
  EXPECT_EQ(lastError(), kFileNotFound);

  // "abcdef" and its NUL are 7 bytes: a 7-byte buffer holds it, a 6-byte one does not.
  EXPECT_EQ(key.readString("Text", text, 7), kSuccess);
  EXPECT_EQ(text, "abcdef");
  // The size limit counts the stored NUL, so 6 bytes are too few for "abcdef".
  EXPECT_EQ(key.readString("Text", text, 6), kFileNotFound);
  std::vector<std::uint8_t> data;
  // readBinary applies the same 7-byte bound to the raw data.
  EXPECT_EQ(key.readBinary("Text", data, 6), kFileNotFound);
  EXPECT_EQ(key.readBinary("Text", data, 7), kSuccess);
}

TEST_F(Registry, StringsReadUpToTheirFirstNulAndWithoutOne) {
  RegKey key = createKey(RegRoot::CurrentUser, kProductKey);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    std::string text;
  };
  // Text without a NUL is read whole, and reading stops at the first NUL. Empty data and a lone
  // NUL both read as "".
  const Case cases[] = {
      {"no terminator", {'a', 'b', 'c'}, "abc"},
      {"embedded", {'a', 0, 'b', 0}, "a"},
      {"empty data", {}, ""},
      {"only nul", {0}, ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(key.writeValue({c.name, RegType::String, c.data}), kSuccess);
    std::string text;
    EXPECT_EQ(key.readString(c.name, text), kSuccess) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
  std::string text;
  EXPECT_EQ(key.readString("no terminator", text, 3), kFileNotFound)
      << "the text and the NUL a caller adds need 4 bytes";
}

TEST_F(Registry, KeysAndValuesIgnoreCaseButKeepTheirFirstSpelling) {
  RegKey key = createKey(RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Mixed Case");
  ASSERT_EQ(key.writeDword("ValueName", 1), kSuccess);
  // A name that differs only in case replaces the earlier value but keeps the first spelling,
  // "ValueName".
  ASSERT_EQ(key.writeDword("VALUENAME", 2), kSuccess);

  RegKey other;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "software\\ORVAN software\\mixed CASE", RegAccess::Read, other),
            kSuccess);
  std::uint32_t number = 0;
  EXPECT_EQ(other.readDword("valuename", number), kSuccess);
  EXPECT_EQ(number, 2u);
  // Only one value exists, under its first spelling.
  EXPECT_THAT(valueNames(other), ElementsAre("ValueName"));

  // created starts as true, so false afterwards proves create reported the key as already present.
  bool created = true;
  RegKey again;
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\orvan software\\MIXED CASE", again, &created), kSuccess);
  EXPECT_FALSE(created);
  RegKey parent;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "Software\\Orvan Software", RegAccess::Read, parent), kSuccess);
  std::vector<std::string> names;
  ASSERT_EQ(parent.subKeys(names), kSuccess);
  // The sub-key keeps its first spelling, "Mixed Case", however later paths spell it.
  EXPECT_THAT(names, ElementsAre("Mixed Case"));
}

TEST_F(Registry, EnumerationIsSortedWithoutRegardToCase) {
  RegKey key = createKey(RegRoot::LocalMachine, "SOFTWARE\\Sorted");
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2", "Delta"}) {
    RegKey child;
    ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, std::string("SOFTWARE\\Sorted\\") + name, child), kSuccess);
    ASSERT_EQ(key.writeDword(name, 0), kSuccess);
  }
  std::vector<std::string> names;
  ASSERT_EQ(key.subKeys(names), kSuccess);
  // Sorted as if lower case: alpha, alpha2, beta, delta, gamma, while each name keeps its own
  // spelling. The same order applies to sub-keys and values.
  EXPECT_THAT(names, ElementsAre("Alpha", "ALPHA2", "beta", "Delta", "gamma"));
  EXPECT_THAT(valueNames(key), ElementsAre("Alpha", "ALPHA2", "beta", "Delta", "gamma"));
}

TEST_F(Registry, StrayBackslashesInPathsAreIgnored) {
  RegKey key = createKey(RegRoot::LocalMachine, "SOFTWARE\\A\\B");
  ASSERT_EQ(key.writeDword("v", 5), kSuccess);
  // Leading, trailing and doubled backslashes all collapse to the same key, and path() returns the
  // collapsed form.
  for (const char* path : {"\\SOFTWARE\\A\\B", "SOFTWARE\\A\\B\\", "SOFTWARE\\\\A\\\\\\B", "\\\\SOFTWARE\\A\\B\\\\"}) {
    RegKey other;
    ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, path, RegAccess::Read, other), kSuccess) << path;
    EXPECT_EQ(other.path(), "SOFTWARE\\A\\B") << path;
    std::uint32_t number = 0;
    EXPECT_EQ(other.readDword("v", number), kSuccess) << path;
    EXPECT_EQ(number, 5u);
  }
}

TEST_F(Registry, RootsAreSeparateAndClassesRootIsInTheMachineHive) {
  RegKey machineKey = createKey(RegRoot::LocalMachine, kProductKey);
  RegKey user = createKey(RegRoot::CurrentUser, kProductKey);
  ASSERT_EQ(machineKey.writeDword("Where", 1), kSuccess);
  ASSERT_EQ(user.writeDword("Where", 2), kSuccess);
  std::uint32_t number = 0;
  EXPECT_EQ(machineKey.readDword("Where", number), kSuccess);
  EXPECT_EQ(number, 1u);
  EXPECT_EQ(user.readDword("Where", number), kSuccess);
  EXPECT_EQ(number, 2u);
  // Each root has its own registry.hive file: one in the user folder and one in the machine
  // folder.
  EXPECT_TRUE(std::filesystem::exists(userFolder() / "registry.hive"));
  EXPECT_TRUE(std::filesystem::exists(machineFolder() / "registry.hive"));

  // A ClassesRoot write lands under the machine's Software\Classes. It is found there even with
  // "Software" and ".SIG" in another case.
  RegKey classes = createKey(RegRoot::ClassesRoot, ".sig");
  ASSERT_EQ(classes.writeString("", "OrvanSignatures"), kSuccess);
  RegKey viaMachine;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "Software\\Classes\\.SIG", RegAccess::Read, viaMachine), kSuccess);
  std::string text;
  EXPECT_EQ(viaMachine.readString("", text), kSuccess);
  EXPECT_EQ(text, "OrvanSignatures");
  // Nothing of it appears under the user root.
  EXPECT_FALSE(regKeyExists(RegRoot::CurrentUser, "Software\\Classes\\.sig"));
}

TEST_F(Registry, MissingKeysAndValues) {
  RegKey key;
  EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Nothing", RegAccess::Read, key), kFileNotFound);
  // A failed open leaves the handle closed.
  EXPECT_FALSE(key.isOpen());
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Nothing"));
  // Reading a machine nobody has written creates no hive file.
  EXPECT_FALSE(std::filesystem::exists(machineFolder() / "registry.hive"));
  RegKey root;
  // An empty path opens the root itself, which on a fresh machine has no sub-keys.
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "", RegAccess::Read, root), kSuccess);
  std::vector<std::string> names;
  EXPECT_EQ(root.subKeys(names), kSuccess);
  EXPECT_TRUE(names.empty());

  key = createKey(RegRoot::LocalMachine, "SOFTWARE\\Something");
  // Deleting a value that was never written is an error here, unlike in import.
  EXPECT_EQ(key.deleteValue("never written"), kFileNotFound);
  EXPECT_EQ(regDeleteKey(RegRoot::LocalMachine, "SOFTWARE\\Nothing"), kFileNotFound);
  RegKey closed;
  std::string text;
  // A default RegKey is not open, so reads and writes both give kInvalidHandle.
  EXPECT_EQ(closed.readString("x", text), kInvalidHandle);
  EXPECT_EQ(closed.writeDword("x", 1), kInvalidHandle);
}

TEST_F(Registry, ReadHandlesCannotWrite) {
  createKey(RegRoot::LocalMachine, kProductKey);
  RegKey reader;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, kProductKey, RegAccess::Read, reader), kSuccess);
  // A read handle refuses writes and deletes with kAccessDenied.
  EXPECT_EQ(reader.writeDword("x", 1), kAccessDenied);
  EXPECT_EQ(reader.deleteValue("x"), kAccessDenied);
  RegKey writer;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, kProductKey, RegAccess::Write, writer), kSuccess);
  EXPECT_EQ(writer.writeDword("x", 1), kSuccess);
  // Deleting "X" removes the value written as "x".
  EXPECT_EQ(writer.deleteValue("X"), kSuccess);
}

TEST_F(Registry, DeletingAKeyTakesItsSubKeysAndValuesAndOrphansHandles) {
  RegKey top = createKey(RegRoot::LocalMachine, "SOFTWARE\\Doomed");
  RegKey deep = createKey(RegRoot::LocalMachine, "SOFTWARE\\Doomed\\Child\\Grandchild");
  RegKey sibling = createKey(RegRoot::LocalMachine, "SOFTWARE\\Kept");
  ASSERT_EQ(deep.writeDword("v", 1), kSuccess);
  ASSERT_EQ(sibling.writeDword("v", 2), kSuccess);

  // The path is given in lower case and still matches.
  ASSERT_EQ(regDeleteKey(RegRoot::LocalMachine, "software\\doomed"), kSuccess);
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Doomed\\Child\\Grandchild"));
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Doomed"));

  std::uint32_t number = 0;
  std::vector<std::string> names;
  std::vector<RegValue> values;
  // Handles inside the deleted tree answer kKeyDeleted, even for a value that was never written.
  EXPECT_EQ(deep.readDword("v", number), kKeyDeleted);
  EXPECT_EQ(deep.readDword("other", number), kKeyDeleted);
  EXPECT_EQ(deep.writeDword("v", 3), kKeyDeleted);
  // The handle on the deleted key itself fails the same way for enumeration.
  EXPECT_EQ(top.subKeys(names), kKeyDeleted);
  EXPECT_EQ(top.values(values), kKeyDeleted);
  EXPECT_EQ(lastError(), kKeyDeleted);

  // A new key of the same path is another key: the old handle stays orphaned.
  RegKey reborn = createKey(RegRoot::LocalMachine, "SOFTWARE\\Doomed\\Child\\Grandchild");
  EXPECT_EQ(deep.writeDword("v", 4), kKeyDeleted);
  // The recreated key starts with no values.
  EXPECT_EQ(reborn.readDword("v", number), kFileNotFound) << "values of the deleted key are gone";

  // The sibling outside the deleted tree is untouched.
  EXPECT_EQ(sibling.readDword("v", number), kSuccess);
  EXPECT_EQ(number, 2u);
  // An empty path, a lone backslash (which collapses to empty) and the class root's own path all
  // name a root, which cannot be deleted.
  EXPECT_EQ(regDeleteKey(RegRoot::LocalMachine, ""), kAccessDenied);
  EXPECT_EQ(regDeleteKey(RegRoot::LocalMachine, "\\"), kAccessDenied);
  EXPECT_EQ(regDeleteKey(RegRoot::ClassesRoot, ""), kAccessDenied);
}

TEST_F(Registry, OversizedNamesAndDataAreRefused) {
  const std::string longestName(kMaxKeyNameLength, 'k');
  RegKey key;
  // A name of exactly kMaxKeyNameLength characters is accepted; one more character is refused.
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\" + longestName, key), kSuccess);
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\" + longestName + "k", key), kInvalidParameter);
  EXPECT_EQ(lastError(), kInvalidParameter);
  std::string longPath;
  while (longPath.size() <= kMaxKeyPathLength) longPath += "\\" + std::string(100, 'p');
  // Components of 100 characters are added until the whole path is longer than kMaxKeyPathLength.
  // Both create and open refuse it.
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, longPath, key), kInvalidParameter);
  EXPECT_EQ(RegKey::open(RegRoot::LocalMachine, longPath, RegAccess::Read, key), kInvalidParameter);
  // 19 bytes with an embedded NUL after "nul"; a key name holding a NUL is refused.
  EXPECT_EQ(RegKey::create(RegRoot::LocalMachine, std::string("SOFTWARE\\nul\0inside", 19), key), kInvalidParameter);

  key = createKey(RegRoot::LocalMachine, "SOFTWARE\\Limits");
  std::vector<std::uint8_t> big(kMaxValueSize, 0xAB);
  // Exactly kMaxValueSize bytes fit; one more byte is refused.
  EXPECT_EQ(key.writeBinary("big", big.data(), big.size()), kSuccess);
  big.push_back(0);
  EXPECT_EQ(key.writeBinary("too big", big.data(), big.size()), kInvalidParameter);
  EXPECT_EQ(key.writeString("too big", std::string(kMaxValueSize, 'x')), kInvalidParameter)
      << "the terminating NUL counts";
  EXPECT_EQ(key.writeDword(std::string(kMaxValueNameLength, 'n'), 1), kSuccess);
  // The value-name limit works like the key-name limit: the maximum length fits, and one more
  // character is refused.
  EXPECT_EQ(key.writeDword(std::string(kMaxValueNameLength + 1, 'n'), 1), kInvalidParameter);
  std::uint32_t number = 0;
  // An oversized name is refused on read as well, with kInvalidParameter rather than not found.
  EXPECT_EQ(key.readDword(std::string(kMaxValueNameLength + 1, 'n'), number), kInvalidParameter);
  std::vector<std::uint8_t> data;
  EXPECT_EQ(key.readBinary("big", data), kSuccess);
  EXPECT_EQ(data.size(), kMaxValueSize);
}

TEST_F(Registry, BatchesApplyWholeOrNotAtAll) {
  RegKey key = createKey(RegRoot::LocalMachine, "SOFTWARE\\Batch");
  ASSERT_EQ(key.writeDword("before", 1), kSuccess);
  // The third change has a name one past the limit, so the whole batch must fail.
  std::vector<RegChange> changes(3);
  changes[0] = {
      RegChange::Kind::SetValue, RegRoot::LocalMachine, "SOFTWARE\\Batch\\New", {"a", RegType::Dword, {1, 0, 0, 0}}};
  changes[1] = {RegChange::Kind::DeleteValue, RegRoot::LocalMachine, "SOFTWARE\\Batch", {"before", RegType::None, {}}};
  changes[2] = {RegChange::Kind::SetValue,
                RegRoot::CurrentUser,
                "SOFTWARE\\Batch",
                {std::string(kMaxValueNameLength + 1, 'x'), RegType::Dword, {}}};
  EXPECT_EQ(regApply(changes), kInvalidParameter);
  // Neither of the two valid changes before it was applied.
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Batch\\New"));
  std::uint32_t number = 0;
  EXPECT_EQ(key.readDword("before", number), kSuccess);

  // With a valid name, all three changes apply across both roots.
  changes[2].value.name = "user";
  ASSERT_EQ(regApply(changes), kSuccess);
  EXPECT_EQ(key.readDword("before", number), kFileNotFound);
  EXPECT_TRUE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Batch\\New"));
  EXPECT_TRUE(regKeyExists(RegRoot::CurrentUser, "SOFTWARE\\Batch"));
}

TEST(RegistryRoots, ParseAndNameRoots) {
  EXPECT_EQ(parseRegRoot("HKLM"), RegRoot::LocalMachine);
  EXPECT_EQ(parseRegRoot("hkey_local_machine"), RegRoot::LocalMachine);
  EXPECT_EQ(parseRegRoot("HkCu"), RegRoot::CurrentUser);
  EXPECT_EQ(parseRegRoot("HKEY_CURRENT_USER"), RegRoot::CurrentUser);
  EXPECT_EQ(parseRegRoot("hkcr"), RegRoot::ClassesRoot);
  EXPECT_EQ(parseRegRoot("HKEY_CLASSES_ROOT"), RegRoot::ClassesRoot);
  // HKU is not a supported root.
  EXPECT_EQ(parseRegRoot("HKU"), std::nullopt);
  EXPECT_EQ(parseRegRoot(""), std::nullopt);
  // A trailing backslash makes the text no longer a bare root name.
  EXPECT_EQ(parseRegRoot("HKLM\\"), std::nullopt);
  EXPECT_EQ(regRootName(RegRoot::ClassesRoot), "HKEY_CLASSES_ROOT");
}

}  // namespace
