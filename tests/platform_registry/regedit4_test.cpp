// REGEDIT4 text: what the parser makes of each kind of line, malformed files refused whole
// with the line at fault, and export followed by import giving back the same registry.
#include "platform/regedit4.h"
#include "platform/registry.h"

#include "temp_machine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Parses text that must be valid and returns the changes. On failure, the line number and message
// are printed so the bad line shows in the log.
std::vector<RegChange> parseOk(std::string_view text) {
  std::vector<RegChange> changes;
  Regedit4Error error;
  EXPECT_EQ(parseRegedit4(text, changes, error), kSuccess) << "line " << error.line << ": " << error.message;
  return changes;
}

TEST(Regedit4Parse, EveryKindOfLine) {
  // The input opens with a UTF-8 byte order mark and mixes CRLF and LF line ends. The comment,
  // blank lines and header produce no change. The Blob line continues onto the next line after a
  // trailing backslash.
  const std::vector<RegChange> changes = parseOk(
      "\xEF\xBB\xBFREGEDIT4\r\n"
      "\r\n"
      "; a comment\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base]\r\n"
      "\"Instalador\"=\"C:\\\\Program Files\\\\Orvan \\\"AV\\\"\"\r\n"
      "@=\"default\"\r\n"
      "\"Language\"=dword:0000000A\r\n"
      "\"Short\"=dword:1f\r\n"
      "\"Blob\"=hex:00,01,\\\r\n"
      "  ff,80\r\n"
      "\"Expand\"=hex(2):25,00\r\n"
      "\"Empty\"=hex:\r\n"
      "\"Gone\"=-\r\n"
      "  [hkcu\\Software\\Other]  \n"
      "[-HKCR\\.sig]\n");
  // There are 11 changes: the two key lines, the nine value lines and the key deletion. The
  // continuation line belongs to Blob.
  ASSERT_EQ(changes.size(), 11u);
  EXPECT_EQ(changes[0].kind, RegChange::Kind::CreateKey);
  EXPECT_EQ(changes[0].root, RegRoot::LocalMachine);
  EXPECT_EQ(changes[0].path, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base");
  const RegValue& instalador = changes[1].value;
  EXPECT_EQ(changes[1].kind, RegChange::Kind::SetValue);
  EXPECT_EQ(changes[1].path, changes[0].path);
  EXPECT_EQ(instalador.name, "Instalador");
  EXPECT_EQ(instalador.type, RegType::String);
  EXPECT_EQ(std::string(instalador.data.begin(), instalador.data.end()),
            std::string("C:\\Program Files\\Orvan \"AV\"\0", 28));
  // @ names the default value, whose name is empty.
  EXPECT_EQ(changes[2].value.name, "");
  // DWORDs are stored as four little-endian bytes. dword:1f shows that fewer than eight digits are
  // accepted.
  EXPECT_THAT(changes[3].value.data, ElementsAre(0x0A, 0, 0, 0));
  EXPECT_EQ(changes[3].value.type, RegType::Dword);
  EXPECT_THAT(changes[4].value.data, ElementsAre(0x1F, 0, 0, 0));
  EXPECT_EQ(changes[5].value.type, RegType::Binary);
  // The trailing backslash joins "ff,80" onto "00,01,", giving four bytes.
  EXPECT_THAT(changes[5].value.data, ElementsAre(0, 1, 0xFF, 0x80));
  EXPECT_EQ(changes[6].value.type, RegType::ExpandString);
  // hex(2) selects the expand-string type; the bytes stay as written.
  EXPECT_THAT(changes[6].value.data, ElementsAre(0x25, 0));
  // "hex:" with no bytes gives an empty value.
  EXPECT_TRUE(changes[7].value.data.empty());
  // "=-" deletes the value instead of setting it.
  EXPECT_EQ(changes[8].kind, RegChange::Kind::DeleteValue);
  EXPECT_EQ(changes[8].value.name, "Gone");
  // Spaces around the bracketed line are trimmed, and the short lower-case root name is accepted.
  EXPECT_EQ(changes[9].root, RegRoot::CurrentUser);
  EXPECT_EQ(changes[9].path, "Software\\Other");
  // A leading "-" inside the brackets deletes the key.
  EXPECT_EQ(changes[10].kind, RegChange::Kind::DeleteKey);
  EXPECT_EQ(changes[10].root, RegRoot::ClassesRoot);
  EXPECT_EQ(changes[10].path, ".sig");
}

TEST(Regedit4Parse, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    std::size_t line;
    const char* message;
  };
  const Case cases[] = {
      {"", 1, "REGEDIT4"},
      {"Windows Registry Editor Version 5.00\r\n", 1, "REGEDIT4"},
      {"REGEDIT4\n\"a\"=\"b\"\n", 2, "before any [key]"},
      {"REGEDIT4\n[HKLM\\A\n", 2, "does not end with ]"},
      {"REGEDIT4\n[HKEY_USERS\\A]\n", 2, "unknown root"},
      {"REGEDIT4\n[-HKLM]\n", 2, "root key cannot be deleted"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=\"unterminated\n", 3, "closing quote"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=\"C:\\Windows\"\n", 3, "escape"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=\"b\" trailing\n", 3, "after the closing quote"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"\"b\"\n", 3, "= is missing"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=dword:123456789\n", 3, "dword"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=dword:-1\n", 3, "dword"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=dword:\n", 3, "dword"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=hex:0g\n", 3, "hex byte"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=hex:100\n", 3, "hex byte"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=hex:01,,02\n", 3, "hex byte"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=hex(zz):01\n", 3, "type number"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=hex:01,\\\n  02,\\\n  zz\n\"b\"=\"c\"\n", 3, "hex byte"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=hex:01,\\\n", 3, "past the end"},
      {"REGEDIT4\n[HKLM\\A]\n\"a\"=string\n", 3, "unknown value data"},
      {"REGEDIT4\n[HKLM\\A]\nplain words\n", 3, "unexpected text"},
      {"REGEDIT4\n[-HKLM\\A]\n\"a\"=\"b\"\n", 3, "being deleted"},
  };
  for (const Case& c : cases) {
    std::vector<RegChange> changes;
    Regedit4Error error;
    EXPECT_EQ(parseRegedit4(c.text, changes, error), kInvalidData) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_THAT(error.message, HasSubstr(c.message)) << c.text;
    // A refused file yields no changes at all, not even the ones parsed before the bad line.
    EXPECT_TRUE(changes.empty());
  }
}

TEST(Regedit4Parse, OversizedInputIsRefused) {
  const std::string longName(kMaxKeyNameLength + 1, 'k');
  std::string key = "REGEDIT4\n[HKLM\\" + longName + "]\n";
  std::vector<RegChange> changes;
  Regedit4Error error;
  EXPECT_EQ(parseRegedit4(key, changes, error), kInvalidData);
  EXPECT_EQ(error.line, 2u);

  std::string value = "REGEDIT4\n[HKLM\\A]\n\"a\"=hex:";
  // kMaxValueSize + 1 zero bytes, one past the value limit.
  for (std::size_t i = 0; i <= kMaxValueSize; ++i) value += "00,";
  EXPECT_EQ(parseRegedit4(value, changes, error), kInvalidData);
  EXPECT_THAT(error.message, HasSubstr("larger than the limit"));

  // One byte over the whole-text limit; only the result is checked, not the message.
  std::string huge(kMaxRegedit4Size + 1, ';');
  EXPECT_EQ(parseRegedit4(huge, changes, error), kInvalidData);

  // The header line plus kMaxRegedit4Lines newlines gives more lines than the limit allows.
  std::string manyLines = "REGEDIT4\n" + std::string(kMaxRegedit4Lines, '\n');
  EXPECT_EQ(parseRegedit4(manyLines, changes, error), kInvalidData);
  EXPECT_THAT(error.message, HasSubstr("more lines"));
}

using Regedit4Import = TempMachineTest;

TEST_F(Regedit4Import, AMalformedFileChangesNothing) {
  RegKey key;
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Existing", key), kSuccess);
  ASSERT_EQ(key.writeDword("kept", 1), kSuccess);
  const char* text =
      "REGEDIT4\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\New]\n"
      "\"a\"=\"b\"\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Existing]\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\New]\n"
      "\"c\"=dword:00000001\n"
      "\"broken\"=hex:zz\n";
  Regedit4Error error;
  EXPECT_EQ(importRegedit4(text, error), kInvalidData);
  EXPECT_EQ(error.line, 8u);
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\New"));
  EXPECT_FALSE(regKeyExists(RegRoot::CurrentUser, "SOFTWARE\\New"));
  std::uint32_t number = 0;
  EXPECT_EQ(key.readDword("kept", number), kSuccess);
}

TEST_F(Regedit4Import, AppliesDeletesAndValues) {
  RegKey key;
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Old\\Deep", key), kSuccess);
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Keep", key), kSuccess);
  ASSERT_EQ(key.writeDword("remove me", 1), kSuccess);
  Regedit4Error error;
  // Deleting a key that does not exist, or a value that does not exist, is not an error.
  ASSERT_EQ(importRegedit4("REGEDIT4\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n[-HKLM\\SOFTWARE\\Never There]\n"
                           "[HKLM\\SOFTWARE\\Keep]\n\"remove me\"=-\n\"not there\"=-\n@=\"d\"\n",
                           error),
            kSuccess)
      << error.message;
  // Old is gone together with its sub-key Deep.
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Old"));
  std::vector<RegValue> values;
  ASSERT_EQ(key.values(values), kSuccess);
  // Only the default value is left: "remove me" was deleted, "not there" was skipped, and @ was
  // added.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, "");
}

// The values export has to take care over: text that a quoted string cannot carry as it is,
// long data wrapped over lines, other types, names with quotes and brackets.
TEST_F(Regedit4Import, ExportThenImportGivesBackTheSameRegistry) {
  RegKey key;
  // The key name holds quotes and brackets, which the key line must carry as they are.
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Trip \"quoted\" [x]", key), kSuccess);
  ASSERT_EQ(key.writeString("", "default"), kSuccess);
  ASSERT_EQ(key.writeString("path \"name\"", "C:\\dir\\\"q\"\\"), kSuccess);
  ASSERT_EQ(key.writeString("empty", ""), kSuccess);
  // String data without a NUL, with an inner NUL, or with no bytes at all is stored as given.
  // Export must write each so that it reads back as the same bytes.
  ASSERT_EQ(key.writeValue({"no nul", RegType::String, {'a', 'b'}}), kSuccess);
  ASSERT_EQ(key.writeValue({"inner nul", RegType::String, {'a', 0, 'b', 0}}), kSuccess);
  ASSERT_EQ(key.writeValue({"zero bytes", RegType::String, {}}), kSuccess);
  ASSERT_EQ(key.writeString("line break", "one\r\ntwo"), kSuccess);
  ASSERT_EQ(key.writeDword("number", 0xDEADBEEF), kSuccess);
  // A DWORD of two bytes, not four.
  ASSERT_EQ(key.writeValue({"odd dword", RegType::Dword, {1, 2}}), kSuccess);
  std::vector<std::uint8_t> big(1000);
  // i * 7 keeps only its low byte, so the 1000 bytes run 0, 7, 14, and so on, wrapping at 256.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_EQ(key.writeBinary("big", big.data(), big.size()), kSuccess);
  ASSERT_EQ(key.writeValue({"multi", RegType::MultiString, {'a', 0, 'b', 0, 0}}), kSuccess);
  // A type number outside the named types.
  ASSERT_EQ(key.writeValue({"strange", static_cast<RegType>(0xABCDEF01), {1, 2, 3}}), kSuccess);
  RegKey child;
  // The sub-key name ends in "]", the character that closes a key line.
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Trip \"quoted\" [x]\\Child]", child), kSuccess);
  ASSERT_EQ(child.writeDword("c", 3), kSuccess);
  ASSERT_EQ(RegKey::create(RegRoot::LocalMachine, "SOFTWARE\\Trip \"quoted\" [x]\\Empty Child", child), kSuccess);

  std::string first;
  // The path is given in another case. The second export below uses the stored case and must equal
  // this one, so output uses the stored spelling.
  ASSERT_EQ(exportRegedit4(RegRoot::LocalMachine, "software\\trip \"quoted\" [x]", first), kSuccess);
  // 0xDEADBEEF is written as eight lower-case hex digits.
  EXPECT_THAT(first, HasSubstr("\"number\"=dword:deadbeef\r\n"));
  EXPECT_THAT(first, HasSubstr("@=\"default\"\r\n"));
  // In names and data, every backslash and quote gains a backslash in front.
  EXPECT_THAT(first, HasSubstr("\"path \\\"name\\\"\"=\"C:\\\\dir\\\\\\\"q\\\"\\\\\"\r\n"));
  // No CRLF-ended line is longer than 80 characters, so the 1000-byte blob must be split over
  // continuation lines.
  for (std::size_t start = 0, end; (end = first.find("\r\n", start)) != std::string::npos; start = end + 2)
    EXPECT_LE(end - start, 80u) << "lines are wrapped";

  // The key is deleted first, so the second export can only reflect what the import wrote.
  ASSERT_EQ(regDeleteKey(RegRoot::LocalMachine, "SOFTWARE\\Trip \"quoted\" [x]"), kSuccess);
  Regedit4Error error;
  ASSERT_EQ(importRegedit4(first, error), kSuccess) << error.line << ": " << error.message;
  std::string second;
  ASSERT_EQ(exportRegedit4(RegRoot::LocalMachine, "SOFTWARE\\Trip \"quoted\" [x]", second), kSuccess);
  // A byte-identical second export checks every key, value, type and spelling at once.
  EXPECT_EQ(second, first);

  RegKey back;
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Trip \"quoted\" [x]", RegAccess::Read, back), kSuccess);
  RegValue value;
  ASSERT_EQ(back.readValue("big", value), kSuccess);
  EXPECT_EQ(value.data, big);
  ASSERT_EQ(back.readValue("inner nul", value), kSuccess);
  EXPECT_THAT(value.data, ElementsAre('a', 0, 'b', 0));
  ASSERT_EQ(back.readValue("strange", value), kSuccess);
  EXPECT_EQ(static_cast<std::uint32_t>(value.type), 0xABCDEF01u);
  std::string text;
  ASSERT_EQ(back.readString("line break", text), kSuccess);
  EXPECT_EQ(text, "one\r\ntwo");
}

TEST_F(Regedit4Import, ExportOfMissingKeyOrUnwritableNameFails) {
  std::string text;
  // Exporting a key that does not exist gives kFileNotFound.
  EXPECT_EQ(exportRegedit4(RegRoot::CurrentUser, "SOFTWARE\\Missing", text), kFileNotFound);
  RegKey key;
  ASSERT_EQ(RegKey::create(RegRoot::CurrentUser, "SOFTWARE\\Names", key), kSuccess);
  // A value name with a newline cannot be written as one line of REGEDIT4 text.
  ASSERT_EQ(key.writeDword("two\nlines", 1), kSuccess);
  // Export fails with kInvalidData and leaves the output empty, not partly filled.
  EXPECT_EQ(exportRegedit4(RegRoot::CurrentUser, "SOFTWARE\\Names", text), kInvalidData);
  EXPECT_TRUE(text.empty());
}

}  // namespace
