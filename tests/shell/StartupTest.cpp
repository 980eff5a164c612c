// The start-up sequence against a scripted environment: exit codes, the single-instance
// rules and the start-page switches.
#include "interfaces/BSForms.h"
#include "platform/registry.h"
#include "services/AlertWindows.h"
#include "shell/Startup.h"
#include "temp_machine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace startup;

// Overrides each start-up hook with a scripted answer taken from the public fields, and records
// every call in order in log. Tests change fields before run; the defaults give a run that reaches
// the main window with no message box.
class ScriptedEnvironment : public StartupEnvironment {
 public:
  bool branding = true;
  bool translation = true;
  bool namespaces = true;
  std::set<std::string> existing;  // mutexes another console holds
  std::set<std::string> failing;   // mutexes that cannot be created
  // Returned by StartUpdateEngine; the failure table shows that 1 ends the run with
  // kExitUpdateEngineFailed and one box.
  int updateResult = 0;
  bool configLoads = true;
  // Written into LoadConfigStore's out parameter; 0 and 8 let the start go on, while 3 ends it
  // with kExitConfigurationFailed.
  int configRead = 0;
  bool administrator = true;

  // One entry per hook call, in call order; tests check presence with logged and order by index.
  std::vector<std::string> log;
  // Names of mutexes made fresh, meaning listed in neither existing nor failing; a normal run
  // fills it in creation order.
  std::vector<std::string> created;
  // Each box as "caption: text", so a test can match both in one string and count boxes against
  // FailureCase::boxes.
  std::vector<QString> boxes;
  // Stays -1 unless RunMainWindow runs, so it shows whether the main window was reached.
  int startPage = -1;

  void ReadProductFacts(ConsoleContext& context) override {
    log.push_back("facts");
    context.language = 1;
  }
  bool LoadBranding(ConsoleContext& context) override {
    log.push_back("branding");
    if (!branding) return false;
    // Fills branding texts 1 to 7 as "Brand1" to "Brand7"; the other-user test finds "Brand5" in
    // its box, which shows that text 5 is the one used there.
    for (int id = 1; id <= 7; ++id) context.branding[id] = QStringLiteral("Brand%1").arg(id);
    return true;
  }
  void ReleaseBranding() override { log.push_back("release branding"); }
  bool TranslationInit(std::uint32_t) override {
    log.push_back("translation");
    return translation;
  }
  void TranslationFree() override { log.push_back("translation free"); }
  bool SessionNamespaces() override { return namespaces; }
  // A name in failing returns false before existed is set; otherwise existed mirrors the existing
  // set and only new names go to created.
  bool CreateSingleInstanceMutex(const std::string& name, bool, bool, bool& existed) override {
    log.push_back("mutex " + name);
    if (failing.count(name)) return false;
    existed = existing.count(name) != 0;
    if (!existed) created.push_back(name);
    return true;
  }
  void CloseMutex(const std::string& name) override { log.push_back("close " + name); }
  void BringFirstConsoleToFront() override { log.push_back("bring to front"); }
  void SignalLoadedEvent() override { log.push_back("signal loaded"); }
  void PrepareUserDataDir(const QString&) override { log.push_back("user data"); }
  int StartUpdateEngine() override {
    log.push_back("update engine");
    return updateResult;
  }
  bool LoadConfigStore(int& read) override {
    log.push_back("config");
    read = configRead;
    return configLoads;
  }
  void UnloadConfigStore() override { log.push_back("config unload"); }
  bool IsAdministrator() override { return administrator; }
  // Always answers IDOK, so no confirmation ever waits for a user.
  int MessageBox(const QString& text, const QString& caption, std::uint32_t) override {
    boxes.push_back(caption + QStringLiteral(": ") + text);
    return IDOK;
  }
  // The emulated machine's version when asked (tests with a machine of their own), else one
  // that passes.
  bool emulatedCommonControls = false;
  std::optional<platform::FileVersion> CommonControlsVersion() override {
    if (emulatedCommonControls) return StartupEnvironment::CommonControlsVersion();
    return platform::parseFileVersion(platform::kDefaultComCtl32Version);
  }
  // Logs before calling the base warning, so this entry marks where the warning fell between "main
  // window" and "message loop".
  void ShowCommonControlsWarning(const ConsoleContext& context) override {
    log.push_back("common-controls warning");
    StartupEnvironment::ShowCommonControlsWarning(context);
  }
  // Calls windowCreated between the two log entries in place of the window's creation event, so
  // whatever the sequence does there, like the common-controls check, is logged in between.
  void RunMainWindow(ConsoleContext&, int page, const std::function<void()>& windowCreated) override {
    log.push_back("main window");
    windowCreated();
    log.push_back("message loop");
    startPage = page;
  }

  // Exact-match search only; it says nothing about order or how many times an entry occurs.
  bool logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
};

// A fresh ConsoleContext per call; the default command line has no switch, so the start page is 19
// as in the StartPage test.
int run(ScriptedEnvironment& env, const std::string& commandLine = "AVBase") {
  ConsoleContext context;
  return RunStartupSequence(commandLine, env, context);
}

// Default run: exit kExitNormal, page 19, all three mutexes created in this order and each one
// closed, and no box.
TEST(StartupSequence, NormalRunShowsTheMainWindowAndClosesEveryMutex) {
  ScriptedEnvironment env;
  EXPECT_EQ(run(env), kExitNormal);
  EXPECT_TRUE(env.logged("main window"));
  EXPECT_EQ(env.startPage, 19);
  EXPECT_EQ(env.created,
            (std::vector<std::string>{"Local\\AVBaseMutexLocal", "Global\\AVBaseMutexGlobal", "ORVBASE_MUTEX"}));
  EXPECT_TRUE(env.logged("close Local\\AVBaseMutexLocal"));
  EXPECT_TRUE(env.logged("close Global\\AVBaseMutexGlobal"));
  EXPECT_TRUE(env.logged("close ORVBASE_MUTEX"));
  EXPECT_TRUE(env.boxes.empty());
}

// Failed branding returns kExitNormal, not an error code, and stops before translation starts and
// before any mutex is made.
TEST(StartupSequence, MissingBrandingEndsSilentlyWithZeroBeforeAnyMutex) {
  ScriptedEnvironment env;
  env.branding = false;
  EXPECT_EQ(run(env), kExitNormal);
  EXPECT_TRUE(env.created.empty());
  EXPECT_FALSE(env.logged("translation"));
  EXPECT_FALSE(env.logged("main window"));
  EXPECT_TRUE(env.boxes.empty());
}

// One row of the table: name labels the test and its failures, arrange edits the environment
// before run, code is the expected exit code, boxes the expected box count.
struct FailureCase {
  const char* name;
  std::function<void(ScriptedEnvironment&)> arrange;
  int code;
  int boxes;
};
// gtest calls this to print a parameter, so a failing row shows its name rather than raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class StartupFailures : public ::testing::TestWithParam<FailureCase> {};

// Every row must end with its own code and box count, never reach the main window, and still
// release translation, even when translation itself failed.
TEST_P(StartupFailures, EndWithTheirCodeAndMessage) {
  ScriptedEnvironment env;
  GetParam().arrange(env);
  EXPECT_EQ(run(env), GetParam().code);
  EXPECT_EQ(static_cast<int>(env.boxes.size()), GetParam().boxes);
  EXPECT_FALSE(env.logged("main window"));
  EXPECT_TRUE(env.logged("user data"));  // runs whatever the code
  EXPECT_TRUE(env.logged("translation free"));
}

// Translation and mutex failures end without a box, and a session mutex already held gives
// kExitAlreadyRunning even when translation also failed. A machine mutex held elsewhere, the
// update engine and the configuration each end with one box.
INSTANTIATE_TEST_SUITE_P(
    Codes, StartupFailures,
    ::testing::Values(
        FailureCase{"translation", [](ScriptedEnvironment& e) { e.translation = false; }, kExitTranslationFailed, 0},
        FailureCase{"second_instance", [](ScriptedEnvironment& e) { e.existing = {"Local\\AVBaseMutexLocal"}; },
                    kExitAlreadyRunning, 0},
        FailureCase{"second_instance_replaces_translation_failure",
                    [](ScriptedEnvironment& e) {
                      // Both set at once: the expected kExitAlreadyRunning shows the
                      // single-instance result decides the code over the translation failure.
                      e.translation = false;
                      e.existing = {"Local\\AVBaseMutexLocal"};
                    },
                    kExitAlreadyRunning, 0},
        FailureCase{"session_mutex_fails", [](ScriptedEnvironment& e) { e.failing = {"Local\\AVBaseMutexLocal"}; },
                    kExitMutexFailed, 0},
        FailureCase{"machine_mutex_fails", [](ScriptedEnvironment& e) { e.failing = {"Global\\AVBaseMutexGlobal"}; },
                    kExitMutexFailed, 0},
        FailureCase{"other_user", [](ScriptedEnvironment& e) { e.existing = {"Global\\AVBaseMutexGlobal"}; },
                    kExitAlreadyRunning, 1},
        FailureCase{"update_engine", [](ScriptedEnvironment& e) { e.updateResult = 1; }, kExitUpdateEngineFailed, 1},
        FailureCase{"config_load", [](ScriptedEnvironment& e) { e.configLoads = false; }, kExitConfigurationFailed, 1},
        FailureCase{"config_read", [](ScriptedEnvironment& e) { e.configRead = 3; }, kExitConfigurationFailed, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// Session mutex already held: the first console is brought forward and the loaded event is
// signalled, and the run stops before the update engine starts.
TEST(StartupSequence, SecondInstanceBringsTheFirstForwardAndSignalsLoaded) {
  ScriptedEnvironment env;
  env.existing = {"Local\\AVBaseMutexLocal"};
  EXPECT_EQ(run(env), kExitAlreadyRunning);
  EXPECT_TRUE(env.logged("bring to front"));
  EXPECT_TRUE(env.logged("signal loaded"));
  EXPECT_FALSE(env.logged("update engine"));
}

// Only the machine-wide mutex is held: exactly one box, using branding text 5 in both caption and
// text.
TEST(StartupSequence, OtherUsersConsoleShowsTheNoticeWithBrandingText5) {
  ScriptedEnvironment env;
  env.existing = {"Global\\AVBaseMutexGlobal"};
  EXPECT_EQ(run(env), kExitAlreadyRunning);
  ASSERT_EQ(env.boxes.size(), 1u);
  EXPECT_EQ(env.boxes[0], QStringLiteral("Brand5 en uso por otro usuario: La aplicación Brand5 está abierta por otro "
                                         "usuario del equipo. No podrás usarla hasta que este usuario la cierre."));
}

// A read result of 8 still counts as usable, unlike 3 in the failure table.
TEST(StartupSequence, ConfigurationReadResultEightIsUsable) {
  ScriptedEnvironment env;
  env.configRead = 8;
  EXPECT_EQ(run(env), kExitNormal);
  EXPECT_TRUE(env.logged("main window"));
}

// Without session namespaces the session mutex loses its "Local\\" prefix and no machine-wide
// mutex is made, so only two names are created.
TEST(StartupSequence, OldWindowsUsesBareSessionNameAndNoMachineCheck) {
  ScriptedEnvironment env;
  env.namespaces = false;
  EXPECT_EQ(run(env), kExitNormal);
  EXPECT_EQ(env.created, (std::vector<std::string>{"AVBaseMutexLocal", "ORVBASE_MUTEX"}));
}

// With first argument 2, (2,5,x) passes and (2,4,0) fails; with first argument 1, major 4 passes
// only with a third argument of 90 among these cases.
TEST(StartupSequence, SessionNamespacesByOsClass) {
  EXPECT_TRUE(HasSessionNamespaces(2, 5, 0));    // 2000
  EXPECT_TRUE(HasSessionNamespaces(2, 5, 1));    // XP
  EXPECT_FALSE(HasSessionNamespaces(2, 4, 0));   // NT 4
  EXPECT_FALSE(HasSessionNamespaces(1, 4, 10));  // 98
  EXPECT_TRUE(HasSessionNamespaces(1, 4, 90));   // Me
}

// No switch gives 19 and Update gives 1 without rights. ConfigureUser gives 28 only with rights
// and otherwise falls back to 19. ConfigureProxy gives 22, even after Update. A lowercase switch
// is not recognised.
TEST(StartPage, SwitchesInOrderWithAdministrativeRights) {
  const auto admin = [] { return true; };
  const auto user = [] { return false; };
  EXPECT_EQ(StartPageFromCommandLine("AVBase", admin), 19);
  EXPECT_EQ(StartPageFromCommandLine("AVBase /SelectPage:Update", user), 1);
  EXPECT_EQ(StartPageFromCommandLine("AVBase /SelectPage:ConfigureUser", admin), 28);
  EXPECT_EQ(StartPageFromCommandLine("AVBase /SelectPage:ConfigureUser", user), 19);
  EXPECT_EQ(StartPageFromCommandLine("AVBase /SelectPage:ConfigureProxy", admin), 22);
  EXPECT_EQ(StartPageFromCommandLine("AVBase /SelectPage:Update /SelectPage:ConfigureProxy", admin), 22);
  EXPECT_EQ(StartPageFromCommandLine("AVBase /selectpage:update", admin), 19);  // case-sensitive
}

}  // namespace

// The common-controls check of the main window's creation event, against the emulated
// machine's "comctl32.dll" version.
class CommonControlsCheck : public TempMachineTest {
 protected:
  // Pre-answers the warning box with IDOK so a run never waits on it; TearDown stops this so no
  // answer carries over to other tests.
  void SetUp() override { alerts::AnswerBoxes({IDOK}); }
  void TearDown() override { alerts::StopAnsweringBoxes(); }

  // Writes the version string under LocalMachine in the temp machine's emulation key; a failed
  // ASSERT here ends only this helper, not the calling test.
  static void emulateVersion(const char* version) {
    platform::RegKey key;
    ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, platform::kEmulationKey, key),
              platform::kSuccess);
    ASSERT_EQ(key.writeString("ComCtl32Version", version), platform::kSuccess);
  }

  // Runs the sequence; the warning's auto-answered line goes to standard error.
  int runCapturing(ScriptedEnvironment& env, std::string& errors) {
    // Makes CommonControlsVersion take the base path, which reads the emulated value instead of
    // the passing default.
    env.emulatedCommonControls = true;
    ::testing::internal::CaptureStderr();
    // Capture must already be running, because the answered dialog line is written during run,
    // inside RunMainWindow's callback.
    const int code = run(env);
    errors = ::testing::internal::GetCapturedStderr();
    return code;
  }
};

// With no emulated value written, the check passes: no warning entry, no "dialog:" line, and the
// message loop is reached.
TEST_F(CommonControlsCheck, DefaultVersionPassesSilently) {
  ScriptedEnvironment env;
  std::string errors;
  EXPECT_EQ(runCapturing(env, errors), kExitNormal);
  EXPECT_FALSE(env.logged("common-controls warning"));
  EXPECT_TRUE(env.logged("message loop"));
  EXPECT_EQ(errors.find("dialog:"), std::string::npos) << errors;
}

// 4.70.3300.0 is below the lowest passing version; the warning falls between window creation and
// the message loop, and the start still ends normally and closes its mutexes.
TEST_F(CommonControlsCheck, OldVersionWarnsRightAfterTheWindowIsCreatedAndStartGoesOn) {
  emulateVersion("4.70.3300.0");
  ScriptedEnvironment env;
  std::string errors;
  EXPECT_EQ(runCapturing(env, errors), kExitNormal);
  // Returns the index of the first match, or log.size() when absent; the ASSERT below guarantees
  // the warning entry exists before the order is compared.
  const auto at = [&env](const char* entry) {
    return std::find(env.log.begin(), env.log.end(), entry) - env.log.begin();
  };
  ASSERT_TRUE(env.logged("common-controls warning"));
  EXPECT_LT(at("main window"), at("common-controls warning"));
  EXPECT_LT(at("common-controls warning"), at("message loop"));
  EXPECT_TRUE(env.logged("close Local\\AVBaseMutexLocal"));
  EXPECT_NE(errors.find("dialog: Advertencia: Librería no actualizada: La versión de la libreria ComCtl32"),
            std::string::npos)
      << errors;
}

// "4.71" passes but "4.70.9999.9999" warns, so 4.71 is the boundary whatever the build parts are;
// a string that does not parse also warns. Each pass overwrites the same emulated value.
TEST_F(CommonControlsCheck, VersionsAgainstTheLowestThatPasses) {
  struct Case {
    const char* version;
    bool warns;
  };
  for (const Case& c :
       {Case{"4.71", false}, Case{"4.72.3110.0", false}, Case{"5.80.0.0", false}, Case{"4.70.9999.9999", true},
        Case{"4.0.950.0", true}, Case{"3.99", true}, Case{"not a version", true}}) {
    emulateVersion(c.version);
    ScriptedEnvironment env;
    std::string errors;
    EXPECT_EQ(runCapturing(env, errors), kExitNormal) << c.version;
    EXPECT_EQ(env.logged("common-controls warning"), c.warns) << c.version;
  }
}
