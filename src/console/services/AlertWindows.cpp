/*
 * Shows message, about, bulletin and configuration windows through an alert-window library loaded
 * at run time, and falls back to a Qt message box when that library cannot be loaded. It also
 * fills a news menu from a second library. The alert library is loaded at most once, under a timed
 * mutex that CreateAlertLibraryGuard must create first. Its entry points are copied into g_alert
 * before the module handle is published atomically, so a non-null handle means the entries are
 * set. ShowMessageBox can be short-circuited by scripted answers from AnswerBoxes, and it records
 * each box answered that way. The news binding and the channel table are not locked.
 */
#include "services/AlertWindows.h"

#include "controls/ImageList.h"
#include "interfaces/BSForms.h"
#include "interfaces/QSAEng.h"
#include "platform/library.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace alerts {
namespace {

// Alert-window library binding: the entry points, then the handle published last.
struct AlertLibrary {
// One null function pointer is declared per entry of BSFORMS_EXPORT_LIST, so this struct and
// resolveAlertEntries always cover the same names.
#define BSFORMS_POINTER(name, type) type name = nullptr;
  BSFORMS_EXPORT_LIST(BSFORMS_POINTER)
#undef BSFORMS_POINTER
};
AlertLibrary g_alert;
std::atomic<platform::ModuleHandle> g_alertModule{nullptr};
// The guard stays null until CreateAlertLibraryGuard runs. Without it, LoadAlertLibrary fails
// instead of loading unguarded.
std::unique_ptr<std::timed_mutex> g_alertGuard;

// A loader that cannot take the guard within two seconds gives up with 1 rather than waiting
// longer.
constexpr auto kGuardWait = std::chrono::milliseconds(2000);

// The answers AnswerBoxes set, still to give (the last one stays), and the boxes answered.
std::mutex g_autoMutex;
std::vector<int> g_autoAnswers;
std::size_t g_nextAutoAnswer = 0;
// These records accumulate until TakeAutoAnsweredBoxes swaps them out.
std::vector<AutoAnsweredBox> g_autoAnswered;

// News-channel library binding (user-interface thread only).
struct NewsLibrary {
  platform::ModuleHandle module = nullptr;
  IPA_Inicializar_Fn inicializar = nullptr;
  IPA_ConfigurarProxy_Fn configurarProxy = nullptr;
  IPA_Finalizar_Fn finalizar = nullptr;
  IPA_ConfigurarCanales_Fn configurarCanales = nullptr;
  IPA_ObtenerEstadoCanales_Fn obtenerEstadoCanales = nullptr;
  IPA_ObtenerEstadoCanalesEx_Fn obtenerEstadoCanalesEx = nullptr;
  IPA_ObtenerHistoricoCanales_Fn obtenerHistoricoCanales = nullptr;
  IPA_GetLastInetStatus_Fn getLastInetStatus = nullptr;
  IPA_UnInstallQSAEngine_Fn unInstall = nullptr;
};
NewsLibrary g_news;
// Sized for IPA_MAX_CHANNELS fixed-size entries. The library fills it, and entryText reads texts
// out of it by offset.
std::vector<std::uint8_t> g_channelTable(IPA_MAX_CHANNELS* IPA_CHANNEL_ENTRY_SIZE);
// The number of table entries that are valid; NewsChannelAddress rejects any index at or past it.
std::uint32_t g_channelCount = 0;

std::filesystem::path programFolder() {
  const std::filesystem::path program = platform::programPath();
  // programPath() names the program's folder; a file path is reduced to its folder.
  return std::filesystem::is_directory(program) ? program : program.parent_path();
}

// The first name that fails to resolve stops the walk and fails the whole load. out may then be
// partly filled, which is why the caller resolves into a local copy.
bool resolveAlertEntries(platform::ModuleHandle module, AlertLibrary& out) {
#define BSFORMS_RESOLVE(name, type)                    \
  out.name = platform::resolveAs<type>(module, #name); \
  if (!out.name) return false;
  BSFORMS_EXPORT_LIST(BSFORMS_RESOLVE)
#undef BSFORMS_RESOLVE
  return true;
}

// A little-endian 32-bit word of a record handed to the library.
void putWord(std::uint8_t* record, std::size_t offset, std::uint32_t value) {
  // Byte i gets bits 8i to 8i+7, lowest first, so 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int systemMessageBox(const QString& text, const QString& caption, std::uint32_t style) {
  QMessageBox box;
  box.setObjectName(QStringLiteral("systemMessageBox"));
  box.setWindowTitle(caption);
  box.setText(text);
  // The text is shown as plain text, so in this fallback the <B> and <BR> tags in
  // HasMemoryForProtections' message appear literally.
  box.setTextFormat(Qt::PlainText);
  // Only the icon and button bits are mapped; other style bits are ignored, and an unlisted button
  // type shows a single OK button.
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (style & MB_TYPEMASK) {
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // Ok and any unmatched result map to IDOK, or to IDNO when the box is a yes/no box.
    default: return (style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  }
}

}  // namespace

void CreateAlertLibraryGuard() {
  // A second call keeps the existing mutex.
  if (!g_alertGuard) g_alertGuard = std::make_unique<std::timed_mutex>();
}

// After this, a load that has not happened yet fails with 1. A library that is already loaded
// stays usable, because LoadAlertLibrary checks the handle first.
void CloseAlertLibraryGuard() { g_alertGuard.reset(); }

std::timed_mutex* AlertLibraryGuard() { return g_alertGuard.get(); }

bool AlertLibraryLoaded() { return g_alertModule.load() != nullptr; }

// Returns 0 when the library is loaded or becomes loaded, and 1 on any failure.
int LoadAlertLibrary(const std::filesystem::path* folder) {
  if (AlertLibraryLoaded()) return 0;
  std::timed_mutex* guard = g_alertGuard.get();
  if (!guard) return 1;
  if (!guard->try_lock_for(kGuardWait)) return 1;
  std::lock_guard<std::timed_mutex> held(*guard, std::adopt_lock);
  // The check is repeated after taking the guard, because another thread may have finished loading
  // while this one waited.
  if (AlertLibraryLoaded()) return 0;

  std::filesystem::path path;
  if (folder) {
    const std::string text = folder->string();
    // A folder ending in a separator gets BSForms.dll appended; any other path is taken as the
    // library file itself. For example, /opt/app/ gives /opt/app/BSForms.dll, while /opt/app/x.dll
    // is used as it stands.
    path = !text.empty() && (text.back() == '/' || text.back() == '\\') ? *folder / "BSForms.dll" : *folder;
  } else {
    path = programFolder() / "BSForms.dll";
  }
  platform::ModuleHandle module = platform::loadLibrary(path.string(), platform::LoadFlags::AlteredSearchPath);
  if (!module) return 1;
  AlertLibrary entries;
  // When an entry is missing, the module is freed and no global state changes, so a later call
  // tries again.
  if (!resolveAlertEntries(module, entries)) {
    platform::freeLibrary(module);
    return 1;
  }
  // The entries are stored before the handle, so a thread that sees the handle through
  // AlertLibraryLoaded also finds the entries set.
  g_alert = entries;
  g_alertModule.store(module);
  return 0;
}

void AnswerBoxes(std::vector<int> answers) {
  std::lock_guard<std::mutex> lock(g_autoMutex);
  // Any remaining answers are replaced and counting restarts at the first one. An empty list turns
  // scripted answering off.
  g_autoAnswers = std::move(answers);
  g_nextAutoAnswer = 0;
}

void StopAnsweringBoxes() { AnswerBoxes({}); }

std::optional<int> TakeBoxAnswer() {
  std::lock_guard<std::mutex> lock(g_autoMutex);
  // With no answers queued, nullopt lets the real box be shown.
  if (g_autoAnswers.empty()) return std::nullopt;
  const int answer = g_autoAnswers[g_nextAutoAnswer];
  if (g_nextAutoAnswer + 1 < g_autoAnswers.size()) ++g_nextAutoAnswer;
  return answer;
}

void ShowExceptionBox(const std::exception& error, const QString& caption) {
  ShowMessageBox(QString::fromUtf8(error.what()), caption, MB_ICONERROR);
}

int ShowMessageBox(const QString& text, const QString& caption, std::uint32_t style) {
  // The library is loaded even when a scripted answer will be used, so the record can note which
  // kind of box would have appeared.
  const bool library = LoadAlertLibrary() == 0;
  // A scripted answer is logged to stderr and recorded instead of opening any window.
  if (const std::optional<int> answer = TakeBoxAnswer()) {
    std::fprintf(stderr, "message box (%s): %s: %s\n", library ? "alert library" : "system",
                 caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    std::lock_guard<std::mutex> lock(g_autoMutex);
    g_autoAnswered.push_back({text, caption, style, library});
    return *answer;
  }
  if (library) {
    // When the library is loaded but lacks _bsMessageBox, 1 is returned and nothing is shown.
    if (!g_alert._bsMessageBox) return 1;
    return g_alert._bsMessageBox(text.toUtf8().constData(), caption.toUtf8().constData(), style);
  }
  return systemMessageBox(text, caption, style);
}

std::vector<AutoAnsweredBox> TakeAutoAnsweredBoxes() {
  std::lock_guard<std::mutex> lock(g_autoMutex);
  std::vector<AutoAnsweredBox> taken;
  // Swapping hands over the records and leaves the shared list empty, so each record is returned
  // once.
  taken.swap(g_autoAnswered);
  return taken;
}

void ShowAboutBox(std::uint32_t productId, std::int32_t editionKind, bool technologiesInstalled) {
  // Nothing happens when the library cannot be loaded or lacks the entry.
  if (LoadAlertLibrary() != 0 || !g_alert._BSFORMS_About) return;
  // The record is zero-filled and starts with its own size. It carries the product id, the edition
  // and a 1/0 technologies flag at the offsets the header names, and the words at offsets 8 and 12
  // are written as 0.
  std::uint8_t record[BSFORMS_ABOUT_RECORD_SIZE] = {};
  const auto put = [&record](std::size_t offset, std::uint32_t value) { putWord(record, offset, value); };
  put(BSFORMS_ABOUT_OFFSET_SIZE, BSFORMS_ABOUT_RECORD_SIZE);
  put(BSFORMS_ABOUT_OFFSET_PRODUCT_ID, productId);
  put(8, 0);
  put(12, 0);  // reserved text word: the library reads no text from it
  put(BSFORMS_ABOUT_OFFSET_EDITION, static_cast<std::uint32_t>(editionKind));
  put(BSFORMS_ABOUT_OFFSET_TECHNOLOGIES, technologiesInstalled ? 1u : 0u);
  g_alert._BSFORMS_About(record);
}

void ShowBulletins(std::uint32_t productId, bool technologiesInstalled, const std::string& customTag) {
  if (LoadAlertLibrary() != 0 || !g_alert._BSFORMS_ShowBulletins) return;
  g_alert._BSFORMS_ShowBulletins(static_cast<std::int32_t>(productId), technologiesInstalled ? 1 : 0,
                                 customTag.c_str());
}

// Loads a separate copy of the library from installDir, independent of g_alert, and frees it
// before returning. The result is true only when the configure entry exists and returns 0.
bool ShowBlockedProgramsWindow(const std::string& installDir) {
  if (installDir.empty()) return false;
  const std::filesystem::path path = std::filesystem::path(installDir) / "BSForms.dll";
  platform::ModuleHandle module = platform::loadLibrary(path.string(), platform::LoadFlags::AlteredSearchPath);
  if (!module) return false;
  bool shown = false;
  if (const auto configure = platform::resolveAs<BSForms_ConfigureFn>(module, "_BSFORMS_Configure")) {
    std::uint8_t record[BSFORMS_CONFIGURE_RECORD_SIZE] = {};
    // The record holds its size, then a 0 word, then the page selector at offset 8.
    putWord(record, 0, BSFORMS_CONFIGURE_RECORD_SIZE);
    putWord(record, 4, 0);
    putWord(record, 8, BSFORMS_CONFIGURE_BLOCKED_PROGRAMS);
    shown = configure(record) == 0;
  }
  platform::freeLibrary(module);
  return shown;
}

namespace {

// Once bound, the library stays loaded until UnloadNewsLibrary. An empty folder means the
// program's folder.
bool loadNewsLibrary(const std::filesystem::path& folder) {
  if (g_news.module) return true;
  const std::filesystem::path path = (folder.empty() ? programFolder() : folder) / "QSAEng.dll";
  platform::ModuleHandle module = platform::loadLibrary(path.string(), platform::LoadFlags::AlteredSearchPath);
  if (!module) return false;
  NewsLibrary bound;
  bound.module = module;
  bound.inicializar = platform::resolveAs<IPA_Inicializar_Fn>(module, "IPA_Inicializar");
  bound.configurarProxy = platform::resolveAs<IPA_ConfigurarProxy_Fn>(module, "IPA_ConfigurarProxy");
  bound.finalizar = platform::resolveAs<IPA_Finalizar_Fn>(module, "IPA_Finalizar");
  bound.configurarCanales = platform::resolveAs<IPA_ConfigurarCanales_Fn>(module, "IPA_ConfigurarCanales");
  bound.obtenerEstadoCanales = platform::resolveAs<IPA_ObtenerEstadoCanales_Fn>(module, "IPA_ObtenerEstadoCanales");
  bound.obtenerEstadoCanalesEx =
      platform::resolveAs<IPA_ObtenerEstadoCanalesEx_Fn>(module, "IPA_ObtenerEstadoCanalesEx");
  bound.obtenerHistoricoCanales =
      platform::resolveAs<IPA_ObtenerHistoricoCanales_Fn>(module, "IPA_ObtenerHistoricoCanales");
  bound.getLastInetStatus = platform::resolveAs<IPA_GetLastInetStatus_Fn>(module, "IPA_GetLastInetStatus");
  bound.unInstall = platform::resolveAs<IPA_UnInstallQSAEngine_Fn>(module, "IPA_UnInstallQSAEngine");
  // All nine entry points must resolve. Otherwise the module is freed and g_news stays empty, so
  // the next refresh tries again.
  if (!bound.inicializar || !bound.configurarProxy || !bound.finalizar || !bound.configurarCanales ||
      !bound.obtenerEstadoCanales || !bound.obtenerEstadoCanalesEx || !bound.obtenerHistoricoCanales ||
      !bound.getLastInetStatus || !bound.unInstall) {
    platform::freeLibrary(module);
    return false;
  }
  g_news = bound;
  return true;
}

std::string entryText(std::uint32_t index, std::size_t offset, std::size_t size) {
  const auto* start = reinterpret_cast<const char*>(g_channelTable.data()) + index * IPA_CHANNEL_ENTRY_SIZE + offset;
  // strnlen bounds the text by its field size, so a field filled to the end without a terminator
  // yields exactly size characters. Callers keep index below the table's capacity.
  return std::string(start, strnlen(start, size));
}

}  // namespace

QString NewsChannelCaption(const std::string& name) {
  // The caption is the part after the last '#': a#b#News gives News, and a name without '#' is
  // shown whole.
  const auto hash = name.rfind('#');
  return QString::fromStdString(hash == std::string::npos ? name : name.substr(hash + 1));
}

bool RefreshNewsMenu(QMenu* menu, const NewsRequest& request, const std::function<void(const QString&)>& openLink) {
  bool added = false;
  if (loadNewsLibrary(request.libraryFolder)) {
    // count goes in as the table's capacity and comes back as the number of entries filled. The
    // table is zeroed first so texts from an earlier refresh cannot show.
    std::uint32_t count = IPA_MAX_CHANNELS;
    std::fill(g_channelTable.begin(), g_channelTable.end(), 0);
    IPA_CHANNEL_REQUEST call{};
    call.reserved0 = 0;
    call.productItem74 = request.item74;
    call.productName = request.productName.c_str();
    char folder[261] = {};
    // At most 260 characters are copied. The last byte of the buffer is never written, so the copy
    // is always terminated.
    std::strncpy(folder, request.userDataDir.c_str(), sizeof folder - 1);
    call.userDataFolder = folder;
    call.language = static_cast<std::int32_t>(request.language);
    call.reserved5 = 0;
    call.unused[0] = call.unused[1] = call.unused[2] = -1;
    call.customTag = request.hasCustomTag ? request.customTag.c_str() : nullptr;
    const std::int32_t result = g_news.obtenerEstadoCanalesEx(&call, g_channelTable.data(), &count, 2);
    // Only a nonzero result with a nonzero count rebuilds the menu. Otherwise the old items stay,
    // but g_channelCount is reset below, so their handlers find no address and open nothing.
    if (result != 0 && count != 0) {
      // A count above capacity is clamped so entryText never reads past the table.
      g_channelCount = std::min(count, IPA_MAX_CHANNELS);
      menu->clear();
      for (std::uint32_t i = 0; i < g_channelCount; ++i) {
        const std::string address = entryText(i, IPA_CHANNEL_ADDRESS_OFFSET, IPA_CHANNEL_ADDRESS_SIZE);
        // An entry without an address gets no item but keeps its index, so item indexes can skip
        // numbers.
        if (address.empty()) continue;
        const std::string name = entryText(i, IPA_CHANNEL_NAME_OFFSET, IPA_CHANNEL_NAME_SIZE);
        // Every channel shows the news picture (the menu image list's picture 9).
        QAction* item = menu->addAction(SvgPictureIcon(QStringLiteral(":/shell/pictures/news.svg"), QSize(16, 16)),
                                        NewsChannelCaption(name));
        item->setData(static_cast<int>(i));
        // The handler captures the index, not the address, and looks the address up when
        // triggered, so it always reads the table's current contents.
        QObject::connect(item, &QAction::triggered, menu, [i, openLink] {
          const QString target = NewsChannelAddress(static_cast<int>(i));
          if (!target.isEmpty() && openLink) openLink(target);
        });
        added = true;
      }
    }
  }
  if (!added) g_channelCount = 0;
  return added;
}

QString NewsChannelAddress(int index) {
  if (index < 0 || static_cast<std::uint32_t>(index) >= g_channelCount) return {};
  return QString::fromStdString(
      entryText(static_cast<std::uint32_t>(index), IPA_CHANNEL_ADDRESS_OFFSET, IPA_CHANNEL_ADDRESS_SIZE));
}

// Frees the module and resets every entry point and the channel count. The table keeps its bytes,
// but none of them count as valid.
void UnloadNewsLibrary() {
  if (!g_news.module) return;
  platform::freeLibrary(g_news.module);
  g_news = NewsLibrary{};
  g_channelCount = 0;
}

}  // namespace alerts
