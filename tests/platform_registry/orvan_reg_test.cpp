// The orvan-reg program, run as a child process on a machine whose root path holds a blank.
#include "platform/registry.h"

#include "child_process.h"
#include "other_user.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace platform;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Fixture that runs the built program as a child process in the machine's scratch folder. Its
// helpers check the exit contract each command keeps: exit code 0 with empty stderr on success,
// and exit code 1 with an "ERROR: " line when a command is refused.
class OrvanReg : public TempMachineTest {
 protected:
  // Every helper goes through here, so each command runs in a fresh process. Nothing carries over
  // between calls except what the program wrote to the machine's hive files.
  ProgramResult run(const std::vector<std::string>& args) {
    return runProgram(productDir() / "orvan-reg", args, machine.scratch());
  }
  // Runs a command that must succeed.
  std::string ok(const std::vector<std::string>& args) {
    ProgramResult result = run(args);
    // Streaming err into the failure shows the program's own message in the test log.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return result.out;
  }
  // Runs a command that must fail with an ERROR line.
  std::string refused(const std::vector<std::string>& args) {
    ProgramResult result = run(args);
    // On a wrong exit code the output is printed, which shows what a command that unexpectedly
    // succeeded wrote.
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_THAT(result.err, StartsWith("ERROR: "));
    return result.err;
  }
};

// Two components of this path hold blanks, so the add and query commands below would break if any
// layer split arguments on spaces.
constexpr const char* kKey = "HKLM\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

TEST_F(OrvanReg, AddThenQueryShowsValuesLikeReg) {
  // Precondition of the whole file: the temporary machine root holds a space, so hive paths with
  // blanks are exercised. If it ever did not, the test stops here instead of passing without
  // testing that.
  ASSERT_THAT(machine.root().string(), HasSubstr(" "));
  EXPECT_EQ(ok({"add", kKey, "/v", "Instalador", "/d", "C:\\Program Files\\Orvan\\"}),
            "The operation completed successfully.\n");
  // "0x1A" is read as hex, giving 26, which query prints back in lower case as 0x1a.
  ok({"add", kKey, "/v", "Language", "/t", "REG_DWORD", "/d", "0x1A"});
  // The command, switches and type name differ in case from the line above and are still accepted.
  // 4294967295 is the largest DWORD and comes back as 0xffffffff.
  ok({"ADD", kKey, "/V", "Decimal", "/T", "reg_dword", "/D", "4294967295"});
  // Mixed-case hex digits are accepted; the four bytes are printed back in upper case as 00FF10AB.
  ok({"add", kKey, "/v", "Blob", "/t", "REG_BINARY", "/d", "00ff10Ab"});
  ok({"add", kKey, "/ve", "/d", "default text"});
  ok({"add", kKey, "/v", "Path", "/t", "REG_EXPAND_SZ", "/d", "%SystemRoot%"});
  // "a\\0b" is the literal text a\0b, and query shows the same text.
  ok({"add", kKey, "/v", "List", "/t", "REG_MULTI_SZ", "/d", "a\\0b"});
  // With no value switches, add only creates the sub-key, which query then lists as its own block
  // with no values.
  ok({"add", std::string(kKey) + "\\Sub"});

  // Expected layout: a blank line, then the full root name and path. Values follow, sorted without
  // regard to case, with (Default) first. Each value line is four spaces, then name, type and data
  // separated by four spaces. A block for each sub-key comes after.
  EXPECT_EQ(ok({"query", kKey}),
            "\n"
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base\n"
            "    (Default)    REG_SZ    default text\n"
            "    Blob    REG_BINARY    00FF10AB\n"
            "    Decimal    REG_DWORD    0xffffffff\n"
            "    Instalador    REG_SZ    C:\\Program Files\\Orvan\\\n"
            "    Language    REG_DWORD    0x1a\n"
            "    List    REG_MULTI_SZ    a\\0b\n"
            "    Path    REG_EXPAND_SZ    %SystemRoot%\n"
            "\n"
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base\\Sub\n"
            "\n");
  // /v matches "language" against the stored "Language" without regard to case, and the output
  // uses the stored spelling.
  EXPECT_EQ(ok({"query", kKey, "/v", "language"}),
            "\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base\n"
            "    Language    REG_DWORD    0x1a\n\n");

  // What the tool wrote is what the API reads.
  RegKey key;
  // Reads through the library rather than the program, which shows both use the same hive.
  ASSERT_EQ(RegKey::open(RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", RegAccess::Read, key),
            kSuccess);
  std::uint32_t number = 0;
  EXPECT_EQ(key.readDword("Language", number), kSuccess);
  // 0x1A, as it was typed on the command line.
  EXPECT_EQ(number, 0x1Au);
  std::string text;
  EXPECT_EQ(key.readString("Instalador", text), kSuccess);
  EXPECT_EQ(text, "C:\\Program Files\\Orvan\\");
}

TEST_F(OrvanReg, QueryRecursiveAndClassesRoot) {
  // Written under HKCR and read back below through HKLM\SOFTWARE\Classes, so the class root lives
  // in the machine key.
  ok({"add", "HKCR\\.sig", "/ve", "/d", "OrvanSignatures"});
  ok({"add", "HKEY_CURRENT_USER\\Software\\A\\B", "/v", "x", "/t", "REG_DWORD", "/d", "2"});
  // ".SIG" finds the key written as ".sig", and the output shows the stored spelling.
  EXPECT_EQ(ok({"query", "HKLM\\SOFTWARE\\Classes\\.SIG"}),
            "\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.sig\n    (Default)    REG_SZ    OrvanSignatures\n\n");
  // /s walks the tree parent first: Software, then A, then B. Keys without values still get a
  // header and a blank line.
  EXPECT_EQ(ok({"query", "hkcu\\software", "/s"}),
            "\n"
            "HKEY_CURRENT_USER\\Software\n\n"
            "HKEY_CURRENT_USER\\Software\\A\n\n"
            "HKEY_CURRENT_USER\\Software\\A\\B\n"
            "    x    REG_DWORD    0x2\n\n");
  // /ve on a key that has no default value prints "(value not set)" instead of failing.
  EXPECT_EQ(ok({"query", "HKCU\\Software\\A", "/ve"}),
            "\nHKEY_CURRENT_USER\\Software\\A\n    (Default)    REG_SZ    (value not set)\n\n");
}

TEST_F(OrvanReg, ExistingValuesAreNotOverwrittenOrDeletedWithoutF) {
  ok({"add", kKey, "/v", "Language", "/t", "REG_DWORD", "/d", "1"});
  // Without /f, re-adding an existing value is refused, even when the name differs only in case.
  // The message points at /f, and the query below shows the value is still 0x1.
  EXPECT_THAT(refused({"add", kKey, "/v", "LANGUAGE", "/t", "REG_DWORD", "/d", "2"}), HasSubstr("/f"));
  EXPECT_THAT(refused({"delete", kKey, "/v", "Language"}), HasSubstr("/f"));
  // Deleting a whole key without /f is refused the same way.
  EXPECT_THAT(refused({"delete", kKey}), HasSubstr("/f"));
  EXPECT_THAT(ok({"query", kKey, "/v", "Language"}), HasSubstr("0x1\n"));

  ok({"add", kKey, "/v", "Language", "/t", "REG_DWORD", "/d", "2", "/f"});
  EXPECT_THAT(ok({"query", kKey, "/v", "Language"}), HasSubstr("0x2\n"));
  // "language" matches "Language", and /f lets the delete go through.
  ok({"delete", kKey, "/v", "language", "/f"});
  // Once the value is deleted, querying it is an error, not an empty listing.
  EXPECT_THAT(refused({"query", kKey, "/v", "Language"}), HasSubstr("unable to find"));
}

TEST_F(OrvanReg, DeleteValuesAndKeys) {
  ok({"add", kKey, "/v", "a", "/d", "1"});
  ok({"add", kKey, "/v", "b", "/d", "2"});
  ok({"add", kKey, "/ve", "/d", "3"});
  ok({"add", std::string(kKey) + "\\Child", "/v", "c", "/d", "4"});
  // /ve removes only the default value; the named values a and b stay.
  ok({"delete", kKey, "/ve", "/f"});
  EXPECT_THAT(ok({"query", kKey}), ::testing::Not(HasSubstr("(Default)")));
  // /va removes every value of the key, but, as the next check shows, keeps its sub-keys.
  ok({"delete", kKey, "/va", "/f"});
  EXPECT_THAT(ok({"query", kKey}), ::testing::Not(HasSubstr("REG_SZ")));
  EXPECT_TRUE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base\\Child"))
      << "/va leaves sub-keys";
  // Deleting the parent takes the whole tree below it.
  ok({"delete", "HKLM\\SOFTWARE\\Orvan Software", "/f"});
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Orvan Software"));
  // A second delete of the same key fails, because it is already gone.
  EXPECT_THAT(refused({"delete", "HKLM\\SOFTWARE\\Orvan Software", "/f"}), HasSubstr("unable to find"));
  // A bare root is refused even with /f.
  EXPECT_THAT(refused({"delete", "HKLM", "/f"}), HasSubstr("root key"));
}

TEST_F(OrvanReg, BadCommandLinesAndData) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each case pairs arguments with text the error must contain. 4296967296 is 2^32, one past the
  // largest DWORD. "abc" is made only of hex digits, so its fault is the odd count of digits.
  const Case cases[] = {
      {{}, "Invalid syntax"},
      {{"frobnicate", kKey}, "Invalid operation"},
      {{"query"}, "Invalid syntax"},
      {{"query", "HKU\\x"}, "Invalid key name"},
      {{"query", kKey, "/v"}, "Invalid syntax"},
      {{"query", kKey, "/v", "a", "/ve"}, "Invalid syntax"},
      {{"add", kKey, "/v", "x", "/t", "REG_DWORD", "/d", "4294967296"}, "REG_DWORD"},
      {{"add", kKey, "/v", "x", "/t", "REG_DWORD", "/d", "-1"}, "REG_DWORD"},
      {{"add", kKey, "/v", "x", "/t", "REG_DWORD", "/d", "0xZZ"}, "REG_DWORD"},
      {{"add", kKey, "/v", "x", "/t", "REG_BINARY", "/d", "abc"}, "hex digits"},
      {{"add", kKey, "/v", "x", "/t", "REG_WHATEVER", "/d", "1"}, "Invalid type"},
      {{"add", kKey, "/d", "1"}, "/v NAME"},
      {{"import", "/nonexistent/file.reg"}, "Cannot open"},
  };
  for (const Case& c : cases) {
    ProgramResult result = run(c.args);
    // PrintToString names the failing case, since all cases share these three lines.
    EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(c.args);
    EXPECT_THAT(result.err, StartsWith("ERROR: ")) << ::testing::PrintToString(c.args);
    EXPECT_THAT(result.err, HasSubstr(c.message)) << ::testing::PrintToString(c.args);
  }
  // None of the refused adds created the key on the way, so arguments and data are checked before
  // anything is written.
  EXPECT_FALSE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Orvan Software"));
  // "/?" is a success path: the usage text goes to stdout with exit code 0.
  EXPECT_THAT(ok({"/?"}), HasSubstr("QUERY KEY"));
}

TEST_F(OrvanReg, ExportAndImportFiles) {
  ok({"add", kKey, "/v", "Instalador", "/d", "C:\\Orvan"});
  ok({"add", std::string(kKey) + "\\Updates", "/v", "Last", "/t", "REG_BINARY", "/d", "0102"});
  // The file name holds a blank, like the machine root.
  const std::string file = (machine.scratch() / "saved key.reg").string();
  // Exports the parent key, so the file also carries the Orvan Antivirus Base and Updates
  // sub-keys.
  ok({"export", "HKLM\\SOFTWARE\\Orvan Software", file});
  // Opened in binary mode so the CRLF line ends are seen as written.
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The exported file has a REGEDIT4 header, CRLF line ends, and starts with the named key.
  EXPECT_THAT(text, StartsWith("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvan Software]\r\n"));
  // Backslashes in string data are doubled in the file.
  EXPECT_THAT(text, HasSubstr("\"Instalador\"=\"C:\\\\Orvan\"\r\n"));

  // An existing target file is refused unless /y is given.
  EXPECT_THAT(refused({"export", "HKLM\\SOFTWARE\\Orvan Software", file}), HasSubstr("exists"));
  ok({"export", "HKLM\\SOFTWARE\\Orvan Software", file, "/y"});

  // Everything is deleted first, so the query after the import can only see what came from the
  // file.
  ok({"delete", "HKLM\\SOFTWARE\\Orvan Software", "/f"});
  ok({"import", file});
  EXPECT_THAT(ok({"query", std::string(kKey) + "\\Updates", "/v", "Last"}), HasSubstr("REG_BINARY    0102\n"));

  const std::string bad = (machine.scratch() / "bad file.reg").string();
  // The fifth line holds a dword that is not hex. The file uses plain \n line ends, which import
  // accepts.
  std::ofstream(bad) << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Fresh]\n\"ok\"=\"yes\"\n\"bad\"=dword:xyz\n";
  // The error names the line at fault.
  EXPECT_THAT(refused({"import", bad}), HasSubstr("line 5"));
  EXPECT_FALSE(regKeyExists(RegRoot::CurrentUser, "Software\\Fresh"));
}

TEST_F(OrvanReg, ImportWithKeepAddsOnlyMissingValues) {
  // This existing value 0 must survive the /keep import.
  ok({"add", kKey, "/v", "Language", "/t", "REG_DWORD", "/d", "0"});
  const std::string file = (machine.scratch() / "installer values.reg").string();
  std::ofstream(file) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base]\n"
                         "\"Language\"=dword:00000001\n\"LabRelay\"=\"smtp.example\"\n\n"
                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base\\Updates]\n";
  // /keep adds the missing LabRelay value and the Updates key, but leaves Language at 0.
  ok({"import", file, "/keep"});
  EXPECT_THAT(ok({"query", kKey, "/v", "Language"}), HasSubstr("REG_DWORD    0x0\n"));
  EXPECT_THAT(ok({"query", kKey, "/v", "LabRelay"}), HasSubstr("REG_SZ    smtp.example\n"));
  EXPECT_TRUE(regKeyExists(RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base\\Updates"));
  // Without it the file's values win, as with reg.exe.
  ok({"import", file});
  EXPECT_THAT(ok({"query", kKey, "/v", "Language"}), HasSubstr("REG_DWORD    0x1\n"));
  // A repeated switch is refused.
  refused({"import", file, "/keep", "/keep"});
}

TEST_F(OrvanReg, ReadOnlyMachineIsAccessDenied) {
  ok({"add", kKey, "/v", "a", "/d", "1"});
  // Drops write permission from the machine folder, so the hive there can be read but not written.
  std::filesystem::permissions(machine.root() / "machine",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THAT(refused({"add", kKey, "/v", "a", "/d", "2", "/f"}), HasSubstr("Access is denied"));
  EXPECT_THAT(refused({"delete", kKey, "/v", "a", "/f"}), HasSubstr("Access is denied"));
  // Reads still work and show the value unchanged by the refused commands.
  EXPECT_THAT(ok({"query", kKey}), HasSubstr("    a    REG_SZ    1\n"));
  // Restores write permission; entries cannot be removed from a directory without it. The checks
  // above are EXPECT_*, not ASSERT_*, so this line is always reached.
  std::filesystem::permissions(machine.root() / "machine", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

}  // namespace

namespace {

// Reads a whole file byte for byte. A missing file gives an empty string, because a stream that
// failed to open reads as already at its end.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(OrvanReg, ExportNeverWritesThroughPlantedLinks) {
  ok({"add", kKey, "/v", "Language", "/t", "REG_DWORD", "/d", "1"});
  // Another user planted links at the export's name and at the names the tool used to write
  // its partial file under; each points at a file only root may write.
  const std::filesystem::path victim = machine.scratch() / "root only";
  std::ofstream(victim) << "precious";
  // 0600 grants read and write to the owner only.
  std::filesystem::permissions(victim, std::filesystem::perms(0600));
  const std::filesystem::path file = machine.scratch() / "shared.reg";
  std::filesystem::create_symlink(victim, file.string() + ".orvan-reg-partial");
  std::filesystem::create_symlink(victim, file);
  // /y allows replacing the existing target, which is the link.
  ok({"export", "HKLM\\SOFTWARE\\Orvan Software", file.string(), "/y"});
  // The linked file is unchanged, so the program followed neither link.
  EXPECT_EQ(fileText(victim), "precious");
  // The target is now a plain file that replaced the link, not a file written through it.
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  // Language 1 is written as eight hex digits, dword:00000001.
  EXPECT_THAT(fileText(file), HasSubstr("\"Language\"=dword:00000001"));
}

// A writer killed at any write of an import leaves a hive that every user still reads, with
// the batch either whole or absent, and that the next writer uses.
TEST_F(OrvanReg, AKilledImportLocksNobodyOut) {
  // Reading the hive as another user below needs root.
  if (!canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
  // strace is what injects the kill into the import.
  if (!std::filesystem::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  machine.installSharedFolders();
  // The key exists with a gen0 value before any import is killed.
  ok({"add", "HKLM\\SOFTWARE\\Killed", "/v", "v0", "/d", "gen0"});
  const std::filesystem::path batch = machine.scratch() / "batch.reg";
  int killed = 0;
  // For each system call the writer may use, the import is killed at the 1st, 2nd and later such
  // call, until a run finishes without being killed.
  for (const char* call : {"pwrite64", "fdatasync", "fsync", "ftruncate", "rename"}) {
    for (int when = 1; when < 80; ++when) {
      SCOPED_TRACE(std::string(call) + " #" + std::to_string(when));
      // A tag unique to this run, such as "gen3fsync" for the third fsync, so the read-back can
      // tell which batch each value came from.
      const std::string generation = "gen" + std::to_string(when) + call;
      {
        std::ofstream out(batch);
        out << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Killed]\n";
        // Each of the 40 values is the tag followed by 300 'x'. No tag contains an 'x', so the
        // parser below can cut the tag off at the first 'x'.
        for (int i = 0; i < 40; ++i) out << "\"v" << i << "\"=\"" << generation << std::string(300, 'x') << "\"\n";
      }
      // -f follows child processes, -o /dev/null discards the trace, and inject with when=N sends
      // SIGKILL at the Nth matching call.
      const ProgramResult traced =
          runProgram("/usr/bin/strace",
                     {"-f", "-o", "/dev/null", "-e", "trace=" + std::string(call), "-e",
                      "inject=" + std::string(call) + ":signal=KILL:when=" + std::to_string(when),
                      (productDir() / "orvan-reg").string(), "import", batch.string()},
                     machine.scratch());
      // A nonzero exit means the injected kill landed. Zero means the import finished before
      // reaching its Nth such call.
      const bool wasKilled = traced.exitCode != 0;
      killed += wasKilled ? 1 : 0;

      // Another user reads the machine hive: every value of the key from one batch.
      std::string shown;
      // The read as another user must succeed, so a killed writer may leave nothing behind that
      // blocks or hides the hive from other users.
      ASSERT_EQ(runProgramAsUser(kOtherUser, {(productDir() / "orvan-reg").string(), "query", "HKLM\\SOFTWARE\\Killed"},
                                 &shown),
                0)
          << shown;
      std::set<std::string> generations;
      // "REG_SZ    " is 10 characters. The text from there up to the first 'x' is the tag of each
      // value. Since a batch is applied whole or not at all, exactly one tag may appear: the
      // previous run's or this one's.
      for (std::size_t at = shown.find("REG_SZ    "); at != std::string::npos; at = shown.find("REG_SZ    ", at + 1))
        generations.insert(shown.substr(at + 10, shown.find('x', at) - at - 10));
      EXPECT_EQ(generations.size(), 1u) << shown;
      // The next writer works, as an administrator would run it.
      ok({"add", "HKLM\\SOFTWARE\\Killed", "/v", "after", "/d", "next", "/f"});
      ok({"delete", "HKLM\\SOFTWARE\\Killed", "/v", "after", "/f"});
      if (!wasKilled) break;  // the import ran past its last such call
    }
  }
  // More than three runs must have been killed in all, which shows the injection really hit the
  // import.
  EXPECT_GT(killed, 3);
}

}  // namespace
