// The console's start-up sequence: shield exemption, product facts, branding, translation,
// the single-instance mutexes, the per-user folder, the update engine and the configuration
// store, then the main window until it closes. Returns the process's exit code.
#pragma once

#include "pages/ConsoleContext.h"
#include "platform/system.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace startup {

enum ExitCode : int {
  kExitNormal = 0,
  kExitAlreadyRunning = 1,
  kExitMutexFailed = 2,
  kExitTranslationFailed = 3,
  kExitUpdateEngineFailed = 4,
  kExitConfigurationFailed = 5,
};

// Mutex names by OS class: "Local\"/"Global\" prefixed on Windows 2000 and later and Me,
// bare names on 95, 98 and NT 4.0 (which have no machine-wide check).
struct MutexNames {
  std::string session;
  std::string machine;  // empty: no machine-wide check
};
MutexNames SingleInstanceNames(bool sessionNamespaces);
// Windows 2000 and later (NT 5+) and Windows Me (9x 4.90) have session namespaces.
bool HasSessionNamespaces(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor);

// The start page the command line asks for: 28, 22 or 1 (the switches "/SelectPage:..."
// need administrative rights for 28 and 22), else 19.
int StartPageFromCommandLine(const std::string& text, const std::function<bool()>& isAdministrator);

// What the sequence does to the machine and the product; the product's own implementation
// is ProductStartupEnvironment, tests give their own.
class StartupEnvironment {
 public:
  virtual ~StartupEnvironment() = default;

  // Step 2.
  virtual void ReadProductFacts(ConsoleContext& context) = 0;
  // Steps 3-4: false when the branding library cannot be bound or a text is missing.
  virtual bool LoadBranding(ConsoleContext& context) = 0;
  virtual void ReleaseBranding() = 0;
  // Step 6.
  virtual bool TranslationInit(std::uint32_t language) = 0;
  virtual void TranslationFree() = 0;
  // Steps 7-9: the OS class, the mutexes and the first console.
  virtual bool SessionNamespaces() = 0;
  // Creates a named mutex (owned when asked); existed tells whether it was there already.
  // False when it cannot be created.
  virtual bool CreateSingleInstanceMutex(const std::string& name, bool owned, bool everyone, bool& existed) = 0;
  virtual void CloseMutex(const std::string& name) = 0;
  virtual void BringFirstConsoleToFront() = 0;
  virtual void SignalLoadedEvent() = 0;
  // Step 11.
  virtual void PrepareUserDataDir(const QString& productFolder) = 0;
  // Step 12: the update engine's start result (0 = started).
  virtual int StartUpdateEngine() = 0;
  // Step 13: false when the store cannot be loaded; else the read result.
  virtual bool LoadConfigStore(int& readResult) = 0;
  virtual void UnloadConfigStore() = 0;
  virtual bool IsAdministrator() = 0;
  virtual int MessageBox(const QString& text, const QString& caption, std::uint32_t style) = 0;
  // The file version of the system's "comctl32.dll"; nullopt when it cannot be read.
  virtual std::optional<platform::FileVersion> CommonControlsVersion();
  // The modal warning of an old common-controls library (TFormComCtlWarning).
  virtual void ShowCommonControlsWarning(const ConsoleContext& context);
  // Step 14: creates the main window with the start page, calls created() as soon as the
  // window exists (its creation event), and runs until it closes.
  virtual void RunMainWindow(ConsoleContext& context, int startPage, const std::function<void()>& created) = 0;
};

// The common-controls check of the main window's creation event: warns when the system's
// common-controls library is older than 4.71 or unreadable; start-up goes on either way.
void CheckCommonControls(StartupEnvironment& environment, const ConsoleContext& context);

// Runs steps 2 to 15; the caller holds the shield exemption around it (steps 1 and 16).
int RunStartupSequence(const std::string& commandLine, StartupEnvironment& environment, ConsoleContext& context);

}  // namespace startup
