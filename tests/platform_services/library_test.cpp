/*
 * Tests the library layer: product file names ending in .dll or .exe are mapped to host file names
 * and found without regard to case. It then covers loading those files, resolving names and
 * ordinals, and reporting failures through lastError codes and their texts. The Loaded helper ties
 * each load to a scope, so every test releases what it loaded. Most tests use modules built into
 * the test binary directory.
 */
#include "platform/library.h"
#include "platform/error.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Folder holding the test program and the built test modules, set by the build through
// ORVAN_TEST_BINARY_DIR.
const fs::path kTestDir = ORVAN_TEST_BINARY_DIR;

// Loads a library and releases it at the end of the scope.
class Loaded {
 public:
  // lastError is captured right after loading, before any later call in the test can overwrite it.
  explicit Loaded(std::string_view name, LoadFlags flags = LoadFlags::Standard)
      : module_(loadLibrary(name, flags)), error_(lastError()) {}
  // freeLibrary also runs after a failed load, and then receives a null handle.
  ~Loaded() { freeLibrary(module_); }
  // Copying is deleted so the same handle is never released twice.
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
  ModuleHandle get() const { return module_; }
  ErrorCode error() const { return error_; }

 private:
  ModuleHandle module_;
  ErrorCode error_;
};

TEST(LibraryNames, MapProductNamesToHostFiles) {
  // .dll becomes .so and .exe is dropped, whatever their case; other extensions and a name that is
  // only ".dll" stay unchanged.
  EXPECT_EQ(hostFileName("ZirCfg.dll"), "ZirCfg.so");
  EXPECT_EQ(hostFileName("QXUPDATE.DLL"), "QXUPDATE.so");
  EXPECT_EQ(hostFileName("Aovxdwin.exe"), "Aovxdwin");
  EXPECT_EQ(hostFileName("AvJobs.EXE"), "AvJobs");
  EXPECT_EQ(hostFileName("orvan.chp"), "orvan.chp");
  EXPECT_EQ(hostFileName(".dll"), ".dll");
}

TEST(LibraryNames, FindFilesWithoutRegardToCase) {
  EXPECT_EQ(findProductFile(kTestDir, "orvtestmod.DLL"), kTestDir / "OrvTestMod.so");
  EXPECT_EQ(findProductFile(kTestDir, "OrvTestMod.dll"), kTestDir / "OrvTestMod.so");
  EXPECT_TRUE(findProductFile(kTestDir, "NoSuchLib.dll").empty());
  // A name holding a relative path part gives no result, even inside the test folder.
  EXPECT_TRUE(findProductFile(kTestDir, "../platform_services/OrvTestMod.dll").empty());
}

TEST(Library, LoadsByMixedCaseProductNameFromTheProgramFolder) {
  Loaded lib("orvTESTmod.Dll");
  ASSERT_NE(lib.get(), nullptr) << errorText(lib.error());
  auto add = resolveAs<int (*)(int, int)>(lib.get(), "OrvTest_Add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(modulePath(lib.get()), kTestDir / "OrvTestMod.so");
  EXPECT_EQ(moduleLoaded("ORVTESTMOD.DLL"), lib.get());
}

TEST(Library, ResolvesOrdinals) {
  Loaded lib("OrvTestMod.dll");
  ASSERT_NE(lib.get(), nullptr);
  // seven(6) gives 42, and 65535, the largest accepted ordinal, returns its own number. 0 and
  // 65536 lie outside the range and give kInvalidParameter, while 8 is in range but not exported,
  // giving kProcNotFound.
  auto seven = resolveOrdinalAs<int (*)(int)>(lib.get(), 7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven(6), 42);
  auto last = resolveOrdinalAs<int (*)()>(lib.get(), 65535);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last(), 65535);

  EXPECT_EQ(resolveOrdinal(lib.get(), 8), nullptr);
  EXPECT_EQ(lastError(), kProcNotFound);
  EXPECT_EQ(resolveOrdinal(lib.get(), 0), nullptr);
  EXPECT_EQ(lastError(), kInvalidParameter);
  EXPECT_EQ(resolveOrdinal(lib.get(), 65536), nullptr);
  EXPECT_EQ(lastError(), kInvalidParameter);
}

TEST(Library, ReportsErrorsWithTheirCodesAndTexts) {
  struct Case {
    const char* what;
    std::string name;
    ErrorCode code;
  } cases[] = {
      {"empty name", "", kInvalidParameter},
      {"path over 259 characters", "/tmp/" + std::string(255, 'a') + ".dll", kInvalidParameter},
      {"missing library", "NoSuchLib.dll", kModuleNotFound},
      {"missing path", (kTestDir / "missing" / "OrvTestMod.dll").string(), kModuleNotFound},
  };
  // The long path is 5 + 255 + 4 = 264 characters, past the 259 limit, so it fails as a bad
  // parameter rather than as a missing library.
  for (const Case& c : cases) {
    Loaded lib(c.name);
    EXPECT_EQ(lib.get(), nullptr) << c.what;
    EXPECT_EQ(lib.error(), c.code) << c.what;
  }
  EXPECT_EQ(errorText(kInvalidParameter), "A parameter is not valid.");
  EXPECT_EQ(errorText(kModuleNotFound), "The library cannot be found or loaded.");
  EXPECT_EQ(errorText(kProcNotFound), "The library has no such entry point.");

  Loaded lib("OrvTestMod.dll");
  ASSERT_NE(lib.get(), nullptr);
  EXPECT_EQ(resolveSymbol(lib.get(), "NoSuchExport"), nullptr);
  EXPECT_EQ(lastError(), kProcNotFound);
  // A symbol the module keeps hidden must fail exactly like a name that does not exist.
  EXPECT_EQ(resolveSymbol(lib.get(), "OrvTest_Hidden"), nullptr) << "hidden symbol resolved";
  EXPECT_EQ(lastError(), kProcNotFound);
  EXPECT_EQ(resolveSymbol(nullptr, "OrvTest_Add"), nullptr);
  EXPECT_EQ(lastError(), kInvalidParameter);
  EXPECT_EQ(resolveSymbol(lib.get(), ""), nullptr);
  EXPECT_EQ(lastError(), kInvalidParameter);
}

TEST_F(TempMachineTest, AFileThatIsNoLibraryIsNotFound) {
  const fs::path fake = machine.scratch() / "Fake.so";
  // FAKE.DLL maps to Fake.so by a case-insensitive match, yet a file that is not a library still
  // reports kModuleNotFound.
  std::ofstream(fake) << "this is text, not a library\n";
  Loaded lib((machine.scratch() / "FAKE.DLL").string());
  EXPECT_EQ(lib.get(), nullptr);
  EXPECT_EQ(lib.error(), kModuleNotFound);
}

TEST_F(TempMachineTest, ALibraryFindsItsDependenciesInItsOwnFolder) {
  // The folder name holds a blank, as install folders do.
  const fs::path folder = machine.scratch() / "Install Folder";
  fs::create_directories(folder);
  fs::copy_file(kTestDir / "origin" / "OrvTestDependent.so", folder / "OrvTestDependent.so");

  // Without its dependency next to it, it cannot load.
  {
    // The first load fails with AlteredSearchPath because libOrvTestHelper.so is not yet in the
    // library's folder; once copied there, the same load succeeds.
    Loaded lib((folder / "OrvTestDependent.dll").string(), LoadFlags::AlteredSearchPath);
    EXPECT_EQ(lib.get(), nullptr);
    EXPECT_EQ(lib.error(), kModuleNotFound);
  }
  fs::copy_file(kTestDir / "origin" / "libOrvTestHelper.so", folder / "libOrvTestHelper.so");
  Loaded lib((folder / "orvtestdependent.DLL").string(), LoadFlags::AlteredSearchPath);
  ASSERT_NE(lib.get(), nullptr);
  auto value = resolveAs<int (*)()>(lib.get(), "OrvTestDependent_Value");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value(), 4243);
  // modulePath gives the file's real spelling on disk, not the mixed-case name used to load it.
  EXPECT_EQ(modulePath(lib.get()), folder / "OrvTestDependent.so");
}

TEST(Library, ModuleLoadedSeesOnlyLoadedModules) {
  // Only modules loaded at that moment count. A bare name and a full path both match, and the
  // lookup fails again once the scope has released the module.
  EXPECT_EQ(moduleLoaded("OrvTestMod.dll"), nullptr);
  EXPECT_EQ(lastError(), kModuleNotFound);
  {
    Loaded lib("OrvTestMod.dll");
    ASSERT_NE(lib.get(), nullptr);
    EXPECT_EQ(moduleLoaded("orvtestmod.dll"), lib.get());
    EXPECT_EQ(moduleLoaded((kTestDir / "OrvTestMod.dll").string()), lib.get());
  }
  EXPECT_EQ(moduleLoaded("OrvTestMod.dll"), nullptr) << "moduleLoaded kept a reference";
}

TEST(Library, ProgramPathIsThisTestProgram) {
  // A null handle stands for the program itself.
  EXPECT_EQ(programPath(), kTestDir / "platform_services_test");
  EXPECT_EQ(modulePath(nullptr), programPath());
}

}  // namespace
