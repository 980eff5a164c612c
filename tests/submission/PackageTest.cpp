// The store "Almacen.pz", its manifest, the work folder and the submission's small files.
#include "submission/EnvioSOS.h"

#include "SmtpSink.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "services/ProductEnvironment.h"
#include "services/ProtectionExclusionLibrary.h"
#include "services/WebExclusionLibrary.h"
#include "temp_machine.h"
#include "test_paths.h"

#include <minizip/unzip.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// The entries of a ZIP file by name, read with minizip's reader.
std::map<std::string, std::string> unzipAll(const std::string& path) {
  // Returns an empty map when the path does not open as a ZIP. Names are read into a 512-byte
  // buffer, each entry is read in one call sized by its uncompressed size, and an entry with a
  // repeated name replaces the earlier one in the map.
  std::map<std::string, std::string> entries;
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return entries;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    std::string data(static_cast<std::size_t>(info.uncompressed_size), '\0');
    unzOpenCurrentFile(zip);
    unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
    unzCloseCurrentFile(zip);
    entries[name] = data;
  }
  unzClose(zip);
  return entries;
}

// Parent folders are made first, and binary mode keeps the bytes unchanged.
void writeFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

class PackageTest : public TempMachineTest {
 protected:
  void SetUp() override {
    product = machine.scratch() / "product";
    fs::create_directories(product);
    temp = machine.scratch() / "tmp";
    fs::create_directories(temp);
    // TMPDIR points at a folder of the test's own, so the work folder's parent can be checked and
    // links can be planted there.
    setenv("TMPDIR", temp.c_str(), 1);
  }
  void TearDown() override { unsetenv("TMPDIR"); }
  SubmissionSetup setup() const { return {product.string() + "/", "Orvan Antivirus", 1, 0}; }
  // Each file goes under files/ with any subfolders in its name created, and its full path is
  // returned.
  std::string file(const std::string& name, const std::string& content) {
    const fs::path path = machine.scratch() / "files" / name;
    writeFile(path, content);
    return path.string();
  }

  fs::path product, temp;
};

TEST_F(PackageTest, OneUserFileGivesTheFileAndATwoLineManifest) {
  TEnvioSOS envio(setup());
  const std::string a = file("a.txt", "contents of a");
  SRenombrado item;
  item.path = a;
  item.kind = 4;
  // BuildStore returns a size, and above 0 means a store was written.
  ASSERT_GT(envio.BuildStore({item}), 0u);
  const auto entries = unzipAll(envio.StorePath());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.at("a.txt"), "contents of a");
  // An item of kind 4 is stored under its base name and listed as normal with its full quoted
  // path; each line ends with a space and CR LF, and the manifest lists itself last.
  EXPECT_EQ(entries.at("qsmanifest.txt"), "normal \"" + a + "\" \r\nmanifest \"qsmanifest.txt\" \r\n");
}

TEST_F(PackageTest, EventsGiveThreeLinesEvenWithoutTheirDescription) {
  TEnvioSOS envio(setup());
  SRenombrado program;
  program.kind = 2;
  program.path = file("prog.exe", "MZ program");
  program.metaInfoPath = (machine.scratch() / "missing.meta").string();
  program.number = 7;
  // The first three groups of the expected identifier read their bytes in reverse (78 56 34 12
  // gives 12345678, cd ab gives abcd, 01 ef gives ef01) and the last eight bytes in order.
  program.identifier = {0x78, 0x56, 0x34, 0x12, 0xcd, 0xab, 0x01, 0xef, 0, 1, 2, 3, 4, 5, 6, 0xff};
  SRenombrado overflow;
  overflow.kind = 8;
  overflow.path = file("attacked.exe", "attacked");
  overflow.storedName = "stored.bin";
  overflow.metaInfoPath = file("attack.meta", "description");
  // The program gives three lines under its identifier, the last carrying its number, and its
  // missing meta file still gets a meta-info line; the second item is stored and listed under
  // storedName, with its meta file added as an entry.
  ASSERT_GT(envio.BuildStore({program, overflow}), 0u);

  const std::string id = "{12345678-abcd-ef01-0001-0203040506ff}";
  const std::string zero = "{00000000-0000-0000-0000-000000000000}";
  const auto entries = unzipAll(envio.StorePath());
  EXPECT_EQ(entries.at("prog.exe"), "MZ program");
  EXPECT_EQ(entries.at("stored.bin"), "attacked");
  EXPECT_EQ(entries.at("attack.meta"), "description");
  EXPECT_EQ(entries.at("qsmanifest.txt"),
            "brennor \"" + id + "\" detectado \"" + program.path + "\"\r\n" + "brennor \"" + id + "\" meta-info \"" +
                program.metaInfoPath + "\"\r\n" + "brennor \"" + id + "\" ver-tecno \"7\"\r\n" + "bufferOverflow \"" +
                zero + "\" detectado \"stored.bin\"\r\n" + "bufferOverflow \"" + zero + "\" meta-info \"" +
                overflow.metaInfoPath + "\"\r\n" + "manifest \"qsmanifest.txt\" \r\n");
}

TEST_F(PackageTest, NamesCannotEscapeAndValuesCannotInject) {
  TEnvioSOS envio(setup());
  // The store is built by hand here; the manifest appears in it once CloseStore has run.
  ASSERT_TRUE(envio.OpenStore());
  const std::string a = file("x/same.txt", "first");
  const std::string b = file("y/same.txt", "second");
  const std::string manifestLike = file("qsmanifest.txt", "user's own file");
  const std::string quoted = file("bad\"name.txt", "q");
  const std::string evil = "../../escape";
  const std::string dots = "..";
  // Repeated base names get a counter prefix, 2_ for the second, and a user file named like the
  // manifest is renamed the same way so the real manifest keeps its name.
  EXPECT_TRUE(envio.AddEntry(kManifestNormal, a));
  EXPECT_TRUE(envio.AddEntry(kManifestNormal, b));
  EXPECT_TRUE(envio.AddEntry(kManifestNormal, manifestLike));
  // A given name is reduced to its last part, so ../../escape is stored as escape, while a name of
  // only .., a path containing a quote and a value carrying CR LF are refused.
  EXPECT_TRUE(envio.AddEntry(kManifestNormal, a, &evil));
  EXPECT_FALSE(envio.AddEntry(kManifestNormal, a, &dots));
  EXPECT_FALSE(envio.AddEntry(kManifestNormal, quoted));
  const std::string version = "1\r\nnormal \"forged\"";
  EXPECT_FALSE(envio.AddEntry(kManifestNormal, a, nullptr, &version));
  envio.CloseStore();

  const auto entries = unzipAll(envio.StorePath());
  for (const auto& [name, data] : entries) {
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_EQ(name.find(".."), std::string::npos) << name;
  }
  EXPECT_EQ(entries.at("same.txt"), "first");
  EXPECT_EQ(entries.at("2_same.txt"), "second");
  EXPECT_EQ(entries.at("2_qsmanifest.txt"), "user's own file");
  EXPECT_EQ(entries.at("escape"), "first");
  const std::string manifest = entries.at("qsmanifest.txt");
  EXPECT_EQ(manifest.find("forged"), std::string::npos);
  EXPECT_EQ(manifest.find("bad"), std::string::npos);
  // Five lines: one for each of the four accepted entries and the manifest's own line.
  EXPECT_EQ(std::count(manifest.begin(), manifest.end(), '\n'), 5);
}

TEST_F(PackageTest, WorkFolderIsPrivateKeptAndRemoved) {
  std::string folder;
  {
    TEnvioSOS envio(setup());
    folder = envio.PrepareWorkFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder).parent_path(), temp);
    // Only the owner may read, write or enter the work folder.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    writeFile(envio.StorePath(), "old store");
    // Preparing again keeps the same folder but deletes the old store in it.
    EXPECT_EQ(envio.PrepareWorkFolder(), folder);
    EXPECT_FALSE(fs::exists(envio.StorePath()));
    EXPECT_EQ(fs::path(envio.StorePath()).parent_path(), fs::path(folder));
  }
  // The work folder is removed with the object that made it.
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(PackageTest, ASecondBuildReplacesTheFirstAndASecondObjectFillsTheSameFolder) {
  TEnvioSOS envio(setup());
  SRenombrado item;
  item.kind = 4;
  item.path = file("first.txt", "1");
  ASSERT_GT(envio.BuildStore({item}), 0u);
  item.path = file("second.txt", "2");
  ASSERT_GT(envio.BuildStore({item}), 0u);
  auto entries = unzipAll(envio.StorePath());
  // A second build starts a new store instead of adding to the first.
  EXPECT_EQ(entries.count("first.txt"), 0u);
  EXPECT_EQ(entries.at("second.txt"), "2");

  const std::string folder = envio.PrepareWorkFolder();
  {
    // A second object told to use the first one's folder writes to the same store path, and its
    // destruction leaves the folder and store in place.
    TEnvioSOS dialog(setup());
    dialog.UseFolder(folder);
    item.path = file("third.txt", "3");
    ASSERT_GT(dialog.BuildStore({item}), 0u);
    EXPECT_EQ(dialog.StorePath(), envio.StorePath());
  }
  EXPECT_TRUE(fs::exists(envio.StorePath()));
  entries = unzipAll(envio.StorePath());
  EXPECT_EQ(entries.at("third.txt"), "3");
}

TEST_F(PackageTest, PlantedFilesInTheTemporaryFolderAreNeverWritten) {
  // Another user's links where a shared temporary name would be.
  const fs::path victim = machine.scratch() / "victim";
  writeFile(victim, "precious");
  // Links sit at the names a shared temporary folder would use; the store must go into a private
  // subfolder and the linked file keep its content.
  fs::create_symlink(victim, temp / "Almacen.pz");
  fs::create_symlink(victim, temp / "qsmanifest.tmp");
  TEnvioSOS envio(setup());
  SRenombrado item;
  item.path = file("a.txt", "a");
  item.kind = 4;
  ASSERT_GT(envio.BuildStore({item}), 0u);
  EXPECT_NE(fs::path(envio.StorePath()).parent_path(), temp);
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

TEST_F(PackageTest, DirEnvioNamesTheRecipientOnlyWhenOthersCannotWriteIt) {
  // The recipient file in the product folder is honoured only while neither group nor others may
  // write it.
  const fs::path dirEnvio = product / "DirEnvio.tmp";
  writeFile(dirEnvio, "[Correo]\ne-mail=fixed@example.org\n");
  struct Case {
    fs::perms perms;
    bool honoured;
  } cases[] = {{fs::perms::owner_read | fs::perms::owner_write, true},
               {fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write, false},
               {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write, false}};
  for (const Case& c : cases) {
    fs::permissions(dirEnvio, c.perms);
    TEnvioSOS envio(setup());
    EXPECT_EQ(envio.RecipientFixed(), c.honoured);
    EXPECT_EQ(envio.LabAddress(), c.honoured ? "fixed@example.org" : kDefaultLabAddress);
  }
  fs::permissions(dirEnvio, fs::perms::owner_read | fs::perms::owner_write);

  // Every message kind goes to the fixed address.
  SmtpSink sink(machine.scratch() / "mail");
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, kProductRegKey, key), platform::kSuccess);
  key.writeString("LabRelay", sink.Address());
  TEnvioSOS envio(setup());
  envio.SetTechnicalSupportAddress("support@example.org");
  ASSERT_TRUE(envio.Send("ana@example.org", "x", 0, TEnvioSOS::kSupport)) << envio.LastError();
  const fs::path message = sink.WaitForMessage(1);
  ASSERT_FALSE(message.empty());
  // Even a support message, which otherwise goes to the support address, is sent to the fixed
  // recipient.
  EXPECT_EQ(ReadWholeFile(message.string() + ".envelope"), "ana@example.org\nfixed@example.org\n");
}

TEST(SubmissionFilesTest, FixedRecipientText) {
  struct Case {
    const char* text;
    std::string address;
  } cases[] = {
      {"[Correo]\ne-mail=lab@example.org\n", "lab@example.org"},
      {"[Correo]\ne-mail=\n", ""},
      {"[Correo]\ne-mail=a@b.c, victim@example.org\n", ""},
      {"[Correo]\ne-mail=<a@b.c>\n", ""},
      {"[Other]\ne-mail=lab@example.org\n", ""},
  };
  // A recipient is taken only from the Correo section and only as one bare address: an empty
  // value, a list or angle brackets give none.
  for (const Case& c : cases) EXPECT_EQ(FixedRecipientFromText(c.text), c.address) << c.text;
  // An address of 190 letters plus the domain is refused as too long.
  EXPECT_EQ(FixedRecipientFromText("[Correo]\ne-mail=" + std::string(190, 'a') + "@example.org\n"), "");
}

TEST_F(PackageTest, SentListRecordsRenamedFilesOnly) {
  std::vector<SRenombrado> items(3);
  const std::pair<const char*, int> made[] = {
      {"/data/renamed one.exe", 1}, {"/data/user.doc", 4}, {"/data/second\r\nforged", 1}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i].path = made[i].first;
    items[i].kind = made[i].second;
  }
  // Only kind 1 items are recorded, a path holding CR LF is dropped rather than split, and a
  // second call appends, so the first path is listed twice.
  ASSERT_TRUE(MarkSentItems(product.string(), items));
  items[2].path = "/data/second.exe";
  ASSERT_TRUE(MarkSentItems(product.string(), items));
  EXPECT_EQ(ReadSentList(product.string()),
            (std::vector<std::string>{"/data/renamed one.exe", "/data/renamed one.exe", "/data/second.exe"}));
  // Lines split at LF only, leaving the CR on "a\r"; a 300-character line is cut into 259 and the
  // remaining 41.
  EXPECT_EQ(ParseSentList("a\r\nb\n" + std::string(300, 'c')),
            (std::vector<std::string>{"a\r", "b", std::string(259, 'c'), std::string(41, 'c')}));
}

// The dates of the product's data files in both texts, each as its library in the product
// folder reports it: the policies file through the settings-merge library, "WebExcl.dat" and
// "Prevent.sig" through the web-exclusion and protection-exclusion libraries, which read the
// date in the file's head (here different from the file's last change).
TEST_F(PackageTest, SystemTextsCarryTheDatesTheProductLibrariesReport) {
  // A new object on each call gathers the texts with whatever libraries are in the folder at that
  // moment; the system items are joined with | so their boundaries show.
  auto texts = [this] {
    TEnvioSOS envio(setup());
    std::string system;
    for (const std::string& item : envio.SystemInformation()) system += item + "|";
    return std::make_pair(system, envio.SupportInformation());
  };
  writeFile(product / "Policies.SIG", "KVPOLICIES\t1\nDate\t2026-03-01 10:20:30\nBrowsers\tbrowser.exe\n");
  writeFile(product / "WebExcl.dat", "; Web exclusions\n; Date: 2025-12-24 07:00:00\nexample.org\n");
  writeFile(product / "Prevent.sig", "; Protection exclusions\r\n; Date: 2026-01-02 00:00:59\r\n");
  // Both files get a change time years away from the dates written inside them.
  for (const char* name : {"WebExcl.dat", "Prevent.sig"})
    fs::last_write_time(product / name, std::chrono::file_clock::from_sys(std::chrono::sys_seconds{
                                            std::chrono::sys_days{std::chrono::year{2020} / 6 / 15}}));

  // Without the libraries no date is known, whatever files lie in the folder.
  auto [system, support] = texts();
  EXPECT_NE(system.find("Fecha y hora del fichero WebExcl.dat:|\n|Fecha y hora del fichero Prevent.sig:|\n|"
                        "Fecha y hora del fichero Polices.sig:|\n|"),
            std::string::npos)
      << system;
  EXPECT_NE(support.find("(Fecha y hora del fichero KvShield.sig):\n\nOperative system"), std::string::npos) << support;

  // The three libraries are copied from the built product under their host file names.
  for (const char* library : {"KvMerger.dll", "Webx_cfg.dll", "PREXLIB.DLL"})
    fs::copy_file(productDir() / platform::hostFileName(library), product / platform::hostFileName(library));
  std::tie(system, support) = texts();
  // The system text gives time and then day-month-year, while the support text below gives time
  // and then year-month-day.
  EXPECT_NE(system.find("Fecha y hora del fichero WebExcl.dat:|Hora : 07:00:00 \nFecha : 24-12-2025 \n\n|"
                        "Fecha y hora del fichero Prevent.sig:|Hora : 00:00:59 \nFecha : 02-01-2026 \n\n|"
                        "Fecha y hora del fichero Polices.sig:|Hora : 10:20:30 \nFecha : 01-03-2026 \n\n|"),
            std::string::npos)
      << system;
  EXPECT_NE(support.find("(Fecha y hora del fichero WebExcl.dat):\n\tTime : 07:00:00 \n\tDate : 2025-12-24 \n\n"
                         "Prevent.sig file date and time (Fecha y hora del fichero Prevent.sig):\n"
                         "\tTime : 00:00:59 \n\tDate : 2026-01-02 \n\n"
                         "KvShield.sig file date and time (Fecha y hora del fichero KvShield.sig):\n"
                         "\tTime : 10:20:30 \n\tDate : 2026-03-01 \n\nOperative system"),
            std::string::npos)
      << support;
  EXPECT_FALSE(WebExclusionLibrary::Loaded()) << "released after the texts";
  EXPECT_FALSE(ProtectionExclusionLibrary::Loaded());
}

// The system language comes from the user library's version information: primary language in
// the low 10 bits, sub-language above, both printed in decimal after "0x".
TEST_F(PackageTest, SystemLanguageComesFromTheUserLibrarysVersionInformation) {
  // The emulation key supplies the platform id and the system language for each case.
  platform::RegKey emulation;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, platform::kEmulationKey, emulation),
            platform::kSuccess);
  // Worked example: 0x0C0A has 10 in its low 10 bits and 0x0C0A >> 10 = 3, printed as (0x10, 0x3);
  // 0x1804 gives 4 and 6, which has no name and prints as Unknown.
  const struct {
    std::uint32_t platformId;
    std::uint32_t language;
    const char* line;
  } cases[] = {
      {2, 0x0C0A, "Spanish (0x10, 0x3)"},          {2, 0x0804, "Chinese, Simpified (0x4, 0x2)"},
      {2, 0x0C04, "Chinese, Hongkong (0x4, 0x3)"}, {2, 0x1804, "Unknown (0x4, 0x6)"},
      {2, 0x0418, "Unknown (0x24, 0x1)"},          {1, 0x0407, "German (0x7, 0x1)"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(emulation.writeDword("PlatformId", c.platformId), platform::kSuccess);
    ASSERT_EQ(emulation.writeDword("SystemLanguage", c.language), platform::kSuccess);
    // A fresh object per case reads the language written just above.
    const std::string support = TEnvioSOS(setup()).SupportInformation();
    EXPECT_NE(support.find(std::string("(Idioma del sistema operativo): ") + c.line + "\n\nEnquiry"), std::string::npos)
        << support;
  }
}

}  // namespace
