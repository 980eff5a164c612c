// "AvNotice.exe": shows one notice of the product (see NoticeTexts.h for the arguments) in
// an alert window of the alert-window library beside it, translated into the product's
// language, and ends when the window closes. Programs without a windowing toolkit start it.
// Exit codes: 0 shown, 2 bad arguments, 3 no display or no alert-window library.
#include "NoticeTexts.h"

#include "interfaces/BSForms.h"
#include "interfaces/LangQ9.h"
#include "platform/library.h"
#include "platform/registry.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kProductKey = "SOFTWARE\\Orvan Software\\Orvan Antivirus Base";
constexpr std::uint32_t kNoticeMilliseconds = 15000;

// Translation through "LangQ9.dll" and its dictionary; the Spanish text while it is missing.
class Translation {
 public:
  explicit Translation(const std::filesystem::path& folder) {
    const std::filesystem::path library = platform::findProductFile(folder, "LangQ9.dll");
    module_ =
        library.empty() ? nullptr : platform::loadLibrary(library.string(), platform::LoadFlags::AlteredSearchPath);
    if (!module_) return;
    auto initialise = platform::resolveAs<LQ9_Inicializar_Fn>(module_, "_LQ9_InicializarSistemaTraduccion");
    translate_ = platform::resolveAs<LQ9_Traducir_Fn>(module_, "_LQ9_Traducir");
    release_ = platform::resolveAs<LQ9_Liberar_Fn>(module_, "_LQ9_LiberarSistemaTraduccion");
    if (!initialise || !translate_ || !release_) return;
    std::uint32_t language = 1;
    platform::RegKey key;
    if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Read, key) ==
        platform::kSuccess)
      key.readDword("Language", language);
    handle_ = initialise((folder / "AvVGMain.mld").string().c_str(), static_cast<int>(language), 0, 0, 0);
  }
  ~Translation() {
    if (handle_) release_(handle_);
    if (module_) platform::freeLibrary(module_);
  }
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;

  std::string operator()(const char* source) const {
    if (!handle_) return source;
    LQ9_STRING out{nullptr};
    translate_(&out, handle_, source);
    std::string text = out.text ? out.text : source;
    std::free(out.text);
    return text;
  }

 private:
  platform::ModuleHandle module_ = nullptr;
  LQ9_Traducir_Fn translate_ = nullptr;
  LQ9_Liberar_Fn release_ = nullptr;
  int handle_ = 0;
};

bool haveDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::filesystem::path folder = platform::programPath().parent_path();
  std::optional<avnotice::Notice> notice;
  {
    const Translation translation(folder);
    notice = avnotice::noticeFor(args, [&](const char* source) { return translation(source); });
  }
  if (!notice) {
    std::fprintf(stderr, "AvNotice: unknown notice; usage: AvNotice automatic-update [NEW_IDENTIFIERS]\n");
    return 2;
  }
  if (!haveDisplay()) {
    std::fprintf(stderr, "AvNotice: no display to show the notice on.\n");
    return 3;
  }
  QApplication application(argc, argv);
  const std::filesystem::path library = platform::findProductFile(folder, "BSForms.dll");
  const platform::ModuleHandle alerts =
      library.empty() ? nullptr : platform::loadLibrary(library.string(), platform::LoadFlags::AlteredSearchPath);
  auto showAlert = alerts ? platform::resolveAs<BSForms_LanzarAlertaExFn>(alerts, "_LanzarAlertaEx") : nullptr;
  if (!showAlert) {
    std::fprintf(stderr, "AvNotice: the alert-window library is missing.\n");
    return 3;
  }
  showAlert(notice->title.c_str(), notice->text.c_str(), notice->kind, kNoticeMilliseconds);
  if (QApplication::topLevelWidgets().isEmpty()) return 3;
  // The alert closes itself; this only makes sure the program never outlives it.
  QTimer::singleShot(kNoticeMilliseconds + 5000, &application, &QCoreApplication::quit);
  // The library stays loaded: its windows are gone only once the application object is.
  return application.exec();
}
