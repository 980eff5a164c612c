// The Debian package as a desktop machine gets it: unpacked (dpkg -x) into a temporary folder,
// its install step run against a temporary machine root named in its configuration file, then
// its programs started from there without ORVAN_ROOT.
#include "other_user.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Limit in milliseconds for each process run and each polled condition.
constexpr int kWaitMs = 30000;
// Registry key of the product's values, read and written through the package's reg tool.
const char* const kProductKey = "HKLM\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base";
// The product's group on the test machine: a group id no group there has.
constexpr gid_t kProductGroup = 54330;

// Result of one program run.
struct Outcome {
  // Stays -1 when the process did not finish within kWaitMs or did not exit normally, e.g. was
  // killed by a signal.
  int code = -1;
  std::string output;
};

// Runs a program to its end, with standard output and error merged into one stream.
Outcome run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  Outcome result;
  if (process.waitForFinished(kWaitMs) && process.exitStatus() == QProcess::NormalExit)
    result.code = process.exitCode();
  // Output is read even after a timeout, so a failure message still shows what the program had
  // printed.
  result.output = process.readAll().toStdString();
  return result;
}

mode_t modeOf(const fs::path& path) {
  struct stat st {};
  // Keeps the permission bits with setuid, setgid and sticky, e.g. 01777; lstat reports a
  // symlink's own mode; 0 when the path cannot be read.
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Owner, group and mode of a path without following a final symlink; zero-filled when lstat fails.
struct stat statOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

// Checks every 50 ms; false once more than ms milliseconds have passed with the condition still
// false.
bool waitUntil(const std::function<bool()>& done, int ms = kWaitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// setpriv's arguments that run a program as user `uid` with group `gid` and no other groups.
QStringList asUser(unsigned uid, unsigned gid, const QString& program, const QStringList& arguments = {}) {
  // E.g. uid 1001, gid 1001 and program p give --reuid=1001 --regid=1001 --clear-groups -- p.
  return QStringList{"--reuid=" + QString::number(uid), "--regid=" + QString::number(gid), "--clear-groups", "--",
                     program} +
         arguments;
}

// The real, effective, saved and file-system group ids of a process, as /proc shows them.
std::string groupIdsOf(qint64 pid) {
  // The four ids follow the tab after the Gid: label, e.g. "1001\t1001\t1001\t1001".
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Gid:\t", 0) == 0) return line.substr(5);
  return {};
}

class PackageInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the Xs; the space in the name puts a space in every path below.
    char pattern[] = "/tmp/orvan package.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    top_ = pattern;
    ::chmod(top_.c_str(), 0755);  // the second user reaches the unpacked programs
    root_ = top_ / "machine root";
    // Where the package's files land under the unpacked tree.
    product_ = top_ / "unpacked/usr/lib/orvan-antivirus-base";
    // dpkg -x only extracts the files and runs none of the package's scripts, so the install step
    // is run by hand below.
    ASSERT_EQ(run("dpkg", {"-x", ORVAN_TEST_PACKAGE, QString::fromStdString((top_ / "unpacked").string())},
                  QProcessEnvironment::systemEnvironment())
                  .code,
              0);
    ASSERT_TRUE(fs::is_directory(product_));
    // A configuration that names the temporary root and no group, written before the first setup.
    writeConfig("");
    const Outcome installed = setup();
    ASSERT_EQ(installed.code, 0) << installed.output;
  }

  // The unpacked copy names the temporary machine where the installed one names /var/lib/orvan.
  void writeConfig(const std::string& more) const {
    // A comment line, the machine root on its own line, then any extra lines such as a group line.
    std::ofstream(product_ / "orvan-machine.conf", std::ios::trunc) << "# test machine\n"
                                                                    << root_.string() << "\n"
                                                                    << more;
  }

  // What the package's postinst does with its group: the configuration names it, the install
  // step gives it the report and counters folders, and the monitor runs setgid to it.
  void shareWithProductGroup() const {
    // Setup runs a second time, now with the group, so that it hands the shared folders to that
    // group.
    writeConfig("group " + std::to_string(kProductGroup) + "\n");
    const Outcome installed = setup({"--group", QString::number(kProductGroup)});
    ASSERT_EQ(installed.code, 0) << installed.output;
    const fs::path monitor = product_ / "Aovxdwin";
    // Owned by root and by the product's group.
    ASSERT_EQ(::chown(monitor.c_str(), 0, kProductGroup), 0);
    // With setgid, the program takes the product's group as its effective group when any user
    // starts it.
    ASSERT_EQ(::chmod(monitor.c_str(), 02755), 0);
  }

  // A desktop session's environment for the programs run through setpriv (which passes this
  // process's environment on).
  void useSessionEnvironment() const {
    ::unsetenv("ORVAN_ROOT");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", (top_ / "home").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  // Returns the process still running; a start failure only records a failure, and callers
  // terminate the process.
  std::unique_ptr<QProcess> startMonitor(const QString& runner, const QStringList& arguments,
                                         const QProcessEnvironment& environment) const {
    auto monitor = std::make_unique<QProcess>();
    monitor->setProcessEnvironment(environment);
    monitor->start(runner, arguments);
    EXPECT_TRUE(monitor->waitForStarted(kWaitMs));
    return monitor;
  }

  // State file that a user's monitor publishes in that user's session folder while it runs.
  fs::path stateOf(unsigned uid) const { return root_ / "sessions" / std::to_string(uid) / "Aovxdwin.state"; }

  // Errors are ignored, so cleanup never fails a test.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(top_, ec);
  }

  // The install step the package's postinst runs, against the temporary machine.
  Outcome setup(const QStringList& more = {}) const {
    // Runs with the session environment, so setup learns the machine only from --root and the
    // configuration.
    return run(QString::fromStdString((product_ / "orvan-machine-setup").string()),
               QStringList{"--root", QString::fromStdString(root_.string())} + more, environment());
  }

  // The environment of a desktop session: no ORVAN_ROOT, a home of its own.
  QProcessEnvironment environment() const {
    // The machine-root and data-home variables are dropped, so the programs find the machine
    // through the configuration file.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("ORVAN_ROOT");
    environment.remove("XDG_DATA_HOME");
    // A home inside the temporary folder keeps per-user files out of the real home.
    environment.insert("HOME", QString::fromStdString((top_ / "home").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
  }

  Outcome reg(const QStringList& arguments) const {
    return run(QString::fromStdString((product_ / "orvan-reg").string()), arguments, environment());
  }

  // Full query output; tests search it for a type and its data.
  std::string productValue(const QString& name) const { return reg({"query", kProductKey, "/v", name}).output; }

  QString program(const char* name) const { return QString::fromStdString((product_ / name).string()); }

  fs::path top_, root_, product_;
};

// Checks the package listing, its desktop entries and the steps of its maintainer scripts.
TEST_F(PackageInstall, PackageFilesBelongToRootAndNoneIsWritableByUsers) {
  const Outcome contents =
      run("dpkg-deb", {"--contents", ORVAN_TEST_PACKAGE}, QProcessEnvironment::systemEnvironment());
  ASSERT_EQ(contents.code, 0);
  std::istringstream lines(contents.output);
  int entries = 0;
  // Each dpkg-deb --contents line starts with a mode string such as -rw-r--r-- and then
  // owner/group.
  for (std::string line; std::getline(lines, line); ++entries) {
    std::istringstream fields(line);
    std::string mode, owner;
    fields >> mode >> owner;
    EXPECT_EQ(owner, "root/root") << line;
    ASSERT_GE(mode.size(), 10u) << line;
    // Index 5 is the group's write flag and index 8 everyone else's: -rw-r--r-- passes, -rw-rw-r--
    // fails.
    EXPECT_TRUE(mode[5] != 'w' && mode[8] != 'w') << line;
  }
  // Keeps an empty or cut-short listing from passing the loop with nothing checked.
  EXPECT_GT(entries, 50);
  // The menu entry, its icon in the theme's sizes and the monitor's autostart entry.
  const fs::path unpacked = top_ / "unpacked";
  // One PNG icon for each of the theme's fixed sizes, plus the scalable SVG below.
  for (const char* size : {"16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"})
    EXPECT_TRUE(fs::is_regular_file(unpacked / "usr/share/icons/hicolor" / size / "apps/orvan-antivirus-base.png"))
        << size;
  EXPECT_TRUE(fs::is_regular_file(unpacked / "usr/share/icons/hicolor/scalable/apps/orvan-antivirus-base.svg"));
  std::ifstream menu(unpacked / "usr/share/applications/orvan-antivirus-base.desktop");
  std::ifstream autostart(unpacked / "etc/xdg/autostart/orvan-antivirus-base-monitor.desktop");
  std::stringstream menuText, autostartText;
  menuText << menu.rdbuf();
  autostartText << autostart.rdbuf();
  EXPECT_NE(menuText.str().find("Exec=/usr/lib/orvan-antivirus-base/AVBase\n"), std::string::npos);
  EXPECT_NE(autostartText.str().find("Exec=/usr/lib/orvan-antivirus-base/Aovxdwin\n"), std::string::npos);
  // The installed package names the machine of all users, and its install step sets up that one.
  const Outcome control =
      run("dpkg-deb", {"--ctrl-tarfile", ORVAN_TEST_PACKAGE}, QProcessEnvironment::systemEnvironment());
  // The control archive holds the maintainer scripts; each step must appear in it exactly as
  // written.
  ASSERT_EQ(control.code, 0);
  for (const char* step : {"/usr/lib/orvan-antivirus-base/orvan-machine-setup --root /var/lib/orvan --group orvan",
                           "dpkg-statoverride --update --add root orvan 2755 /usr/lib/orvan-antivirus-base/Aovxdwin",
                           "/usr/lib/orvan-antivirus-base/orvan-stop-monitors --wait 10"})
    EXPECT_NE(control.output.find(step), std::string::npos) << step;
  // $0 is the package path, given as the argument after the script; tar -O writes that one file to
  // the output.
  const Outcome shipped =
      run("sh",
          {"-c", "dpkg-deb --fsys-tarfile \"$0\" | tar -xOf - ./usr/lib/orvan-antivirus-base/orvan-machine.conf",
           ORVAN_TEST_PACKAGE},
          QProcessEnvironment::systemEnvironment());
  // The shipped configuration names the system root and the group, each on a line of its own.
  EXPECT_NE(shipped.output.find("\n/var/lib/orvan\n"), std::string::npos) << shipped.output;
  EXPECT_NE(shipped.output.find("\ngroup orvan\n"), std::string::npos) << shipped.output;
}

TEST_F(PackageInstall, InstallStepMakesTheMachineWithTheModesOfTheFolderRules) {
  // The fixture's setup already ran, so these are the modes it gave.
  EXPECT_EQ(modeOf(root_), 0755u);
  EXPECT_EQ(modeOf(root_ / "machine"), 0755u);
  EXPECT_EQ(modeOf(root_ / "machine/report"), 0755u);
  EXPECT_EQ(modeOf(root_ / "machine/ProgramData/Orvan Software"), 0755u);
  // Sticky and writable by all, so each user can remove or rename only their own entries.
  EXPECT_EQ(modeOf(root_ / "machine/objects"), 01777u);
  EXPECT_EQ(modeOf(root_ / "users"), 01777u);
  EXPECT_EQ(modeOf(root_ / "sessions"), 01777u);
  // Everyone can read the machine hive; only its owner can write it.
  EXPECT_EQ(modeOf(root_ / "machine/registry.hive"), 0644u);
  // The programs found the machine through the configuration file, without ORVAN_ROOT.
  EXPECT_NE(productValue("Instalador").find(product_.string() + "/"), std::string::npos);
  // Nothing was created under the session's home data folder.
  EXPECT_FALSE(fs::exists(top_ / "home/.local/share/orvan-machine"));
}

TEST_F(PackageInstall, AMachineConfigurationOthersMayChangeIsRefused) {
  const fs::path config = product_ / "orvan-machine.conf";
  // Each case makes one thing writable by others: the configuration by everyone (0666), the
  // configuration by its group (0620), or the product folder by everyone.
  const struct {
    fs::path path;
    mode_t mode;
  } cases[] = {{config, 0666}, {config, 0620}, {product_, 0777}};
  for (const auto& c : cases) {
    const mode_t before = modeOf(c.path);
    // One change at a time; the old mode is put back after each case.
    ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
    const Outcome query = reg({"query", kProductKey, "/v", "Language"});
    // Refused with a non-zero exit code and the message checked next.
    EXPECT_NE(query.code, 0) << c.path << " " << std::oct << c.mode;
    EXPECT_NE(query.output.find("refusing the machine configuration"), std::string::npos) << query.output;
    ::chmod(c.path.c_str(), before);
  }
  // With every mode restored the same query succeeds, so the refusals came from the modes.
  EXPECT_EQ(reg({"query", kProductKey, "/v", "Language"}).code, 0);
}

TEST_F(PackageInstall, RunningTheInstallStepAgainKeepsUsersValuesAndCompletesWhatIsMissing) {
  // Gives three values new data and deletes a fourth before setup runs again.
  ASSERT_EQ(reg({"add", kProductKey, "/v", "LabRelay", "/d", "relay.example.org", "/f"}).code, 0);
  ASSERT_EQ(reg({"add", kProductKey, "/v", "Language", "/t", "REG_DWORD", "/d", "0", "/f"}).code, 0);
  ASSERT_EQ(reg({"add", kProductKey, "/v", "Version", "/d", "0.9.0", "/f"}).code, 0);
  ASSERT_EQ(reg({"delete", kProductKey, "/v", "InstallMem", "/f"}).code, 0);
  // What an interrupted first run might have left undone.
  fs::remove_all(root_ / "sessions");
  fs::remove_all(root_ / "machine/objects");

  // Setup must succeed over the existing machine.
  const Outcome again = setup();
  ASSERT_EQ(again.code, 0) << again.output;
  EXPECT_NE(productValue("LabRelay").find("relay.example.org"), std::string::npos);
  // Language keeps the 0 set above rather than being reset.
  EXPECT_NE(productValue("Language").find("0x0"), std::string::npos);
  // InstallMem, deleted above, is back.
  EXPECT_NE(productValue("InstallMem").find("0x200"), std::string::npos);
  // Version set to 0.9.0 above is replaced by the built one.
  EXPECT_NE(productValue("Version").find("REG_SZ    " PROJECT_VERSION_TEXT), std::string::npos)
      << productValue("Version");
  // Both removed folders are made again with their sticky modes.
  EXPECT_EQ(modeOf(root_ / "sessions"), 01777u);
  EXPECT_EQ(modeOf(root_ / "machine/objects"), 01777u);
}

TEST_F(PackageInstall, ConsoleAndMonitorRunFromTheUnpackedProduct) {
  QProcessEnvironment quitAfterShow = environment();
  // Makes the console quit after its first show, so run() returns.
  quitAfterShow.insert("ORVAN_QUIT_AFTER_FIRST_SHOW", "1");
  const Outcome console = run(program("AVBase"), {}, quitAfterShow);
  EXPECT_EQ(console.code, 0) << console.output;
  const fs::path session = root_ / "sessions" / std::to_string(::getuid());
  // The console made this user's session and user folders, each private to that user.
  EXPECT_EQ(modeOf(session), 0700u);
  EXPECT_EQ(modeOf(root_ / "users" / std::to_string(::getuid())), 0700u);

  QProcess monitor;
  monitor.setProcessEnvironment(environment());
  monitor.start(program("Aovxdwin"), {});
  ASSERT_TRUE(monitor.waitForStarted(kWaitMs));
  bool published = false;
  // Polls up to 200 × 50 ms = 10 s, and stops early if the monitor exits.
  for (int i = 0; i < 200 && !published && monitor.state() == QProcess::Running; ++i) {
    published = fs::exists(session / "Aovxdwin.state");
    if (!published) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(published) << monitor.readAllStandardError().toStdString();
  // Stops the monitor and expects it to end within kWaitMs.
  monitor.terminate();
  EXPECT_TRUE(monitor.waitForFinished(kWaitMs));
}

TEST_F(PackageInstall, AnotherUserCannotWriteTheMachineHiveButHasAHiveOfTheirOwn) {
  // Skipped unless the test can act as other users.
  if (!canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
  // setpriv passes this process's environment on: that of a desktop session.
  ::unsetenv("ORVAN_ROOT");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", (top_ / "home").c_str(), 1);
  // The reg tool of the unpacked package, run as the other user.
  const std::string tool = (product_ / "orvan-reg").string();
  std::string output;
  // Writing a value in the machine hive fails for the other user.
  EXPECT_NE(runProgramAsUser(kOtherUser,
                             {tool, "add", kProductKey, "/v", "Language", "/t", "REG_DWORD", "/d", "0", "/f"}, &output),
            0)
      << output;
  // Language still reads as setup left it.
  EXPECT_NE(productValue("Language").find("0x1"), std::string::npos);
  EXPECT_EQ(runProgramAsUser(kOtherUser, {tool, "query", kProductKey, "/v", "Language"}, &output), 0) << output;
  // Writing under HKCU succeeds: it goes to that user's own hive.
  EXPECT_EQ(runProgramAsUser(kOtherUser, {tool, "add", "HKCU\\Software\\Test", "/v", "Name", "/d", "x", "/f"}, &output),
            0)
      << output;
  // The user's folder is created owned by that user, with mode 0700.
  const fs::path hisFolder = root_ / "users" / std::to_string(kOtherUser);
  struct stat st {};
  ASSERT_EQ(::stat(hisFolder.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(PackageInstall, AnOrdinaryUsersMonitorRecordsForTheMachineAndOtherUsersReadIt) {
  if (!canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
  // The configuration names the product's group, setup hands it the folders, and the monitor runs
  // setgid to it.
  shareWithProductGroup();
  useSessionEnvironment();
  const fs::path reportFolder = root_ / "machine/report";
  const fs::path report = reportFolder / "events.dat";
  const fs::path countersFolder = root_ / "machine/ProgramData/Orvan Software";
  const fs::path counters = countersFolder / "OrvCntrs.dat";
  // Both folders belong to root and the product's group, with group write and setgid, so files
  // made inside take the folder's group.
  for (const fs::path& folder : {reportFolder, countersFolder}) {
    const struct stat st = statOf(folder);
    EXPECT_EQ(st.st_mode & 07777, 02775u) << folder;
    EXPECT_EQ(st.st_uid, 0u) << folder;
    EXPECT_EQ(st.st_gid, kProductGroup) << folder;
  }
  // The report is group-writable and in the product's group.
  EXPECT_EQ(modeOf(report), 0664u);
  EXPECT_EQ(statOf(report).st_gid, kProductGroup);
  // The machine hive keeps root's group, so the product's group gives no write there.
  EXPECT_EQ(modeOf(root_ / "machine/registry.hive"), 0644u);
  EXPECT_EQ(statOf(root_ / "machine/registry.hive").st_gid, 0u);

  // The monitor's user points it elsewhere; it keeps to the installed machine all the same.
  const fs::path elsewhere = top_ / "elsewhere";
  // The machine root points elsewhere; the checks below expect nothing to appear there.
  QProcessEnvironment steered = environment();
  steered.insert("ORVAN_ROOT", QString::fromStdString(elsewhere.string()));
  // Temporary files would go into the report folder; it must end with just its one file.
  steered.insert("TMPDIR", QString::fromStdString(reportFolder.string()));
  const auto monitor = startMonitor("setpriv", asUser(kOtherUser, kOtherUser, program("Aovxdwin")), steered);
  ASSERT_TRUE(waitUntil([&] { return fs::exists(stateOf(kOtherUser)); }))
      << monitor->readAllStandardError().toStdString();
  // Between writes it holds the product's group only as its saved group.
  const std::string own = std::to_string(kOtherUser), group = std::to_string(kProductGroup);
  // Fields are real, effective, saved and file-system group: own, own, product group, own.
  EXPECT_EQ(groupIdsOf(monitor->processId()), own + "\t" + own + "\t" + group + "\t" + own);
  // It stays undumpable (its memory's /proc entry is root's), so its user cannot trace it.
  EXPECT_EQ(statOf("/proc/" + std::to_string(monitor->processId()) + "/mem").st_uid, 0u);

  // A third user reads the report and the counters through the product's own libraries.
  const fs::path reader = product_ / "package_machine_reader";
  // Copied beside the product's libraries, since the reader loads them from its own folder.
  fs::copy_file(MACHINE_READER_PATH, reader);
  std::string before;
  ASSERT_EQ(runProgramAsUser(kThirdUser, {reader.string()}, &before), 0) << before;
  int events = -1, delivered = -1;
  // Keeps both report numbers as a baseline; today's counters must sum to 0.
  ASSERT_EQ(std::sscanf(before.c_str(), "report %d %d", &events, &delivered), 2) << before;
  EXPECT_NE(before.find("\nblocked 0\n"), std::string::npos) << before;

  std::string output;
  // Run as the monitor's user: two virus events with no pause between them.
  ASSERT_EQ(runProgramAsUser(kOtherUser,
                             {(product_ / "OrvSimulator").string(), "/Count:2", "/Interval:0", "/Kind:virus"}, &output),
            0)
      << output;
  // Both numbers grow by 2 and the counters sum to 2; e.g. a baseline of 5 expects "report 7
  // 7\nblocked 2\n".
  const std::string expected =
      "report " + std::to_string(events + 2) + " " + std::to_string(events + 2) + "\nblocked 2\n";
  std::string after;
  // Polled, since the monitor records the events in its own time.
  EXPECT_TRUE(waitUntil([&] {
    return runProgramAsUser(kThirdUser, {reader.string()}, &after) == 0 && after == expected;
  })) << after
      << " expected " << expected << monitor->readAllStandardError().toStdString();
  // The counters were replaced by that user's monitor; the report kept its owner.
  EXPECT_EQ(statOf(counters).st_uid, kOtherUser);
  // The replacing file kept the product's group, is readable by all and writable only by its
  // owner.
  EXPECT_EQ(statOf(counters).st_gid, kProductGroup);
  EXPECT_EQ(modeOf(counters), 0644u);
  EXPECT_EQ(statOf(report).st_uid, 0u);
  // The machine-root variable given to the monitor was not followed.
  EXPECT_FALSE(fs::exists(elsewhere));
  // Only the report itself is in its folder: no temporary file was left despite TMPDIR.
  EXPECT_EQ(std::distance(fs::directory_iterator(reportFolder), fs::directory_iterator()), 1);

  // No user writes them but through the monitor, and the product's group gives nothing in the
  // machine hive.
  for (const unsigned uid : {kOtherUser, kThirdUser}) {
    // Each user, running inside runAsUser, tries to append to the report and to create new files
    // in both folders; the lambda returns 0 only when all three opens fail.
    EXPECT_EQ(runAsUser(uid,
                        [&] {
                          const int append = ::open(report.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
                          const int planted =
                              ::open((reportFolder / "planted").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                          const int replaced = ::open((countersFolder / "planted").c_str(),
                                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                          return append < 0 && planted < 0 && replaced < 0 ? 0 : 1;
                        }),
              0)
        << uid;
  }
  // Even with the product's group as its own group, the reg tool cannot write the machine hive.
  const Outcome hive = run("setpriv",
                           asUser(kOtherUser, kProductGroup, program("orvan-reg"),
                                  {"add", kProductKey, "/v", "Language", "/t", "REG_DWORD", "/d", "0", "/f"}),
                           environment());
  EXPECT_NE(hive.code, 0) << hive.output;
  EXPECT_NE(productValue("Language").find("0x1"), std::string::npos);

  monitor->terminate();
  EXPECT_TRUE(monitor->waitForFinished(kWaitMs));
}

TEST_F(PackageInstall, OnlyTheProductGroupMayShareAFolderOfRoots) {
  if (!canActAsOtherUsers()) GTEST_SKIP() << "changing owners needs root";
  shareWithProductGroup();
  const fs::path folder = root_ / "machine";
  // One ownership and mode of the machine folder, with whether the configuration names the group
  // and whether the folder is accepted.
  const struct {
    const char* what;
    bool groupNamed;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool accepted;
  } cases[] = {
      {"root's, the product's group writes", true, 0, kProductGroup, 02775, true},
      {"root's, the product's group writes, not setgid", true, 0, kProductGroup, 0775, true},
      {"others may write too", true, 0, kProductGroup, 02777, false},
      {"an unrelated group writes", true, 0, kProductGroup + 1, 02775, false},
      {"a user's, the product's group writes", true, kOtherUser, kProductGroup, 02775, false},
      {"the configuration names no group", false, 0, kProductGroup, 02775, false},
  };
  // Each case rewrites the configuration, then the folder's owner, group and mode, then queries:
  // only a root-owned folder written by no one but the named product group passes, setgid or not.
  for (const auto& c : cases) {
    writeConfig(c.groupNamed ? "group " + std::to_string(kProductGroup) + "\n" : "");
    ASSERT_EQ(::chown(folder.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    const Outcome query = reg({"query", kProductKey, "/v", "Language"});
    // Accepted cases must query with exit code 0.
    if (c.accepted) {
      EXPECT_EQ(query.code, 0) << c.what << ": " << query.output;
    } else {
      EXPECT_NE(query.code, 0) << c.what;
      EXPECT_NE(query.output.find("refusing the folder"), std::string::npos) << c.what << ": " << query.output;
    }
  }
  // Root:root with mode 0755 is accepted while the configuration, as left by the last case, names
  // no group.
  ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  EXPECT_EQ(reg({"query", kProductKey, "/v", "Language"}).code, 0);
}

TEST_F(PackageInstall, StoppingTheMonitorsEndsThoseOfEveryUser) {
  // Without that right only this user's monitor is started, and the folders are not shared.
  const bool otherUsers = canActAsOtherUsers();
  if (otherUsers) {
    shareWithProductGroup();
    useSessionEnvironment();
  }
  const struct {
    const char* what;
    bool stuck;  // stopped, so it cannot act on its quit signal
    int waitSeconds;
    QProcess::ExitStatus status;
  } cases[] = {
      {"each quits on its own signal and withdraws its state", false, 10, QProcess::NormalExit},
      {"one that does not quit is killed after the wait", true, 1, QProcess::CrashExit},
  };
  // A process whose program's name begins like the monitor's path but is another file.
  const fs::path decoyProgram = product_ / "Aovxdwin\n";
  // A copy of sleep named as the monitor's path plus a newline; after each case it must still be
  // running.
  fs::copy_file("/bin/sleep", decoyProgram);
  QProcess decoy;
  decoy.start(QString::fromStdString(decoyProgram.string()), {"600"});
  ASSERT_TRUE(decoy.waitForStarted(kWaitMs));
  // Both cases start fresh monitors and use the same stop tool with their own wait.
  for (const auto& c : cases) {
    std::vector<std::pair<std::unique_ptr<QProcess>, unsigned>> monitors;
    monitors.emplace_back(startMonitor(program("Aovxdwin"), {}, environment()), ::getuid());
    if (otherUsers)
      monitors.emplace_back(startMonitor("setpriv", asUser(kOtherUser, kOtherUser, program("Aovxdwin")), environment()),
                            kOtherUser);
    for (const auto& [monitor, uid] : monitors) {
      ASSERT_TRUE(waitUntil([&] { return fs::exists(stateOf(uid)); })) << c.what << " " << uid;
      // SIGSTOP cannot be caught, so the stopped monitor cannot act on its quit signal.
      if (c.stuck) ::kill(static_cast<pid_t>(monitor->processId()), SIGSTOP);
    }
    QElapsedTimer timer;
    timer.start();
    // --wait is given in seconds.
    const Outcome stopped =
        run(program("orvan-stop-monitors"), {"--wait", QString::number(c.waitSeconds)}, environment());
    EXPECT_EQ(stopped.code, 0) << c.what << ": " << stopped.output;
    // Must return within the wait plus 5 s, e.g. under 6 s in the stuck case.
    EXPECT_LT(timer.elapsed(), (c.waitSeconds + 5) * 1000) << c.what;
    // "killed" appears in the output only when a monitor had to be killed.
    EXPECT_EQ(stopped.output.find("killed") != std::string::npos, c.stuck) << c.what << ": " << stopped.output;
    for (const auto& [monitor, uid] : monitors) {
      ASSERT_TRUE(monitor->waitForFinished(5000)) << c.what << " " << uid;
      // A monitor killed after the wait ends as a crash exit; one that quits exits normally.
      EXPECT_EQ(monitor->exitStatus(), c.status) << c.what << " " << uid;
      // Those that quit exit with code 0 and have removed their state file.
      if (c.status == QProcess::NormalExit) {
        EXPECT_EQ(monitor->exitCode(), 0) << c.what << " " << uid;
        EXPECT_FALSE(fs::exists(stateOf(uid))) << c.what << " " << uid;
      }
    }
    // waitForFinished(100) must time out: the decoy is still alive.
    EXPECT_FALSE(decoy.waitForFinished(100)) << c.what << ": the decoy was stopped";
  }
  // Only the test ends the decoy.
  decoy.kill();
  decoy.waitForFinished(kWaitMs);
}

}  // namespace
