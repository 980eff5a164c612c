// The console's binding of the update engine's run and figures, and the classification of a
// run's statuses for the failure page.
#include "install_folder.h"
#include "platform/registry.h"
#include "updates/UpdateClassification.h"
#include "updates/UpdateEngine.h"
#include "updates/UpdateRunner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Installs the update engine, its transfer module and the configuration store, then writes a
// three-entry signature file and the server address. It then loads, starts and constructs an
// engine, and TearDown undoes these steps in reverse order.
class UpdateBindingTest : public InstallFolderTest {
 protected:
  void SetUp() override {
    folder = makeInstallFolder({"QXUPDATE.so", "QxUpdateTransfer.so", "ZirCfg.so", "ZirCfgDefault.dat"});
    // The header line is followed by three data rows, which is what total counts below.
    std::ofstream(folder / "Orv.sig") << "ORVSIG\t1\n1\t1\tA\ta\n2\t1\tB\tb\n3\t1\tC\tc\n";
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine,
                                       "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", key),
              platform::kSuccess);
    // This address comes back as the run's second address and as the failure text's address.
    key.writeString("UpdateServer", "https://updates.example/repository");
    ASSERT_EQ(UpdateEngine::Load(withSeparator(folder).c_str()), 0);
    ASSERT_EQ(UpdateEngine::Start(), 0);
    engine = UpdateEngine::CreateObject(1);
    ASSERT_NE(engine, nullptr);
  }
  void TearDown() override {
    UpdateEngine::DestroyObject(engine);
    UpdateEngine::Finish();
    UpdateEngine::Unload();
  }
  fs::path folder;
  void* engine = nullptr;
};

TEST_F(UpdateBindingTest, FiguresOfTheShippedSignatureFile) {
  UpdateEngine::SignatureFigures figures;
  EXPECT_EQ(UpdateEngine::SignatureData(engine, figures), 0);
  // Three rows give a total of 3; none of them counts as new, and the date is ten characters long.
  EXPECT_EQ(figures.total, 3);
  EXPECT_EQ(figures.newCount, 0);
  EXPECT_EQ(figures.date.size(), 10u);
  // A null engine gives kNotAvailable and also clears the date that the call above filled in.
  EXPECT_EQ(UpdateEngine::SignatureData(nullptr, figures), UpdateEngine::kNotAvailable);
  EXPECT_TRUE(figures.date.empty());
}

TEST_F(UpdateBindingTest, ARunCopiesTheStatusesAndTextsBack) {
  // No installed key: the engine refuses to update, with its own code in the signature status.
  UpdateEngine::RunOutcome outcome;
  EXPECT_EQ(UpdateEngine::Run(engine, outcome, 0, false, 0), QXUPDATE_RUN_FINISHED);
  EXPECT_EQ(outcome.statuses.signatures, QXUPDATE_ERR_NO_KEY);
  EXPECT_EQ(outcome.statuses.program, QXUPDATE_PROGRAM_NONE);
  EXPECT_EQ(outcome.statuses.help, QXUPDATE_HELP_NONE);
  // This run reports no news address, while the second address is the one written in SetUp.
  EXPECT_EQ(outcome.newsAddress, "");
  EXPECT_EQ(outcome.secondAddress, "https://updates.example/repository");

  std::string message, address;
  // For 404, FailureText returns 2 and fills both the message and the address. The
  // missing-transfer code below returns 1 with a message.
  EXPECT_EQ(UpdateEngine::FailureText(engine, 404, message, address), 2);
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(address, "https://updates.example/repository");
}

// The transfer part of the engine is loaded by the first run: without it a run fails with its
// own code, and a later run finds the module once it is back.
TEST_F(UpdateBindingTest, ARunWithoutItsTransferModuleFailsWithItsOwnCode) {
  const fs::path module = folder / "QxUpdateTransfer.so";
  const fs::path kept = folder.parent_path() / "QxUpdateTransfer.kept";
  // The module is moved next to the install folder rather than deleted, so the last run can put it
  // back.
  fs::rename(module, kept);
  UpdateEngine::RunOutcome outcome;
  EXPECT_EQ(UpdateEngine::Run(engine, outcome, 0, false, 0), QXUPDATE_RUN_FINISHED);
  EXPECT_EQ(outcome.statuses.signatures, QXUPDATE_ERR_NO_TRANSFER);
  // The classification passes this code through unchanged.
  EXPECT_EQ(ClassifyUpdateResult(outcome.statuses), QXUPDATE_ERR_NO_TRANSFER);
  std::string message, address;
  EXPECT_EQ(UpdateEngine::FailureText(engine, QXUPDATE_ERR_NO_TRANSFER, message, address), 1);
  EXPECT_NE(message.find("Reinstal"), std::string::npos) << message;  // either language

  // A file that exists but is not a library fails the same way as one that is missing.
  std::ofstream(module) << "not a library";
  // outcome is reset so that each run's statuses come only from that run.
  outcome = {};
  EXPECT_EQ(UpdateEngine::Run(engine, outcome, 0, false, 0), QXUPDATE_RUN_FINISHED);
  EXPECT_EQ(outcome.statuses.signatures, QXUPDATE_ERR_NO_TRANSFER);

  fs::rename(kept, module);
  outcome = {};
  EXPECT_EQ(UpdateEngine::Run(engine, outcome, 0, false, 0), QXUPDATE_RUN_FINISHED);
  // QXUPDATE_ERR_NO_KEY is the same status as in the previous test, so the restored module is used
  // again.
  EXPECT_EQ(outcome.statuses.signatures, QXUPDATE_ERR_NO_KEY);
}

// Pairs the six statuses with the code the classification must return. The statuses are in the
// order signatures, program, help, then components 4 to 6.
struct ClassificationCase {
  UpdateStatuses statuses;
  std::int32_t code;
};

TEST(UpdateClassification, FirstMatchingRuleGivesTheCode) {
  // The rows show which rule wins. 404 with program 407 gives 407, 44 with help 12007 gives 44,
  // and 42 with help 43 gives 42. Signature statuses 12029, 12023, 12031 and 12002 map to 502,
  // 404, 500 and 504. A zero in signatures or component 6, program 21 or help 31 gives 0.
  const ClassificationCase cases[] = {
      {{}, 11},
      {{0, 12, 13, 14, 14, 14}, 0},
      {{11, 12, 31, 14, 14, 14}, 0},
      {{11, 21, 13, 14, 14, 14}, 0},
      {{11, 12, 13, 14, 14, 0}, 0},
      {{12029, 12, 13, 14, 14, 14}, 502},
      {{404, 407, 13, 14, 14, 14}, 407},
      {{12044, 44, 13, 14, 14, 14}, 401},
      {{44, 12, 12007, 14, 14, 14}, 44},
      {{12023, 12, 13, 14, 14, 14}, 404},
      {{12031, 12, 13, 14, 14, 14}, 500},
      {{12002, 12, 13, 14, 14, 14}, 504},
      {{11, 12, 33, 14, 14, 14}, 33},
      {{11, 12, 13, 14, 14, 15}, 15},
      {{42, 12, 43, 14, 14, 14}, 42},
  };
  for (const ClassificationCase& c : cases) {
    const UpdateStatuses& s = c.statuses;
    EXPECT_EQ(ClassifyUpdateResult(s), c.code) << s.signatures << " " << s.program << " " << s.help << " "
                                               << s.component4 << " " << s.component5 << " " << s.component6;
  }
}

}  // namespace

namespace {

// The main window's update runs, with the window's parts recorded.
struct RunnerProbe {
  // Each hook call is appended here in order, and each case's expected list is compared with it.
  std::vector<std::string> seen;
  std::int32_t result = QXUPDATE_RUN_FINISHED;
  UpdateStatuses returned;
  bool busy = false;
  UpdateRunner* runner = nullptr;

  UpdateRunner::Hooks hooks() {
    UpdateRunner::Hooks h;
    h.setRunning = [this](bool running) { seen.push_back(running ? "disable" : "enable"); };
    h.automaticRunning = [this] { return busy; };
    h.run = [this](UpdateEngine::RunOutcome& outcome) {
      // The runner hands the run hook statuses preset to 11, 12 and 13 before each run.
      EXPECT_EQ(outcome.statuses.signatures, 11);
      EXPECT_EQ(outcome.statuses.program, 12);
      EXPECT_EQ(outcome.statuses.help, 13);
      seen.push_back("run");
      runner->Run(-1);  // a second run while one goes on does nothing
      // The statuses and result the case chose replace what the runner passed, as the engine's
      // answer would.
      outcome.statuses = returned;
      return result;
    };
    h.information = [this](const QString& text, const QString&) { seen.push_back("box " + text.toStdString()); };
    h.wakeDiagnosis = [this] { seen.push_back("diagnosis"); };
    h.showPage = [this](int page, int previous) {
      seen.push_back("page " + std::to_string(page) + " from " + std::to_string(previous));
    };
    // brandingText4 supplies the word that starts the box text when the result is 3.
    h.brandingText4 = [] { return QStringLiteral("Brand4"); };
    return h;
  }
};

struct RunnerCase {
  std::int32_t result;
  UpdateStatuses statuses;
  std::vector<std::string> expected;
};

TEST(UpdateRunner, ChoosesTheResultPageAndEnablesTheWindowOnEveryPath) {
  // Every case ends with "enable". Signature status 0 wakes the diagnosis before page 10, and
  // program 22 or help 32 show no page. 404 in signatures or 15 in component 4 lead to page 11,
  // result 87 shows nothing despite signatures 0, and the plain case leads to page 9.
  const RunnerCase cases[] = {
      {0, {}, {"disable", "run", "page 9 from 5", "enable"}},
      {0, {11, 12, 31, 14, 14, 14}, {"disable", "run", "page 10 from 5", "enable"}},
      {0, {0, 12, 13, 14, 14, 14}, {"disable", "run", "diagnosis", "page 10 from 5", "enable"}},
      {0, {11, 21, 13, 14, 14, 14}, {"disable", "run", "page 10 from 5", "enable"}},
      {0, {11, 22, 13, 14, 14, 14}, {"disable", "run", "enable"}},
      {0, {11, 12, 32, 14, 14, 14}, {"disable", "run", "enable"}},
      {0, {404, 12, 13, 14, 14, 14}, {"disable", "run", "page 11 from 5", "enable"}},
      {0, {11, 12, 13, 15, 14, 14}, {"disable", "run", "page 11 from 5", "enable"}},
      {0, {11, 12, 13, 14, 15, 14}, {"disable", "run", "page 9 from 5", "enable"}},  // component 5 is not looked at
      {3, {}, {"disable", "run", "box Brand4 ya se está actualizando de forma automática en este momento.", "enable"}},
      {87, {0, 12, 13, 14, 14, 14}, {"disable", "run", "enable"}},
  };
  for (const RunnerCase& c : cases) {
    RunnerProbe probe;
    UpdateRunner runner(probe.hooks());
    // The probe needs the runner so it can try a nested Run from inside the run hook.
    probe.runner = &runner;
    probe.result = c.result;
    probe.returned = c.statuses;
    runner.Run(5);
    EXPECT_EQ(probe.seen, c.expected) << "result " << c.result << " signatures " << c.statuses.signatures;
    EXPECT_FALSE(runner.Running());
    // LastOutcome keeps the statuses the run hook returned.
    EXPECT_EQ(runner.LastOutcome().statuses.signatures, c.statuses.signatures);
  }
}

TEST(UpdateRunner, AnAutomaticUpdateRunningOnlyTellsTheUser) {
  RunnerProbe probe;
  UpdateRunner runner(probe.hooks());
  probe.runner = &runner;
  probe.busy = true;
  // While an automatic update runs, the only event is the box. Its text starts with fixed words
  // rather than the branding text, and the window is never disabled.
  runner.RunUnlessRunning();
  EXPECT_EQ(probe.seen,
            std::vector<std::string>{"box Tu antivirus ya se está actualizando de forma automática en este momento."});
  probe.busy = false;
  probe.seen.clear();
  runner.RunUnlessRunning();
  // RunUnlessRunning passes no page of its own, so the previous page is reported as -1.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"disable", "run", "page 9 from -1", "enable"}));
}

}  // namespace
