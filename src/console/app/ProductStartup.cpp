/*
 * Connects the start-up sequence to the platform. The product environment reads registry facts,
 * keeps named mutexes, and loads the update and configuration libraries. It also runs the main
 * window's event loop. RunConsole creates the application, context and environment, and runs the
 * sequence inside the shield's scope. It deletes the main window at the end. g_terminating is
 * raised once the event loop ends, and the destroyer callback handed to CShldExent reads it.
 */
#include "app/ProductStartup.h"

#include "app/AlertWindows.h"
#include "app/Main.h"
#include "app/ShldExent.h"
#include "app/Startup.h"
#include "interfaces/QXUPDATE.h"
#include "interfaces/ZirCfg.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/sync.h"
#include "platform/system.h"
#include "platform/windows.h"

#include <QApplication>
#include <QMessageBox>

#include <map>
#include <memory>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";

bool g_terminating = false;

// Returns an empty string when the key will not open or the value cannot be read. The result of
// readString is not checked.
std::string readProductString(const char* name) {
  platform::RegKey key;
  std::string value;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Read, key) ==
      platform::kSuccess)
    key.readString(name, value);
  return value;
}

// The fallback is used when the key will not open or the read fails. Example: a missing "Language"
// value gives 1.
std::uint32_t readProductDword(const char* name, std::uint32_t fallback) {
  platform::RegKey key;
  std::uint32_t value = fallback;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Read, key) !=
          platform::kSuccess ||
      key.readDword(name, value) != platform::kSuccess)
    return fallback;
  return value;
}

// The product's start-up environment: named objects of the emulated machine, and the
// product libraries from the install folder.
class ProductStartupEnvironment : public startup::StartupEnvironment {
 public:
  // Frees the configuration library even if RunMainWindow never ran. This is harmless after an
  // earlier unload, because UnloadConfigStore zeroes what it releases.
  ~ProductStartupEnvironment() override { UnloadConfigStore(); }

  void ReadProductFacts(ConsoleContext& context) override {
    context.language = readProductDword("Language", 1);
    context.productId = readProductDword("PRODUCT_ID", 0);
    std::string folder = readProductString("Instalador");
    if (folder.empty()) folder = platform::programPath().string();
    // The folder is truncated before the separator is appended, so the result can be up to 261
    // characters.
    if (folder.size() > 260) folder.resize(260);
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    context.installDir = folder;
    // The version is read from the registry on each call, not once here.
    context.productVersion = [] { return QString::fromStdString(readProductString("Version")); };
  }

  // The branding binding comes with the shared services; until it is bound there are no
  // branding texts, and the console ends as the product does without them.
  bool LoadBranding(ConsoleContext&) override { return false; }
  void ReleaseBranding() override {}

  bool TranslationInit(std::uint32_t) override { return true; }
  void TranslationFree() override {}

  bool SessionNamespaces() override {
    const platform::OsVersion os = platform::osVersion();
    return startup::HasSessionNamespaces(os.platformId, os.major, os.minor);
  }

  // Each mutex stays open in the map under its name until CloseMutex erases it or the environment
  // is destroyed. Creating a mutex again under the same name replaces the map entry.
  bool CreateSingleInstanceMutex(const std::string& name, bool owned, bool everyone, bool& existed) override {
    existed = false;
    platform::Mutex mutex = platform::createMutex(name, owned, everyone, &existed);
    if (!mutex.valid()) return false;
    mutexes_[name] = std::move(mutex);
    return true;
  }

  void CloseMutex(const std::string& name) override { mutexes_.erase(name); }

  void BringFirstConsoleToFront() override {
    const platform::WindowHandle window = platform::findWindow(TFormMain::kWindowClass, "");
    if (window != 0) platform::postBringToFront(window);
  }

  void SignalLoadedEvent() override {
    platform::Event loaded = platform::openEvent("ORVBASE_LOADED");
    if (loaded.valid()) loaded.set();
  }

  void PrepareUserDataDir(const QString&) override {}

  // Returns -1 when the library or its start ordinal is missing. Otherwise returns what start(1)
  // returns.
  int StartUpdateEngine() override {
    updateModule_ = platform::loadLibrary("QXUPDATE.DLL");
    if (!updateModule_) return -1;
    auto start = platform::resolveOrdinalAs<QXUPDATE_Start_Fn>(updateModule_, QXUPDATE_ORDINAL_START);
    return start ? start(1) : -1;
  }

  bool LoadConfigStore(int& readResult) override {
    configModule_ = platform::loadLibrary("ZirCfg.dll");
    if (!configModule_) return false;
    auto open = platform::resolveAs<ZirCFG_Open_Fn>(configModule_, "ZirCFG_Open");
    auto read = platform::resolveAs<ZirCFG_ReadConfigFile_Fn>(configModule_, "ZirCFG_ReadConfigFile");
    configClose_ = platform::resolveAs<ZirCFG_Close_Fn>(configModule_, "ZirCFG_Close");
    configSave_ = platform::resolveAs<ZirCFG_SaveConfigFile_Fn>(configModule_, "ZirCFG_SaveConfigFile");
    // All four functions are required. On failure, configModule_ is still set, so
    // UnloadConfigStore frees the module later.
    if (!open || !read || !configClose_ || !configSave_) return false;
    configHandle_ = open();
    if (configHandle_ == 0) return false;
    // readResult is written only on this success path.
    readResult = read(configHandle_, 0, nullptr);
    return true;
  }

  void UnloadConfigStore() override {
    if (configHandle_ != 0 && configClose_) configClose_(configHandle_);
    configHandle_ = 0;
    if (configModule_) platform::freeLibrary(configModule_);
    configModule_ = nullptr;
  }

  // The user counts as administrator exactly when the product key opens for writing.
  bool IsAdministrator() override {
    platform::RegKey key;
    return platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Write, key) ==
           platform::kSuccess;
  }

  int MessageBox(const QString& text, const QString& caption, std::uint32_t style) override {
    return alerts::ShowMessageBox(text, caption, style);
  }

  void RunMainWindow(ConsoleContext& context, int startPage) override {
    // These lambdas capture this. The environment lives in RunConsole until after the main window
    // is deleted.
    context.saveConfiguration = [this] {
      if (configHandle_ != 0 && configSave_) configSave_(configHandle_, 0);
    };
    context.releaseConfiguration = [this] { UnloadConfigStore(); };
    // Exceptions from constructing the window or from the event loop end up in a critical box.
    // g_terminating is set in both cases.
    try {
      auto* window = new TFormMain(context);
      window->SetStartPage(startPage);
      window->show();
      QApplication::exec();
    } catch (const std::exception& error) {
      QMessageBox::critical(nullptr, QString(), QString::fromUtf8(error.what()));
    }
    g_terminating = true;
  }

 private:
  std::map<std::string, platform::Mutex> mutexes_;
  platform::ModuleHandle updateModule_ = nullptr;
  platform::ModuleHandle configModule_ = nullptr;
  ZIRCFG_HANDLE configHandle_ = 0;
  ZirCFG_Close_Fn configClose_ = nullptr;
  ZirCFG_SaveConfigFile_Fn configSave_ = nullptr;
};

std::string commandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    if (i) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace

int RunConsole(int argc, char** argv) {
  QApplication application(argc, argv);
  // Closing the last window does not end the application, so quitting has to be requested
  // explicitly.
  QApplication::setQuitOnLastWindowClosed(false);
  ConsoleContext context;
  ProductStartupEnvironment environment;
  int code = 0;
  {
    // The destroyer is registered before the shield exists. The shield's scope closes before the
    // final delete below.
    CShldExent::SetMainWindowDestroyer([] { return g_terminating; }, [] { delete FormMain(); });
    CShldExent shield(true, true);
    code = startup::RunStartupSequence(commandLineText(argc, argv), environment, context);
  }
  delete FormMain();
  return code;
}
