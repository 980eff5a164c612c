// The Debian package as a desktop machine gets it: unpacked (dpkg -x) into a temporary folder,
// its install step run against a temporary machine root named in its configuration file, then
// its programs started from there without ORVAN_ROOT.
#include "other_user.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 30000;
const char* const kProductKey = "HKLM\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  Outcome result;
  if (process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit)
    result.code = process.exitCode();
  result.output = process.readAll().toStdString();
  return result;
}

mode_t modeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class PackageInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvan package.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    top_ = pattern;
    ::chmod(top_.c_str(), 0755);  // the second user reaches the unpacked programs
    root_ = top_ / "machine root";
    product_ = top_ / "unpacked/usr/lib/orvan-antivirus-base";
    ASSERT_EQ(run("dpkg", {"-x", ORVAN_TEST_PACKAGE, QString::fromStdString((top_ / "unpacked").string())},
                  QProcessEnvironment::systemEnvironment()).code, 0);
    ASSERT_TRUE(fs::is_directory(product_));
    // The unpacked copy names the temporary machine where the installed one names /var/lib/orvan.
    std::ofstream(product_ / "orvan-machine.conf", std::ios::trunc) << "# test machine\n" << root_.string() << "\n";
    const Outcome installed = setup();
    ASSERT_EQ(installed.code, 0) << installed.output;
  }

  void TearDown() override {
    std::error_code ec;
    fs::remove_all(top_, ec);
  }

  // The install step the package's postinst runs, against the temporary machine.
  Outcome setup() const {
    return run(QString::fromStdString((product_ / "orvan-machine-setup").string()),
               {"--root", QString::fromStdString(root_.string())}, environment());
  }

  // The environment of a desktop session: no ORVAN_ROOT, a home of its own.
  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("ORVAN_ROOT");
    environment.remove("XDG_DATA_HOME");
    environment.insert("HOME", QString::fromStdString((top_ / "home").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ORVAN_AUTO_ANSWER", "ok");
    return environment;
  }

  Outcome reg(const QStringList& arguments) const {
    return run(QString::fromStdString((product_ / "orvan-reg").string()), arguments, environment());
  }

  std::string productValue(const QString& name) const { return reg({"query", kProductKey, "/v", name}).output; }

  QString program(const char* name) const { return QString::fromStdString((product_ / name).string()); }

  fs::path top_, root_, product_;
};

TEST_F(PackageInstall, PackageFilesBelongToRootAndNoneIsWritableByUsers) {
  const Outcome contents = run("dpkg-deb", {"--contents", ORVAN_TEST_PACKAGE}, QProcessEnvironment::systemEnvironment());
  ASSERT_EQ(contents.code, 0);
  std::istringstream lines(contents.output);
  int entries = 0;
  for (std::string line; std::getline(lines, line); ++entries) {
    std::istringstream fields(line);
    std::string mode, owner;
    fields >> mode >> owner;
    EXPECT_EQ(owner, "root/root") << line;
    ASSERT_GE(mode.size(), 10u) << line;
    EXPECT_TRUE(mode[5] != 'w' && mode[8] != 'w') << line;
  }
  EXPECT_GT(entries, 50);
  // The menu entry, its icon in the theme's sizes and the monitor's autostart entry.
  const fs::path unpacked = top_ / "unpacked";
  for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
    EXPECT_TRUE(fs::is_regular_file(unpacked / "usr/share/icons/hicolor" / size / "apps/orvan-antivirus-base.png")) << size;
  EXPECT_TRUE(fs::is_regular_file(unpacked / "usr/share/icons/hicolor/scalable/apps/orvan-antivirus-base.svg"));
  std::ifstream menu(unpacked / "usr/share/applications/orvan-antivirus-base.desktop");
  std::ifstream autostart(unpacked / "etc/xdg/autostart/orvan-antivirus-base-monitor.desktop");
  std::stringstream menuText, autostartText;
  menuText << menu.rdbuf();
  autostartText << autostart.rdbuf();
  EXPECT_NE(menuText.str().find("Exec=/usr/lib/orvan-antivirus-base/AVBase\n"), std::string::npos);
  EXPECT_NE(autostartText.str().find("Exec=/usr/lib/orvan-antivirus-base/Aovxdwin\n"), std::string::npos);
  // The installed package names the machine of all users, and its install step sets up that one.
  const Outcome control = run("dpkg-deb", {"--ctrl-tarfile", ORVAN_TEST_PACKAGE}, QProcessEnvironment::systemEnvironment());
  ASSERT_EQ(control.code, 0);
  EXPECT_NE(control.output.find("/usr/lib/orvan-antivirus-base/orvan-machine-setup --root /var/lib/orvan"),
            std::string::npos);
  const Outcome shipped = run("sh", {"-c", "dpkg-deb --fsys-tarfile \"$0\" | tar -xOf - ./usr/lib/orvan-antivirus-base/orvan-machine.conf",
                                 ORVAN_TEST_PACKAGE}, QProcessEnvironment::systemEnvironment());
  EXPECT_NE(shipped.output.find("\n/var/lib/orvan\n"), std::string::npos) << shipped.output;
}

TEST_F(PackageInstall, InstallStepMakesTheMachineWithTheModesOfTheFolderRules) {
  EXPECT_EQ(modeOf(root_), 0755u);
  EXPECT_EQ(modeOf(root_ / "machine"), 0755u);
  EXPECT_EQ(modeOf(root_ / "machine/report"), 0755u);
  EXPECT_EQ(modeOf(root_ / "machine/ProgramData/Orvan Software"), 0755u);
  EXPECT_EQ(modeOf(root_ / "machine/objects"), 01777u);
  EXPECT_EQ(modeOf(root_ / "users"), 01777u);
  EXPECT_EQ(modeOf(root_ / "sessions"), 01777u);
  EXPECT_EQ(modeOf(root_ / "machine/registry.hive"), 0644u);
  // The programs found the machine through the configuration file, without ORVAN_ROOT.
  EXPECT_NE(productValue("Instalador").find(product_.string() + "/"), std::string::npos);
  EXPECT_FALSE(fs::exists(top_ / "home/.local/share/orvan-machine"));
}

TEST_F(PackageInstall, AMachineConfigurationOthersMayChangeIsRefused) {
  const fs::path config = product_ / "orvan-machine.conf";
  const struct {
    fs::path path;
    mode_t mode;
  } cases[] = {{config, 0666}, {config, 0620}, {product_, 0777}};
  for (const auto& c : cases) {
    const mode_t before = modeOf(c.path);
    ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
    const Outcome query = reg({"query", kProductKey, "/v", "Language"});
    EXPECT_NE(query.code, 0) << c.path << " " << std::oct << c.mode;
    EXPECT_NE(query.output.find("refusing the machine configuration"), std::string::npos) << query.output;
    ::chmod(c.path.c_str(), before);
  }
  EXPECT_EQ(reg({"query", kProductKey, "/v", "Language"}).code, 0);
}

TEST_F(PackageInstall, RunningTheInstallStepAgainKeepsUsersValuesAndCompletesWhatIsMissing) {
  ASSERT_EQ(reg({"add", kProductKey, "/v", "LabRelay", "/d", "relay.example.org", "/f"}).code, 0);
  ASSERT_EQ(reg({"add", kProductKey, "/v", "Language", "/t", "REG_DWORD", "/d", "0", "/f"}).code, 0);
  ASSERT_EQ(reg({"add", kProductKey, "/v", "Version", "/d", "0.9.0", "/f"}).code, 0);
  ASSERT_EQ(reg({"delete", kProductKey, "/v", "InstallMem", "/f"}).code, 0);
  // What an interrupted first run might have left undone.
  fs::remove_all(root_ / "sessions");
  fs::remove_all(root_ / "machine/objects");

  const Outcome again = setup();
  ASSERT_EQ(again.code, 0) << again.output;
  EXPECT_NE(productValue("LabRelay").find("relay.example.org"), std::string::npos);
  EXPECT_NE(productValue("Language").find("0x0"), std::string::npos);
  EXPECT_NE(productValue("InstallMem").find("0x200"), std::string::npos);
  EXPECT_NE(productValue("Version").find("REG_SZ    " PROJECT_VERSION_TEXT), std::string::npos) << productValue("Version");
  EXPECT_EQ(modeOf(root_ / "sessions"), 01777u);
  EXPECT_EQ(modeOf(root_ / "machine/objects"), 01777u);
}

TEST_F(PackageInstall, ConsoleAndMonitorRunFromTheUnpackedProduct) {
  QProcessEnvironment quitAfterShow = environment();
  quitAfterShow.insert("ORVAN_QUIT_AFTER_FIRST_SHOW", "1");
  const Outcome console = run(program("AVBase"), {}, quitAfterShow);
  EXPECT_EQ(console.code, 0) << console.output;
  const fs::path session = root_ / "sessions" / std::to_string(::getuid());
  EXPECT_EQ(modeOf(session), 0700u);
  EXPECT_EQ(modeOf(root_ / "users" / std::to_string(::getuid())), 0700u);

  QProcess monitor;
  monitor.setProcessEnvironment(environment());
  monitor.start(program("Aovxdwin"), {});
  ASSERT_TRUE(monitor.waitForStarted(kWaitMs));
  bool published = false;
  for (int i = 0; i < 200 && !published && monitor.state() == QProcess::Running; ++i) {
    published = fs::exists(session / "Aovxdwin.state");
    if (!published) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(published) << monitor.readAllStandardError().toStdString();
  monitor.terminate();
  EXPECT_TRUE(monitor.waitForFinished(kWaitMs));
}

TEST_F(PackageInstall, AnotherUserCannotWriteTheMachineHiveButHasAHiveOfTheirOwn) {
  if (!canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
  // setpriv passes this process's environment on: that of a desktop session.
  ::unsetenv("ORVAN_ROOT");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", (top_ / "home").c_str(), 1);
  const std::string tool = (product_ / "orvan-reg").string();
  std::string output;
  EXPECT_NE(runProgramAsUser(kOtherUser, {tool, "add", kProductKey, "/v", "Language", "/t", "REG_DWORD", "/d", "0", "/f"}, &output), 0)
      << output;
  EXPECT_NE(productValue("Language").find("0x1"), std::string::npos);
  EXPECT_EQ(runProgramAsUser(kOtherUser, {tool, "query", kProductKey, "/v", "Language"}, &output), 0) << output;
  EXPECT_EQ(runProgramAsUser(kOtherUser, {tool, "add", "HKCU\\Software\\Test", "/v", "Name", "/d", "x", "/f"}, &output), 0)
      << output;
  const fs::path hisFolder = root_ / "users" / std::to_string(kOtherUser);
  struct stat st {};
  ASSERT_EQ(::stat(hisFolder.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

}  // namespace
