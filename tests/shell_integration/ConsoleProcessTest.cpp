// The console started as the product starts it: a sandbox installed from the build into the
// test's own machine root, then AVBase run offscreen as a child process.
#include "temp_machine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>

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
  }

  fs::path install() const { return box_ / "install"; }

  // The console with the sandbox's machine, offscreen, answering its own message boxes.
  void startConsole(QProcess& console) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVAN_ROOT"), QString::fromStdString((box_ / "root").string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ORVAN_AUTO_ANSWER"), QStringLiteral("ok"));
    console.setProcessEnvironment(environment);
    console.start(QString::fromStdString((install() / "AVBase").string()), {});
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
