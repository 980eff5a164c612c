/*
 * Runs the console process. RunConsole sets up the picture warm-up and the application, then
 * passes a ProductStartupEnvironment to the startup sequence, which reaches the product libraries,
 * named machine objects and the main window through it. The environment fills the shared
 * ConsoleContext with product facts and callbacks, and RunMainWindow creates the window and runs
 * the event loop. When the loop ends, g_terminating is set for the shield's window destroyer, and
 * the environment's destructor later unloads the configuration store, the update engine and
 * branding.
 */
#include "shell/ProductStartup.h"

#include "platform/sync.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "product/ConfigStore.h"
#include "services/Administrator.h"
#include "services/AlertWindows.h"
#include "services/CMBlancaDll.h"
#include "services/ProductEnvironment.h"
#include "services/ProductInfo.h"
#include "services/RegistryIni.h"
#include "services/Translation.h"
#include "services/UserData.h"
#include "shell/Main.h"
#include "shell/ProductServices.h"
#include "shell/ShldExent.h"
#include "shell/Startup.h"
#include "shell/StartupWarmUp.h"
#include "updates/UpdateEngine.h"

#include <QApplication>

#include <filesystem>

#include <map>
#include <memory>

namespace {

// Set only after the main window's event loop has returned or thrown; the check handed to
// CShldExent reports it.
bool g_terminating = false;

// The product's start-up environment: named objects of the machine, and the product
// libraries from the install folder.
class ProductStartupEnvironment : public startup::StartupEnvironment {
 public:
  explicit ProductStartupEnvironment(StartupWarmUp& warmUp) : warmUp_(warmUp) {}
  // Runs when RunConsole returns, while the application object still exists. The update engine is
  // finished before it is unloaded, and both steps happen only if it is loaded.
  ~ProductStartupEnvironment() override {
    UnloadConfigStore();
    if (UpdateEngine::Loaded()) {
      UpdateEngine::Finish();
      UpdateEngine::Unload();
    }
    ReleaseBranding();
  }

  void ReadProductFacts(ConsoleContext& context) override {
    context.language = GetLanguageIndex();
    context.productId = GetProductId();
    char folder[kMaxPath] = {};
    if (!GetInstallDir(folder, sizeof folder)) folder[0] = '\0';
    context.installDir = folder;
    warmUp_.BrandingKnown(context.installDir, static_cast<int>(context.language));
    // Captures a copy of the install folder. The product counts as ready only when the update
    // engine says so and the information file is usable.
    context.productReady = [installDir = context.installDir](void* updateEngine) {
      // A file that cannot be read counts as missing: the console does not run on an empty record.
      return UpdateEngine::Ready(updateEngine) && ProductInfoFileUsable(installDir + "orvan.chp");
    };
    context.productVersion = [] {
      char version[kMaxPath] = {};
      if (!RegReadString(kProductRegKey, "Version", version, sizeof version)) return QString();
      return QString::fromUtf8(version);
    };
    context.translateForm = [](QWidget* form) { TranslateForm(form); };
    context.requireAdministrator = [](bool showMessage) { return RequireAdministrator(showMessage); };
    context.releaseTranslation = [] { ::TranslationFree(); };
    // Captures this, so the callback is valid only while the environment lives.
    context.releaseBranding = [this] { ReleaseBranding(); };
    ConnectProductServices(context);
  }

  // A missing branding library is no error of its own: without its texts the console ends
  // silently.
  bool LoadBranding(ConsoleContext& context) override {
    // A BindingError leaves branding_ null, and LoadBrandingTexts then decides on its own whether
    // the start goes on.
    try {
      branding_ = std::make_unique<CMBlancaDll>(context.installDir.c_str());
    } catch (const BindingError&) {
      branding_.reset();
    }
    if (!LoadBrandingTexts(branding_.get(), texts_, static_cast<int>(context.language))) return false;
    // Copies texts 1 to 6 into the same indices of context.branding; index 0 is left as it was.
    for (int id = 1; id <= 6; ++id) context.branding[static_cast<std::size_t>(id)] = QString::fromUtf8(texts_[id]);
    return true;
  }
  void ReleaseBranding() override {
    texts_.release();
    branding_.reset();
  }

  bool TranslationInit(std::uint32_t language) override {
    return ::TranslationInit(kDictionaryFile, static_cast<int>(language));
  }
  void TranslationFree() override { ::TranslationFree(); }

  bool SessionNamespaces() override {
    const platform::OsVersion os = platform::osVersion();
    return startup::HasSessionNamespaces(os.platformId, os.major, os.minor);
  }

  // existed is cleared first, so it reports only what createMutex sets. A mutex stored under a
  // name already in use replaces the earlier one, and each mutex stays held until CloseMutex or
  // the destructor.
  bool CreateSingleInstanceMutex(const std::string& name, bool owned, bool everyone, bool& existed) override {
    existed = false;
    platform::Mutex mutex = platform::createMutex(name, owned, everyone, &existed);
    if (!mutex.valid()) return false;
    mutexes_[name] = std::move(mutex);
    return true;
  }

  void CloseMutex(const std::string& name) override { mutexes_.erase(name); }

  // Looks the window up by class with an empty title, and posts nothing when no window is found.
  void BringFirstConsoleToFront() override {
    const platform::WindowHandle window = platform::findWindow(TFormMain::kWindowClass, "");
    if (window != 0) platform::postBringToFront(window);
  }

  void SignalLoadedEvent() override {
    platform::Event loaded = platform::openEvent("ORVBASE_LOADED");
    if (loaded.valid()) loaded.set();
  }

  void PrepareUserDataDir(const QString& productFolder) override {
    const QByteArray folder = productFolder.toUtf8();
    ::PrepareUserDataDir(folder.constData());
    char userData[kMaxPath] = {};
    // userDataDir_ changes only when the lookup succeeds; RunMainWindow later copies it into the
    // context.
    if (GetUserDataDir(userData, sizeof userData, kCompanyFolder, folder.constData())) userDataDir_ = userData;
  }

  // Returns -1 when loading fails, otherwise Start's own result.
  int StartUpdateEngine() override {
    if (UpdateEngine::Load() != 0) return -1;
    return UpdateEngine::Start();
  }

  // Returns false only when loading fails; a failed read still returns true, with its result in
  // readResult.
  bool LoadConfigStore(int& readResult) override {
    if (ConfigStore::Load() != 0) return false;
    readResult = ConfigStore::ReadConfigFile();
    return true;
  }

  void UnloadConfigStore() override { ConfigStore::Unload(); }

  bool IsAdministrator() override { return ::IsAdministrator(); }

  int MessageBox(const QString& text, const QString& caption, std::uint32_t style) override {
    // Waits for the warm-up's fonts before any box is drawn.
    warmUp_.WaitForFonts();
    return alerts::ShowMessageBox(text, caption, style);
  }

  // The window is created with new and is not deleted here; RunConsole deletes it through
  // FormMain. The start page is set before show because the window uses it at its first show.
  void RunMainWindow(ConsoleContext& context, int startPage, const std::function<void()>& created) override {
    context.userDataDir = userDataDir_;
    context.saveConfiguration = [] { ConfigStore::SaveConfigFile(); };
    context.releaseConfiguration = [this] { UnloadConfigStore(); };
    try {
      warmUp_.WaitForFonts();
      auto* window = new TFormMain(context);
      created();
      window->SetStartPage(startPage);
      window->show();
      QApplication::exec();
    } catch (const std::exception& error) {
      // The framework's exception display; the run then ends normally.
      alerts::ShowExceptionBox(error, QCoreApplication::applicationName());
    }
    // Reached both after the loop quits and after a caught std::exception has been shown.
    g_terminating = true;
  }

 private:
  StartupWarmUp& warmUp_;
  std::map<std::string, platform::Mutex> mutexes_;
  std::unique_ptr<CMBlancaDll> branding_;
  BrandingTexts texts_;
  std::string userDataDir_;
};

// Joins the arguments with single spaces and no quoting: {"console", "/p", "22"} gives "console /p
// 22", and an argc of 0 gives an empty string.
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
  // The warm-up is built before the application object and is given the layout and start-page
  // pictures.
  StartupWarmUp warmUp(TFormMain::LayoutPictures(), TFormMain::StartPagePictures());
  QApplication application(argc, argv);
  warmUp.ApplicationReady();
  // The helper is done before the application object goes, whichever way the run ends; a run
  // that ends without a main window does not wait for pictures nobody will show.
  const struct StopWarmUp {
    StartupWarmUp& warmUp;
    // Declared after the application, so it is destroyed first and the warm-up stops before the
    // application goes.
    ~StopWarmUp() { warmUp.Stop(); }
  } stopWarmUp{warmUp};
  // Closing the last window does not end the event loop by itself.
  QApplication::setQuitOnLastWindowClosed(false);
  ConsoleContext context;
  ProductStartupEnvironment environment(warmUp);
  int code = 0;
  {
    // The check that reads g_terminating and the deleter of the main window are handed to the
    // shield before the shield is constructed.
    CShldExent::SetMainWindowDestroyer([] { return g_terminating; }, [] { delete FormMain(); });
    CShldExent shield(true, true);
    code = startup::RunStartupSequence(commandLineText(argc, argv), environment, context);
  }
  // Deletes any window still left after the sequence; when none is left FormMain gives nullptr and
  // the delete does nothing.
  delete FormMain();
  return code;
}
