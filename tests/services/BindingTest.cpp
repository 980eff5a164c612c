/*
 * Checks the bindings to the product's native libraries: the core analysis library and its
 * virtual-file calls, the signature, malware-store and trace-clean subsystems, the branding
 * library's texts and pictures, and the generic LibraryWrapper. Each binding is constructed from a
 * folder and loads its library from there. When binding fails, the constructor throws a
 * BindingError carrying a system error code, and the library is not left loaded. Most tests first
 * create an analysis system with AS_InitializeAnalysisSystem, pass that handle to every later call
 * and free it last. The trace-clean subsystem keeps its own state on that handle and needs its own
 * initialize and free calls.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "interfaces/RecordBytes.h"
#include "platform/registry.h"
#include "services/CMBlancaDll.h"
#include "services/LibraryWrapper.h"
#include "services/NucleoBindings.h"
#include "services/RegistryIni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(Win32ExceptionTest, MessageCarriesCodeAndSystemText) {
  // what() joins the code with the platform's error text. When there is no text for a code, as the
  // test expects for 4711, the message stops at the number.
  const BindingError error(126);
  EXPECT_EQ(error.code(), 126u);
  EXPECT_EQ(std::string(error.what()), "Error: 126: " + platform::errorText(126));
  EXPECT_EQ(std::string(BindingError(4711).what()), "Error: 4711");
}

class BindingTest : public TempMachineTest {};

TEST_F(BindingTest, CoreLibraryBindsAndItsVirtualFilesWork) {
  NucleoMainDll core(productFolder().c_str());
  AS_HANDLE system = core.AS_InitializeAnalysisSystem(0, nullptr, 0);
  ASSERT_NE(system, nullptr);
  const std::string path = (machine.scratch() / "virtual file.bin").string();
  // The binding's signature takes a non-const mode, hence the cast. "w+b" creates the file for
  // both reading and writing.
  AS_VFILE file = core.AS_VFOpen(system, path.c_str(), const_cast<char*>("w+b"), nullptr);
  ASSERT_NE(file, nullptr);
  char data[] = "abcdef";
  // The call writes 6 items of size 1, and the return value counts items.
  EXPECT_EQ(core.AS_VFWrite(system, file, 1, 6, data), 6);
  EXPECT_EQ(core.AS_VFFilelength(system, file), 6);
  // Truncating to 3 bytes leaves "abc". The seek to offset 0 from origin 0 rewinds the position
  // left at the end by the write, so the read starts at the first byte.
  EXPECT_EQ(core.AS_VFChSize(system, file, 3), 0);
  EXPECT_EQ(core.AS_VFFilelength(system, file), 3);
  EXPECT_EQ(core.AS_VFSeek(system, file, 0, 0), 0);
  char back[8] = {};
  // The call asks for 8 items but only 3 remain, so it returns 3. The zero-initialised buffer
  // keeps the result NUL-terminated.
  EXPECT_EQ(core.AS_VFRead(system, file, 1, 8, back), 3);
  EXPECT_STREQ(back, "abc");
  const std::string moved = (machine.scratch() / "moved.bin").string();
  // Renaming keeps the handle open, and the name info then reports the new path.
  EXPECT_EQ(core.AS_VFRename(system, file, moved.c_str()), 0);
  char name[260];
  EXPECT_EQ(core.AS_VFGetInfoString(system, file, QSKAS_VFINFO_NAME, name, sizeof name), 0);
  EXPECT_EQ(std::string(name), moved);
  // Integer info slot 9 takes the value 42 and returns it.
  EXPECT_EQ(core.AS_VFSetInfoInt(system, file, 9, 42), 0);
  int value = 0;
  EXPECT_EQ(core.AS_VFGetInfoInt(system, file, 9, &value), 0);
  EXPECT_EQ(value, 42);
  // Delete works on the open handle and removes the renamed file; the handle still has to be
  // closed afterwards.
  EXPECT_EQ(core.AS_VFDelete(system, file), 0);
  EXPECT_FALSE(fs::exists(moved));
  core.AS_VFClose(system, file);
  // Opening the deleted file with a null mode fails and stores not-found as the system's last
  // error.
  EXPECT_EQ(core.AS_VFOpen(system, moved.c_str(), nullptr, nullptr), nullptr);
  EXPECT_EQ(core.AS_VFGetLastError(system), QSKAS_ERR_FILE_NOT_FOUND);
  // A mode string outside the accepted set is reported as an invalid parameter.
  EXPECT_EQ(core.AS_VFOpen(system, path.c_str(), const_cast<char*>("rw; rm"), nullptr), nullptr);
  EXPECT_EQ(core.AS_VFGetLastError(system), QSKAS_ERR_INVALID_PARAMETER);
  EXPECT_EQ(core.AS_UpdateSystem(system, "", nullptr, 0), QSKAS_NOT_AVAILABLE);
  core.AS_FreeAnalysisSystem(system);
}

TEST_F(BindingTest, SubsystemsThatAreNotAvailableSaySo) {
  NucleoMainDll core(productFolder().c_str());
  AS_HANDLE system = core.AS_InitializeAnalysisSystem(0, nullptr, 0);
  // Each subsystem binding loads its own library from the same folder but works on the core's
  // handle.
  NucleoMalwareDefinitionFileDll signatures(productFolder().c_str());
  EXPECT_EQ(signatures.MDFS_UpdateSignatureFile(system, 0, "", ""), QSKAS_NOT_AVAILABLE);
  NucleoMalwareAdministrationDll store(productFolder().c_str());
  // Signature update answers not available. The malware-store initializer returns nonzero.
  // Trace-clean initializes with 0, but its detection is not available, and that code also becomes
  // its last error.
  EXPECT_NE(store.MAS_InitializeMalwareAdministrationSubsystem(system, "", 0), 0);
  NucleoTraceCleanDll traces(productFolder().c_str());
  EXPECT_EQ(traces.SCS_InitializeTraceCleanSubsystem(system, "", 0), 0);
  EXPECT_EQ(traces.SCS_DetectSystemMalwareTraces(system, nullptr, nullptr), QSKAS_NOT_AVAILABLE);
  EXPECT_EQ(traces.SCS_GetLastError(system), QSKAS_NOT_AVAILABLE);
  core.AS_FreeAnalysisSystem(system);
}

// The trace-clean subsystem's saved copies: kept per entry in the registry of the entry's root,
// refused for bad requests, and for the machine's entries when the machine hive is read-only
// (how a user who is not an administrator sees it).
TEST_F(BindingTest, RegistryCopiesAreKeptPerEntryAndRoot) {
  NucleoMainDll core(productFolder().c_str());
  AS_HANDLE system = core.AS_InitializeAnalysisSystem(0, nullptr, 0);
  NucleoTraceCleanDll traces(productFolder().c_str());
  // The request points at a fixed-size record of QSKAS_BSE_SIZE bytes. Texts sit in fields of
  // QSKAS_BSE_TEXT_SIZE bytes at their offsets, and numbers are written with recordPutU32.
  std::vector<std::uint8_t> entry(QSKAS_BSE_SIZE, 0);
  auto put = [&entry](std::size_t offset, const std::string& text) {
    // put zeroes the whole field before copying, so a shorter text replaces a longer one cleanly
    // and stays NUL-terminated.
    std::fill_n(entry.begin() + static_cast<std::ptrdiff_t>(offset), QSKAS_BSE_TEXT_SIZE, 0);
    std::copy(text.begin(), text.end(), entry.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  auto text = [&entry](std::size_t offset) {
    // text reads from the field's offset up to the first NUL.
    return std::string(reinterpret_cast<const char*>(entry.data() + offset));
  };
  _SCS_REGISTRY_INFO request{QSKAS_SCS_REGISTRY_KIND, entry.data()};
  recordPutU32(entry.data(), QSKAS_BSE_ROOT, QSKAS_HKEY_CURRENT_USER);
  put(QSKAS_BSE_SUBKEY, "Software\\Microsoft\\Internet Explorer\\Main");
  put(QSKAS_BSE_VALUE_NAME, "Start Page");

  // Until the subsystem is initialized on this handle, the call answers not-initialized. After
  // initialization, this entry has no saved copy yet, and the same code is recorded as the last
  // error.
  EXPECT_EQ(traces.SCS_GetRegistryInfo(system, &request), QSKAS_SCS_NOT_INITIALIZED);
  ASSERT_EQ(traces.SCS_InitializeTraceCleanSubsystem(system, nullptr, 0), 0);
  EXPECT_EQ(traces.SCS_GetRegistryInfo(system, &request), QSKAS_SCS_NO_COPY);
  EXPECT_EQ(traces.SCS_GetLastError(system), QSKAS_SCS_NO_COPY);

  // The stored copy holds the value, the default and the missing flag.
  put(QSKAS_BSE_VALUE, "http://example.com/");
  put(QSKAS_BSE_DEFAULT, "about:blank");
  recordPutU32(entry.data(), QSKAS_BSE_MISSING, 1);
  ASSERT_EQ(traces.SCS_StoreRegistryInfo(system, &request), 0);
  // The record is then overwritten, so the fetch has to rewrite each field to pass. The pending
  // flag is set to 1 beforehand and comes back as 0.
  put(QSKAS_BSE_VALUE, "other");
  put(QSKAS_BSE_DEFAULT, "");
  recordPutU32(entry.data(), QSKAS_BSE_MISSING, 0);
  recordPutU32(entry.data(), QSKAS_BSE_PENDING, 1);
  ASSERT_EQ(traces.SCS_GetRegistryInfo(system, &request), 0);
  EXPECT_EQ(text(QSKAS_BSE_VALUE), "http://example.com/");
  EXPECT_EQ(text(QSKAS_BSE_DEFAULT), "about:blank");
  EXPECT_EQ(recordGetU32(entry.data(), QSKAS_BSE_MISSING), 1u);
  EXPECT_EQ(recordGetU32(entry.data(), QSKAS_BSE_PENDING), 0u);

  // The same names under the machine's root are another entry.
  recordPutU32(entry.data(), QSKAS_BSE_ROOT, QSKAS_HKEY_LOCAL_MACHINE);
  EXPECT_EQ(traces.SCS_GetRegistryInfo(system, &request), QSKAS_SCS_NO_COPY);

  // The snapshot lets the bad requests below alter the record freely before it is restored.
  const std::vector<std::uint8_t> before = entry;
  // Each of these is refused as a bad request: kind 2, a null record, a null request, a root other
  // than current user or local machine, and a value name with no terminator inside its field.
  _SCS_REGISTRY_INFO wrongKind{2, entry.data()};
  _SCS_REGISTRY_INFO noRecord{QSKAS_SCS_REGISTRY_KIND, nullptr};
  EXPECT_EQ(traces.SCS_StoreRegistryInfo(system, &wrongKind), QSKAS_SCS_BAD_REQUEST);
  EXPECT_EQ(traces.SCS_StoreRegistryInfo(system, &noRecord), QSKAS_SCS_BAD_REQUEST);
  EXPECT_EQ(traces.SCS_StoreRegistryInfo(system, nullptr), QSKAS_SCS_BAD_REQUEST);
  recordPutU32(entry.data(), QSKAS_BSE_ROOT, 0x80000003u);  // HKEY_USERS
  EXPECT_EQ(traces.SCS_StoreRegistryInfo(system, &request), QSKAS_SCS_BAD_REQUEST);
  recordPutU32(entry.data(), QSKAS_BSE_ROOT, QSKAS_HKEY_LOCAL_MACHINE);
  std::fill_n(entry.begin() + QSKAS_BSE_VALUE_NAME, QSKAS_BSE_TEXT_SIZE, 'x');  // no NUL
  EXPECT_EQ(traces.SCS_GetRegistryInfo(system, &request), QSKAS_SCS_BAD_REQUEST);
  entry = before;

  // A read-only machine hive refuses the machine's copies.
  ASSERT_TRUE(RegCreateKeyPath(platform::RegRoot::LocalMachine, "Software\\Orvan Test"));
  const fs::path folder = machine.root() / "machine";
  // The hives are closed before the permissions change, so the store below has to open the hive
  // file again.
  platform::regCloseHives();
  fs::permissions(folder / "registry.hive", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // With the folder set to read and execute only and the hive file read-only, storing a machine
  // entry fails with a write error. Restoring owner rights lets the same store succeed.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  EXPECT_EQ(traces.SCS_StoreRegistryInfo(system, &request), QSKAS_SCS_WRITE_FAILED);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  fs::permissions(folder / "registry.hive", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(traces.SCS_StoreRegistryInfo(system, &request), 0);
  EXPECT_EQ(traces.SCS_GetRegistryInfo(system, &request), 0);

  traces.SCS_FreeTraceCleanSubsystem(system);
  // After the free, the trace-clean calls answer not-initialized again, while the core handle
  // stays valid until it is freed.
  EXPECT_EQ(traces.SCS_GetRegistryInfo(system, &request), QSKAS_SCS_NOT_INITIALIZED);
  core.AS_FreeAnalysisSystem(system);
}

TEST_F(BindingTest, MissingExportThrowsAndLeavesNothingLoaded) {
  std::unique_ptr<NucleoMainDll> core;
  try {
    // The constructor throws on an export it cannot resolve. core stays null, and the library is
    // no longer loaded in the process.
    core = std::make_unique<NucleoMainDll>(fixtureFolder("no-chsize").c_str());
    FAIL() << "bound a library without AS_VFChSize";
  } catch (const BindingError& error) {
    EXPECT_EQ(error.code(), platform::kProcNotFound);
  }
  EXPECT_EQ(core, nullptr);
  EXPECT_EQ(platform::moduleLoaded("qskas.dll"), nullptr);
}

TEST_F(BindingTest, MissingLibraryAndOverlongFolder) {
  try {
    // A folder without the library gives module-not-found.
    NucleoMainDll core((machine.scratch().string() + "/").c_str());
    FAIL();
  } catch (const BindingError& error) {
    EXPECT_EQ(error.code(), platform::kModuleNotFound);
  }
  // A folder of 257 characters (a slash, 255 letters and a slash) is refused as an invalid
  // parameter.
  const std::string longFolder = "/" + std::string(255, 'f') + "/";
  try {
    NucleoMainDll core(longFolder.c_str());
    FAIL();
  } catch (const BindingError& error) {
    EXPECT_EQ(error.code(), platform::kInvalidParameter);
  }
}

TEST_F(BindingTest, TwoBindingsHoldTheirOwnLoads) {
  auto first = std::make_unique<NucleoMainDll>(productFolder().c_str());
  NucleoMainDll second(productFolder().c_str());
  // Destroying the first binding must not unload the library under the second; each binding holds
  // its own load.
  first.reset();
  AS_HANDLE system = second.AS_InitializeAnalysisSystem(0, nullptr, 0);
  ASSERT_NE(system, nullptr);
  char text[] = "value";
  // Config string 3 holds "value" plus its NUL, 6 bytes. A 6-byte buffer fits it, while a 5-byte
  // buffer is reported as insufficient.
  EXPECT_EQ(second.AS_SetConfigString(system, 3, text, sizeof text), 0);
  char out[6];
  EXPECT_EQ(second.AS_GetConfigString(system, 3, out, sizeof out), 0);
  EXPECT_STREQ(out, "value");
  char small[5];
  EXPECT_EQ(second.AS_GetConfigString(system, 3, small, sizeof small), QSKAS_ERR_INSUFFICIENT_BUFFER);
  second.AS_FreeAnalysisSystem(system);
}

TEST_F(BindingTest, BrandingTextsAllOrNothing) {
  CMBlancaDll branding(productFolder().c_str());
  BrandingTexts english;
  // All seven text ids, 1 through 7, must be filled for the load to count as a success.
  ASSERT_TRUE(branding.LoadBrandingTexts(english, 1));
  EXPECT_EQ(english[4], "Orvan Antivirus Base");
  for (int id = 1; id <= 7; ++id) EXPECT_FALSE(english[id].empty()) << id;
  BrandingTexts spanish;
  ASSERT_TRUE(branding.LoadBrandingTexts(spanish, 0));
  EXPECT_EQ(spanish[3], "Laboratorio Orvan");
  EXPECT_EQ(spanish[4], english[4]);  // the data folder name is the same in every language

  // The library in this fixture folder fails to provide its texts. The load then fails and leaves
  // every id empty rather than a partial set. A null library fails as well.
  CMBlancaDll broken(fixtureFolder("no-text2").c_str());
  BrandingTexts partial;
  EXPECT_FALSE(broken.LoadBrandingTexts(partial, 1));
  for (int id = 1; id <= 7; ++id) EXPECT_TRUE(partial[id].empty()) << id;
  EXPECT_FALSE(LoadBrandingTexts(nullptr, partial, 1));
}

TEST_F(BindingTest, BrandingPictures) {
  CMBlancaDll branding(productFolder().c_str());
  const QSWL_IMAGE* logo = branding.QSWL_LoadBitmapLang(QSWL_BITMAP_LOGO, 0);
  ASSERT_NE(logo, nullptr);
  // The logo comes back as SVG data, with its format and byte length.
  EXPECT_STREQ(logo->format, "image/svg+xml");
  EXPECT_NE(std::string(reinterpret_cast<const char*>(logo->data), logo->length).find("<svg"), std::string::npos);
  EXPECT_NE(branding.QSWL_LoadBitmap(QSWL_BITMAP_PROTECTIONS), nullptr);
  EXPECT_NE(branding.QSWL_LoadIconDefault(), nullptr);
  // An unknown bitmap id yields null.
  EXPECT_EQ(branding.QSWL_LoadBitmap(1234), nullptr);

  std::uint32_t pixels[4] = {0xFF0000FF, 0x800000FF, 0xFF00FF00, 0xFF0000FF};
  QSWL_SURFACE surface{pixels, 2, 2, 2};
  QSWL_RECT rect{0, 0, 2, 1};
  // In the first row, both pixels whose colour bits are 0x0000FF become 0xFF0000 and keep their
  // top byte (0xFF and 0x80). Pixel 3 has the same colour but lies in the second row, outside the
  // rectangle, so it is unchanged.
  branding.QSWL_ChangeColor(&surface, &rect, 0x00FF0000 /* blue as BGR */, 0x000000FF /* red */);
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  EXPECT_EQ(pixels[1], 0x80FF0000u);
  EXPECT_EQ(pixels[3], 0xFF0000FFu);  // outside the rectangle
  // A rectangle larger than the surface is clipped rather than refused. Pixel 2's colour bits
  // 0x00FF00 become 0, and its top byte is kept.
  QSWL_RECT outside{-5, -5, 100, 100};
  branding.QSWL_ChangeColor(&surface, &outside, 0x0000FF00, 0);
  EXPECT_EQ(pixels[2], 0xFF000000u);
}

// The hand-written wrapper recipe, on the version-data library.
class WrapperTest : public TempMachineTest {
 protected:
  using Memory = unsigned long();
  LibraryWrapper wrapper{"Verkit.dll"};
  Memory* memory = nullptr;
  Memory* absent = nullptr;
  // Forward returns 0xDEAD whenever memory is not bound to a loaded export; the tests use that
  // value as the not-available marker.
  unsigned long Forward() const { return wrapper.call(0xDEADul, memory); }
};

TEST_F(WrapperTest, ForwardingBeforeLoadAnswersNotAvailable) {
  // bind records the export name and the pointer to fill; nothing is resolved until load.
  wrapper.bind("VERKIT_GETSYSTEMMEMORY", memory);
  EXPECT_EQ(Forward(), 0xDEADul);
  // Loading from a folder without the library fails and leaves forwarding unavailable. Loading
  // twice from the product folder is accepted.
  EXPECT_NE(wrapper.load((machine.scratch().string() + "/").c_str()), 0);
  EXPECT_EQ(Forward(), 0xDEADul);
  ASSERT_EQ(wrapper.load(productFolder().c_str()), 0);
  EXPECT_EQ(wrapper.load(productFolder().c_str()), 0);  // already loaded
  EXPECT_NE(Forward(), 0xDEADul);
  // unload resets the bound pointer to null, so forwarding falls back to 0xDEAD.
  wrapper.unload();
  EXPECT_EQ(memory, nullptr);
  EXPECT_EQ(Forward(), 0xDEADul);
}

TEST_F(WrapperTest, MissingRequiredExportOrFailedOpenReleasesTheLibrary) {
  wrapper.bind("VERKIT_GETSYSTEMMEMORY", memory);
  wrapper.bind("VERKIT_NO_SUCH_EXPORT", absent);
  // A missing required export fails the whole load with proc-not-found and releases the library.
  // The export that did resolve is left null.
  EXPECT_EQ(wrapper.load(productFolder().c_str()), static_cast<int>(platform::kProcNotFound));
  EXPECT_FALSE(wrapper.loaded());
  EXPECT_EQ(memory, nullptr);

  LibraryWrapper optional("Verkit.dll");
  Memory* mem = nullptr;
  Memory* opt = nullptr;
  optional.bind("VERKIT_GETSYSTEMMEMORY", mem);
  // false marks the export optional: the load can succeed while this pointer stays null.
  optional.bind("VERKIT_NO_SUCH_EXPORT", opt, false);
  LibraryWrapper::Options refuse;
  // The open hook runs during load. Returning false fails the load and releases the library.
  refuse.open = [] { return false; };
  EXPECT_NE(optional.load(productFolder().c_str(), refuse), 0);
  EXPECT_FALSE(optional.loaded());
  bool closed = false;
  LibraryWrapper::Options ok;
  ok.open = [] { return true; };
  ok.close = [&closed] { closed = true; };
  // load also accepts a path that names the library file itself, and unload runs the close hook.
  ASSERT_EQ(optional.load((productFolder() + "Verkit.dll").c_str(), ok), 0);
  EXPECT_NE(mem, nullptr);
  EXPECT_EQ(opt, nullptr);
  optional.unload();
  EXPECT_TRUE(closed);
}

}  // namespace
