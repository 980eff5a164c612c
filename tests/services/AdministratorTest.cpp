/*
 * Exercises the administrator checks on a temporary machine: the registry and folder write probes,
 * the product log folder lookup, the overall administrator verdict and the memory check. SetUp
 * creates an install folder with Firewall and setup subfolders, records it as the install folder,
 * points the uninstall entry's LogFile into setup and sets Language. It then arms automatic
 * answers for message boxes. Tests read the boxes a call raised through shown(), and use
 * runUnprivileged to check each probe from the other user's side as well. TearDown stops the
 * automatic answering.
 */
#include "ServicesTestSupport.h"
#include "temp_machine.h"

#include "interfaces/BSForms.h"
#include "platform/machine.h"
#include "platform/system.h"
#include "services/Administrator.h"
#include "services/AlertWindows.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace fs = std::filesystem;
using platform::RegRoot;

namespace {

class AdministratorTest : public TempMachineTest {
 protected:
  // Boxes are answered without showing and recorded.
  std::vector<alerts::AutoAnsweredBox> shown() { return alerts::TakeAutoAnsweredBoxes(); }
  fs::path install() const { return machine.scratch() / "install"; }
  void SetUp() override {
    fs::create_directories(install() / "Firewall");
    fs::create_directories(install() / "setup");
    setInstallFolder(install());
    setString(RegRoot::LocalMachine, std::string(kUninstallKey) + "\\" + kInstallerCodeDefault, "LogFile",
              (install() / "setup" / "install.log").string());
    setDword(RegRoot::LocalMachine, kProductRegKey, "Language", 1);
    // From here on, boxes are answered with OK. The take that follows empties the record, so each
    // test sees only the boxes its own calls raised.
    alerts::AnswerBoxes({IDOK});
    alerts::TakeAutoAnsweredBoxes();
  }
  void TearDown() override { alerts::StopAnsweringBoxes(); }
};

TEST_F(AdministratorTest, RegistryProbe) {
  // A key that does not exist counts as writable, both here and for the unprivileged user below.
  EXPECT_TRUE(CanWriteRegistryKey("SOFTWARE\\No Such Key"));
  EXPECT_TRUE(CanWriteRegistryKey(kProductRegKey));
  // A user who may not write the machine hive fails on a key that exists, passes on one that
  // does not.
  EXPECT_FALSE(runUnprivileged([] { return CanWriteRegistryKey(kProductRegKey); }));
  EXPECT_TRUE(runUnprivileged([] { return CanWriteRegistryKey("SOFTWARE\\No Such Key"); }));
}

TEST_F(AdministratorTest, FolderProbeCreatesAndRemovesItsFile) {
  const fs::path folder = machine.scratch() / "probe me";
  fs::create_directories(folder);
  EXPECT_TRUE(CanWriteFolder(folder.c_str()));
  // A successful probe leaves no probe file behind, and a folder that does not exist still counts
  // as writable.
  EXPECT_FALSE(fs::exists(folder / kProbeFileName));
  EXPECT_TRUE(CanWriteFolder((machine.scratch() / "absent").c_str()));
  // The refused path must also leave no probe file, as the next check shows.
  EXPECT_FALSE(runUnprivileged([folder] { return CanWriteFolder(folder.c_str()); }));
  EXPECT_FALSE(fs::exists(folder / kProbeFileName));
}

TEST_F(AdministratorTest, FolderProbeNeverWritesThroughALink) {
  const fs::path folder = machine.scratch() / "linked";
  fs::create_directories(folder);
  const fs::path victim = machine.scratch() / "victim.txt";
  writeFile(victim, "keep me");
  // The probe's file name already exists as a symlink to a file outside the folder. The probe must
  // still succeed, leave the target's text unchanged and remove the link.
  fs::create_symlink(victim, folder / kProbeFileName);
  EXPECT_TRUE(CanWriteFolder(folder.c_str()));
  EXPECT_EQ(readFile(victim), "keep me");
  // symlink_status looks at the link itself rather than its target, so any leftover link fails
  // this check.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / kProbeFileName)));
}

TEST_F(AdministratorTest, LogFolder) {
  char out[260];
  // The folder is the parent of the LogFile path set in SetUp, returned with a trailing slash.
  ASSERT_TRUE(GetProductLogFolder(out, sizeof out));
  EXPECT_EQ(std::string(out), (install() / "setup").string() + "/");
  // With PRODUCT_ID set to 5 the lookup is expected to fail, and on failure the buffer holds an
  // empty string.
  setDword(RegRoot::LocalMachine, kProductRegKey, "PRODUCT_ID", 5);
  EXPECT_FALSE(GetProductLogFolder(out, sizeof out));
  EXPECT_STREQ(out, "");
}

TEST_F(AdministratorTest, AdministratorWhenEverythingIsWritable) {
  EXPECT_TRUE(IsAdministrator());
  // True asks for a box on refusal; none appears because the check passes.
  EXPECT_TRUE(RequireAdministrator(true));
  EXPECT_TRUE(shown().empty());
}

TEST_F(AdministratorTest, ReadOnlyInstallFolderFailsEvenWithWritableKeys) {
  // Only the install folder refuses the unprivileged user: everything else is made writable.
  const fs::path drivers = fs::path(GetSystemDir()) / "Drivers";
  fs::create_directories(drivers);
  // The Firewall, setup and Drivers folders are opened to everyone, so the install folder itself
  // is the only obstacle left.
  for (const fs::path& p : {install() / "Firewall", install() / "setup", drivers}) fs::permissions(p, fs::perms::all);
  // Folders open to everyone are sticky, as the machine's shared folders must be.
  const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
  fs::permissions(machine.root(), shared);
  fs::permissions(platform::machineFolder(), shared);
  for (const auto& entry : fs::recursive_directory_iterator(platform::machineFolder()))
    fs::permissions(entry.path(), entry.is_directory() ? shared : fs::perms::all);
  // The unprivileged user can write the product key, yet the verdict stays false until the install
  // folder is opened too.
  EXPECT_TRUE(runUnprivileged([] { return CanWriteRegistryKey(kProductRegKey); }));
  EXPECT_FALSE(runUnprivileged([] { return IsAdministrator(); }));
  fs::permissions(install(), fs::perms::all);
  EXPECT_TRUE(runUnprivileged([] { return IsAdministrator(); }));
}

TEST_F(AdministratorTest, RefusalsTellWhyWhenAsked) {
  // The lambda runs as the unprivileged user and returns true on any broken expectation, so one
  // EXPECT_FALSE covers them all. Both calls must refuse. Only the second, which asks to be told,
  // may record a box, and that box must carry the information icon and the install caption.
  EXPECT_FALSE(runUnprivileged([this] {
    const bool silent = RequireAdministrator(false);
    const bool told = RequireAdministratorToInstall(true);
    const auto boxes = shown();
    return silent || told || boxes.size() != 1 || boxes[0].caption != QStringLiteral("Instalar protección") ||
           (boxes[0].style & MB_ICONINFORMATION) != MB_ICONINFORMATION;
  }));
}

TEST_F(AdministratorTest, MemoryCheck) {
  // The physical memory size is read from the emulation key. The check passes at 94 MB and fails
  // at 92 MB.
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PhysicalMemoryMB", 94);
  EXPECT_TRUE(HasMemoryForProtections(true));
  EXPECT_TRUE(shown().empty());
  setDword(RegRoot::LocalMachine, platform::kEmulationKey, "PhysicalMemoryMB", 92);
  // With false the refusal is silent; with true exactly one warning box is recorded.
  EXPECT_FALSE(HasMemoryForProtections(false));
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(HasMemoryForProtections(true));
  const auto boxes = shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].style & MB_ICONWARNING, MB_ICONWARNING);
  EXPECT_EQ(boxes[0].caption, QStringLiteral("No se puede instalar la protección seleccionada"));
  EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Es necesario disponer como mínimo de <B>96MB</B> de memoria")));
  // The text lists the missing protections as HTML lines after a double break.
  EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("<BR><BR>  . Protección contra amenazas desconocidas<BR>  . ")));
  EXPECT_TRUE(boxes[0].text.endsWith(
      QStringLiteral("<BR><BR><BR>Te recomendamos que amplíes la memoria de tu PC para poder disponer de una "
                     "protección completa.")));
}

}  // namespace
