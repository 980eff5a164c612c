// The console started as the product starts it: a sandbox installed from the build into the
// test's own machine root, then AVBase run offscreen as a child process. The sandbox's
// alert-window library is the tests' answering one, so a box the console shows is answered
// and written to the console's standard error.
#include "temp_machine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kStartMs = 20000;

class ConsoleProcessTest : public TempMachineTest {
 protected:
  void SetUp() override {
    box_ = machine.scratch() / "sand box";
    QProcess sandbox;
    sandbox.start(QStringLiteral(ORVAN_TEST_SOURCE_DIR "/scripts/sandbox"),
                  {QString::fromStdString(box_.string()), QStringLiteral("--build-dir"),
                   QStringLiteral(ORVAN_TEST_BUILD_DIR), QStringLiteral("--no-build")});
    ASSERT_TRUE(sandbox.waitForFinished(120000));
    ASSERT_EQ(sandbox.exitCode(), 0) << sandbox.readAllStandardError().toStdString();
    ASSERT_TRUE(
        fs::copy_file(ORVAN_ANSWERING_ALERT_LIBRARY, install() / "BSForms.so", fs::copy_options::overwrite_existing));
  }

  fs::path install() const { return box_ / "install"; }

  // The console with the sandbox's machine, offscreen.
  void startConsole(QProcess& console) const {
    console.setProcessEnvironment(consoleEnvironment());
    console.start(QString::fromStdString((install() / "AVBase").string()), {});
  }

  // The console as another user of the same machine: a user namespace gives the process
  // another user id, so it has a desktop session and a user hive of its own while it shares
  // the machine's folders (and their named objects) with the first console.
  void startConsoleAsOtherUser(QProcess& console, unsigned userId) const {
    console.setProcessEnvironment(consoleEnvironment());
    const QString id = QString::number(userId);
    console.start(QStringLiteral("unshare"),
                  {QStringLiteral("--user"), QStringLiteral("--map-user=") + id, QStringLiteral("--map-group=") + id,
                   QStringLiteral("--"), QString::fromStdString((install() / "AVBase").string())});
  }

  // Whether this machine lets a test run a program under another user id.
  static bool otherUserAvailable(unsigned userId) {
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-user=") + QString::number(userId),
                 QStringLiteral("--"), QStringLiteral("id"), QStringLiteral("-u")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0 &&
           probe.readAllStandardOutput().trimmed() == QByteArray::number(userId);
  }

  // Runs the sandbox's registry tool on its machine: its output, or nullopt when it fails.
  std::optional<std::string> reg(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(consoleEnvironment());
    tool.start(QString::fromStdString((install() / "orvan-reg").string()), arguments);
    if (!tool.waitForFinished(kStartMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
      return std::nullopt;
    return tool.readAllStandardOutput().toStdString();
  }

  QProcessEnvironment consoleEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVAN_ROOT"), QString::fromStdString((box_ / "root").string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
  }

  static void stop(QProcess& console) {
    if (console.state() == QProcess::NotRunning) return;
    console.kill();
    console.waitForFinished(5000);
  }

  fs::path box_;
};

TEST_F(ConsoleProcessTest, FirstConsoleRunsAndSecondInSameSessionEndsWithCode1) {
  QProcess first;
  startConsole(first);
  ASSERT_TRUE(first.waitForStarted(kStartMs));
  // Still running after its start-up: it got through every step to the main window.
  EXPECT_FALSE(first.waitForFinished(4000)) << first.readAllStandardError().toStdString();

  QProcess second;
  startConsole(second);
  const bool ended = second.waitForFinished(kStartMs);
  EXPECT_TRUE(ended);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_EQ(first.state(), QProcess::Running);
  stop(second);
  stop(first);
}

TEST_F(ConsoleProcessTest, ConsoleOfAnotherUsersSessionGetsTheInUseNoticeAndCode1) {
  const unsigned otherUser = ::getuid() == 4242 ? 4243 : 4242;
  if (!otherUserAvailable(otherUser))
    GTEST_SKIP() << "this machine runs no program under another user id (unshare --user)";
  QProcess first;
  startConsole(first);
  ASSERT_TRUE(first.waitForStarted(kStartMs));
  EXPECT_FALSE(first.waitForFinished(4000)) << first.readAllStandardError().toStdString();

  QProcess other;
  startConsoleAsOtherUser(other, otherUser);
  const bool ended = other.waitForFinished(kStartMs);
  const std::string errors = other.readAllStandardError().toStdString();
  EXPECT_TRUE(ended);
  EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(other.exitCode(), 1) << errors;
  // The information box, in the sandbox's language, with branding text 5.
  EXPECT_NE(errors.find(" in use by another user: The application "), std::string::npos) << errors;
  EXPECT_NE(errors.find(" is open for another user of this computer."), std::string::npos) << errors;
  // The other user's session is its own: the first console's session saw nothing.
  EXPECT_TRUE(fs::is_directory(box_ / "root" / "sessions" / std::to_string(otherUser)));
  EXPECT_EQ(first.state(), QProcess::Running);
  stop(other);
  stop(first);
}

TEST_F(ConsoleProcessTest, ARealSecondUserRunsTheConsoleOnAFreshlyInstalledMachine) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  // No console has run yet: only the installer has made the machine's shared folders.
  for (const char* shared : {"users", "sessions", "machine/objects"})
    EXPECT_EQ(fs::status(box_ / "root" / shared).permissions(), fs::perms(01777)) << shared;
  const QString id = QString::number(54321);
  QProcess other;
  other.setProcessEnvironment(consoleEnvironment());
  other.start(QStringLiteral("setpriv"),
              {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"),
               QStringLiteral("--"), QString::fromStdString((install() / "AVBase").string())});
  ASSERT_TRUE(other.waitForStarted(kStartMs));
  EXPECT_FALSE(other.waitForFinished(6000))
      << "ended with code " << other.exitCode() << ": " << other.readAllStandardError().toStdString();
  // Its folders are its own and private; the administrator's hive stays out of its reach.
  struct stat st {};
  ASSERT_EQ(::stat((box_ / "root" / "users" / "54321").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 54321u);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  stop(other);
}

TEST_F(ConsoleProcessTest, PerUserSettingsSurviveTheNextStarts) {
  const QString key = QStringLiteral("HKCU\\SOFTWARE\\Orvan Software\\Orvan Antivirus Base");
  for (int start = 0; start < 3; ++start) {
    // After the first start has prepared the user's folder, a setting of the user is kept.
    if (start == 1) {
      ASSERT_TRUE(reg({QStringLiteral("add"), key, QStringLiteral("/v"), QStringLiteral("Probe"), QStringLiteral("/t"),
                       QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QStringLiteral("7"), QStringLiteral("/f")}));
    }
    QProcess console;
    QProcessEnvironment environment = consoleEnvironment();
    environment.insert(QStringLiteral("ORVAN_QUIT_AFTER_FIRST_SHOW"), QStringLiteral("1"));
    console.setProcessEnvironment(environment);
    console.start(QString::fromStdString((install() / "AVBase").string()), {});
    ASSERT_TRUE(console.waitForFinished(kStartMs));
    EXPECT_EQ(console.exitCode(), 0) << console.readAllStandardError().toStdString();
  }
  const std::optional<std::string> value =
      reg({QStringLiteral("query"), key, QStringLiteral("/v"), QStringLiteral("Probe")});
  ASSERT_TRUE(value);
  EXPECT_NE(value->find("REG_DWORD    0x7"), std::string::npos) << *value;
}

// Mail and update transfers load libcurl and the TLS and crypto libraries when they start, never
// at start-up: the loader's own record of a start to the first shown status page names none.
TEST_F(ConsoleProcessTest, AStartToTheStatusPageLoadsNoTransferOrPrintLibrary) {
  const fs::path record = machine.scratch() / "loader";
  QProcess console;
  QProcessEnvironment environment = consoleEnvironment();
  environment.insert(QStringLiteral("ORVAN_QUIT_AFTER_FIRST_SHOW"), QStringLiteral("1"));
  environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  environment.insert(QStringLiteral("LD_DEBUG_OUTPUT"), QString::fromStdString(record.string()));
  console.setProcessEnvironment(environment);
  console.start(QString::fromStdString((install() / "AVBase").string()), {});
  ASSERT_TRUE(console.waitForStarted(kStartMs));
  const qint64 pid = console.processId();
  ASSERT_TRUE(console.waitForFinished(kStartMs));
  ASSERT_EQ(console.exitCode(), 0) << console.readAllStandardError().toStdString();
  // One record per process: LD_DEBUG_OUTPUT gets the process id as suffix.
  const fs::path file = record.string() + "." + std::to_string(pid);
  std::ifstream in(file);
  const std::string loaded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(loaded.find("QXUPDATE.so"), std::string::npos) << "no loader record in " << file;
  ASSERT_NE(loaded.find("ZIRSCAN.so"), std::string::npos) << "the scan-control library is loaded at start";
  // (libsodium is not among them: the configuration store opens its sealed texts with it when
  // it reads the store at start.) Qt's print support and the print library come with the first
  // print.
  for (const char* library : {"libcurl", "libcrypto", "libssl", "libgnutls", "libnettle", "libQt6PrintSupport"})
    EXPECT_EQ(loaded.find(std::string("file=") + library), std::string::npos) << library << " loaded at start";
  EXPECT_EQ(loaded.find("OrvPrint.so"), std::string::npos) << "the print library loaded at start";
}

TEST_F(ConsoleProcessTest, MissingConfigurationStoreEndsWithCode5AndItsMessage) {
  fs::remove(install() / "ZirCfg.so");
  QProcess console;
  startConsole(console);
  const bool ended = console.waitForFinished(kStartMs);
  const std::string errors = console.readAllStandardError().toStdString();
  EXPECT_TRUE(ended);
  EXPECT_EQ(console.exitCode(), 5) << errors;
  EXPECT_NE(errors.find("The configuration could not be loaded"), std::string::npos) << errors;
  stop(console);
}

}  // namespace
