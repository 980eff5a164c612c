/*
 * Runs the console's start-up against a StartupEnvironment, so every effect on the machine goes
 * through that interface. RunStartupSequence keeps the first failure in code. Most later steps run
 * only while code is still kExitNormal, but the per-session check and the per-user folder run
 * whatever it is. Each mutex it comes to hold is closed at the end, after either the main window
 * has run or the failure path has released the other resources.
 */
#include "shell/Startup.h"
#include "services/Translation.h"

#include "interfaces/BSForms.h"
#include "services/AlertWindows.h"
#include "services/WebLinks.h"
#include "shell/ComCtlWarning.h"

namespace startup {
namespace {

constexpr std::size_t kNamePartMax = 49;

// Replaces only the first "%s", and a pattern without one comes back unchanged: "%s en uso" with
// "X" gives "X en uso".
QString fill(const QString& pattern, const QString& value) {
  QString text = pattern;
  const int at = text.indexOf(QLatin1String("%s"));
  if (at >= 0) text.replace(at, 2, value);
  return text;
}

}  // namespace

// Platform id 2 needs major 5 or more. Any other id needs 4.90 or later, so 4.10 gives false,
// while 4.90 and 5.0 give true.
bool HasSessionNamespaces(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor) {
  if (platformId == 2) return major >= 5;
  return major > 4 || (major == 4 && minor >= 90);
}

MutexNames SingleInstanceNames(bool sessionNamespaces) {
  // Each part is cut to kNamePartMax characters; every literal here is shorter, so none changes.
  const std::string session = std::string("AVBaseMutexLocal").substr(0, kNamePartMax);
  const std::string machine = std::string("AVBaseMutexGlobal").substr(0, kNamePartMax);
  // Without session namespaces the machine name stays empty, and step 9 then skips the
  // machine-wide check.
  if (!sessionNamespaces) return {session, {}};
  return {std::string("Local\\").substr(0, kNamePartMax) + session,
          std::string("Global\\").substr(0, kNamePartMax) + machine};
}

// The switches are found as substrings anywhere in the text and tested in this order, so a line
// holding both ConfigureUser and Update gives 28 or 19, never 1. An empty isAdministrator counts
// as not an administrator.
int StartPageFromCommandLine(const std::string& text, const std::function<bool()>& isAdministrator) {
  const auto admin = [&] { return isAdministrator && isAdministrator(); };
  if (text.find("/SelectPage:ConfigureUser") != std::string::npos) return admin() ? 28 : 19;
  if (text.find("/SelectPage:ConfigureProxy") != std::string::npos) return admin() ? 22 : 19;
  if (text.find("/SelectPage:Update") != std::string::npos) return 1;
  return 19;
}

std::optional<platform::FileVersion> StartupEnvironment::CommonControlsVersion() {
  return platform::fileVersion("comctl32.dll");
}

void StartupEnvironment::ShowCommonControlsWarning(const ConsoleContext& context) {
  TFormComCtlWarning warning(context, [](const QString& address) { OpenWebLink(address.toStdString()); });
  warning.Run();
}

void CheckCommonControls(StartupEnvironment& env, const ConsoleContext& context) {
  if (!CommonControlsUpToDate(env.CommonControlsVersion())) env.ShowCommonControlsWarning(context);
}

int RunStartupSequence(const std::string& commandLine, StartupEnvironment& env, ConsoleContext& context) {
  // 2-4. Facts, branding; without every branding text the console ends silently.
  env.ReadProductFacts(context);
  // A branding failure returns before the alert guard exists, so only the branding is released.
  if (!env.LoadBranding(context)) {
    env.ReleaseBranding();
    return kExitNormal;
  }

  // 5. The guard of the alert-window library.
  alerts::CreateAlertLibraryGuard();

  int code = kExitNormal;
  // 6. Translation.
  if (!env.TranslationInit(context.language)) code = kExitTranslationFailed;

  // 7-8. The per-session check runs whatever the code.
  const MutexNames names = SingleInstanceNames(env.SessionNamespaces());
  bool sessionHeld = false;
  bool machineHeld = false;
  bool presenceHeld = false;
  bool existed = false;
  // An existing session mutex means another console in this session: the handle just made is
  // closed, the first console is raised and the loaded event is signalled. A creation failure sets
  // kExitMutexFailed only when no earlier failure, such as translation, has already set the code.
  if (env.CreateSingleInstanceMutex(names.session, true, false, existed)) {
    if (existed) {
      env.CloseMutex(names.session);
      env.BringFirstConsoleToFront();
      env.SignalLoadedEvent();
      code = kExitAlreadyRunning;
    } else {
      sessionHeld = true;
    }
  } else if (code == kExitNormal) {
    code = kExitMutexFailed;
  }

  // 9. The machine-wide check, for other users' consoles.
  if (code == kExitNormal && !names.machine.empty()) {
    existed = false;
    if (env.CreateSingleInstanceMutex(names.machine, true, true, existed)) {
      if (existed) {
        env.CloseMutex(names.machine);
        env.MessageBox(fill(Translate("La aplicación %s está abierta por otro usuario del equipo. No podrás usarla "
                                      "hasta que este usuario la cierre."),
                            context.branding[5]),
                       fill(Translate("%s en uso por otro usuario"), context.branding[5]), MB_ICONINFORMATION);
        env.SignalLoadedEvent();
        code = kExitAlreadyRunning;
      } else {
        machineHeld = true;
      }
    } else {
      code = kExitMutexFailed;
    }
  }

  // 10. The presence mutex, held until the end.
  if (code == kExitNormal) {
    existed = false;
    // Not owned, and a failure here is ignored: presenceHeld stays false and the code is
    // unchanged.
    presenceHeld = env.CreateSingleInstanceMutex("ORVBASE_MUTEX", false, false, existed);
  }

  // 11. The per-user folder, whatever the code.
  env.PrepareUserDataDir(context.branding[4]);

  // 12. The update engine.
  if (code == kExitNormal && env.StartUpdateEngine() != 0) {
    env.MessageBox(Translate("No se ha podido iniciar correctamente el módulo de actualizaciones."),
                   context.branding[4], MB_ICONERROR);
    code = kExitUpdateEngineFailed;
  }

  // 13. The configuration store; a read result of 8 (defaults taken) is usable.
  if (code == kExitNormal) {
    int readResult = -1;
    // readResult starts at -1, so an implementation that returns true without setting it fails
    // too. Any result other than 0 or 8 also fails.
    if (!env.LoadConfigStore(readResult) || (readResult != 0 && readResult != 8)) {
      env.MessageBox(Translate("No se ha podido cargar correctamente la configuración."), context.branding[4],
                     MB_ICONERROR);
      code = kExitConfigurationFailed;
    }
  }

  // 14.
  if (code != kExitNormal) {
    // Runs only on failure, and UnloadConfigStore runs even when step 13 never loaded the store.
    env.TranslationFree();
    env.UnloadConfigStore();
    alerts::CloseAlertLibraryGuard();
    env.ReleaseBranding();
  } else {
    const int startPage = StartPageFromCommandLine(commandLine, [&env] { return env.IsAdministrator(); });
    // CheckCommonControls is passed as the creation callback, so the comctl32 check happens once
    // the window exists.
    env.RunMainWindow(context, startPage, [&env, &context] { CheckCommonControls(env, context); });
  }

  // 15.
  if (sessionHeld) env.CloseMutex(names.session);
  if (machineHeld) env.CloseMutex(names.machine);
  if (presenceHeld) env.CloseMutex("ORVBASE_MUTEX");
  return code;
}

}  // namespace startup
