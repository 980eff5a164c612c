// The scan-control library, as far as the console uses it: the analysis object and the report
// object, each living in a block the console allocated with malloc, the text report, printing,
// the file check against the report's detections and the chooser of files and folders.
// The analysis block's last word belongs to the console (ZIRSCAN_ANALYSIS_CONFIG_OFFSET).
#include "interfaces/ZIRSCAN.h"

#include "ComponentFiles.h"
#include "ElementPicker.h"
#include "PrintLibrary.h"
#include "ReportStore.h"
#include "TextReport.h"
#include "interfaces/RecordBytes.h"
#include "platform/library.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// liveAnalysis and liveReport compare these marks. A call on a block that holds no live object, or
// one whose mark was cleared, does nothing.
constexpr std::uint32_t kAnalysisMagic = 0x5A534341;  // "ZSCA"
constexpr std::uint32_t kReportMagic = 0x5A534352;    // "ZSCR"

// Placed by Ordinal_1 in the console's block. The static_assert keeps it below the word the
// console owns. Both callbacks stay null until Ordinal_25 and Ordinal_8 set them.
struct Analysis {
  std::uint32_t magic;
  void* context;
  ZIRCFG_HANDLE configuration;
  ZIRSCAN_RecordCallback recordCallback;
  ZIRSCAN_OwnerCallback ownerCallback;
};
static_assert(sizeof(Analysis) <= ZIRSCAN_ANALYSIS_CONFIG_OFFSET);

// readReport calls callback for each record it delivers and passes context back unchanged.
struct Report {
  std::uint32_t magic;
  ZIRSCAN_RecordCallback callback;
  void* context;
};
static_assert(sizeof(Report) <= ZIRSCAN_REPORT_SIZE);

Analysis* liveAnalysis(void* object) {
  auto* a = static_cast<Analysis*>(object);
  return a && a->magic == kAnalysisMagic ? a : nullptr;
}

}  // namespace

// Builds the object in the caller's block without allocating and returns that block, or null when
// the block is null. The five integer arguments are ignored.
ORVAN_ORDINAL_EXPORT(1)
void* Ordinal_1(void* block, void* context, ZIRCFG_HANDLE configuration, int32_t, int32_t, int32_t, int32_t, int32_t) {
  if (!block) return nullptr;
  return new (block) Analysis{kAnalysisMagic, context, configuration, nullptr, nullptr};
}

ORVAN_ORDINAL_EXPORT(25) void Ordinal_25(void* object, ZIRSCAN_RecordCallback callback) {
  if (Analysis* a = liveAnalysis(object)) a->recordCallback = callback;
}

ORVAN_ORDINAL_EXPORT(8) void Ordinal_8(void* object, ZIRSCAN_OwnerCallback callback) {
  if (Analysis* a = liveAnalysis(object)) a->ownerCallback = callback;
}

// The mark is cleared first, so a repeated destroy finds no live object and returns. Only with
// flag bit 1 is the block released with std::free, matching the console's malloc; otherwise the
// block stays the caller's.
ORVAN_ORDINAL_EXPORT(2) void Ordinal_2(void* object, int32_t flags) {
  Analysis* a = liveAnalysis(object);
  if (!a) return;
  a->magic = 0;
  a->~Analysis();
  if (flags & 1) std::free(object);
}

// Builds the report object in the caller's block. With a null callback, every read delivers
// nothing and returns 0.
ORVAN_ORDINAL_EXPORT(53) void* Ordinal_53(void* block, ZIRSCAN_RecordCallback callback, void* context) {
  if (!block) return nullptr;
  return new (block) Report{kReportMagic, callback, context};
}

namespace {

Report* liveReport(void* object) {
  auto* r = static_cast<Report*>(object);
  return r && r->magic == kReportMagic ? r : nullptr;
}

enum class Which { All, Detections, Updates, Renamed };

// Detections takes detection events plus types 15 and 16, Updates takes type 10, and Renamed takes
// only detections whose result is the renamed action. All takes every sound record.
bool wanted(Which which, const std::uint8_t* record) {
  const std::uint32_t type = recordGetU32(record, ZIRSCAN_EVENT_TYPE);
  switch (which) {
    case Which::Detections: return type == ZIRSCAN_EVENT_TYPE_DETECTION || type == 15 || type == 16;
    case Which::Updates: return type == 10;
    case Which::Renamed:
      return type == ZIRSCAN_EVENT_TYPE_DETECTION &&
             recordGetU32(record, ZIRSCAN_EVENT_RESULT) == ZIRSCAN_ACTION_RENAMED;
    default: return true;
  }
}

// The machine's report file is read afresh on each call, filtered, and each wanted record is
// handed to the callback. The count is returned. It is 0 for a dead object, a null callback, or a
// file that is missing or has a bad header.
int32_t readReport(void* object, Which which) {
  Report* r = liveReport(object);
  if (!r || !r->callback) return 0;
  int32_t delivered = 0;
  zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Read([&](const std::uint8_t* record) {
    if (!wanted(which, record)) return;
    r->callback(record, r->context);
    ++delivered;
  });
  return delivered;
}

}  // namespace

// The int32_t argument of these readers is ignored.
ORVAN_ORDINAL_EXPORT(54) int32_t Ordinal_54(void* object, int32_t) { return readReport(object, Which::All); }
ORVAN_ORDINAL_EXPORT(66) int32_t Ordinal_66(void* object, int32_t) { return readReport(object, Which::Detections); }
ORVAN_ORDINAL_EXPORT(70) int32_t Ordinal_70(void* object, int32_t) { return readReport(object, Which::Updates); }
ORVAN_ORDINAL_EXPORT(64) int32_t Ordinal_64(void* object) { return readReport(object, Which::Renamed); }

namespace {

// The text at offset, ending at its NUL or at the record's end.
std::string_view recordText(const std::uint8_t* record, std::size_t offset) {
  const auto* start = reinterpret_cast<const char*>(record + offset);
  // The search is bounded by the record's end, so a text with no NUL stops there.
  const std::size_t limit = ZIRSCAN_EVENT_SIZE - offset;
  const void* nul = std::memchr(start, 0, limit);
  return {start, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : limit};
}

// The check's code for a detection event of `kind` with `action`.
int32_t verdict(std::uint32_t kind, std::uint32_t action) {
  // Kind 1 yields disinfected only for the disinfected action and infected otherwise. Kinds 7 and
  // 20 both count as spyware. Any kind not listed falls back to may-be-sent.
  switch (kind) {
    case 1: return action == ZIRSCAN_ACTION_DISINFECTED ? ZIRSCAN_CHECK_DISINFECTED : ZIRSCAN_CHECK_INFECTED;
    case 5: return ZIRSCAN_CHECK_HOAX;
    case 8: return ZIRSCAN_CHECK_JOKE;
    case 9: return ZIRSCAN_CHECK_DIALER;
    case 10: return ZIRSCAN_CHECK_HACKING_TOOL;
    case 11: return ZIRSCAN_CHECK_SECURITY_RISK;
    case 7:
    case 20: return ZIRSCAN_CHECK_SPYWARE;
    default: return ZIRSCAN_CHECK_MAY_BE_SENT;
  }
}

}  // namespace

// Every detection event whose object equals path overwrites code and threat, so the last matching
// event in stored order decides the answer. With no match, the answer is may-be-sent. The path is
// compared over at most ZIRSCAN_EVENT_SIZE bytes.
ORVAN_ORDINAL_EXPORT(26) int32_t Ordinal_26(void* object, const char* path, char* name, int32_t nameSize) {
  if (!liveAnalysis(object) || !path || !*path || !name || nameSize < 1) return ZIRSCAN_CHECK_REFUSED;
  name[0] = 0;
  const std::string_view wantedPath(path, strnlen(path, ZIRSCAN_EVENT_SIZE));
  int32_t code = ZIRSCAN_CHECK_MAY_BE_SENT;
  std::string threat;
  try {
    zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Read([&](const std::uint8_t* record) {
      if (recordGetU32(record, ZIRSCAN_EVENT_TYPE) != ZIRSCAN_EVENT_TYPE_DETECTION) return;
      if (recordText(record, ZIRSCAN_EVENT_OBJECT) != wantedPath) return;
      code = verdict(recordGetU32(record, ZIRSCAN_EVENT_KIND), recordGetU32(record, ZIRSCAN_EVENT_RESULT));
      threat = recordText(record, ZIRSCAN_EVENT_ITEM_NAME);
    });
  } catch (...) {
    // An exception thrown while reading, such as a failed allocation, is reported as refused
    // rather than crossing the exported boundary.
    return ZIRSCAN_CHECK_REFUSED;
  }
  // A threat name is given only for infected. It is cut to nameSize - 1 bytes plus a NUL: with
  // nameSize 4, "Trojan" becomes "Tro".
  if (code == ZIRSCAN_CHECK_INFECTED) {
    const std::size_t length = std::min(threat.size(), static_cast<std::size_t>(nameSize) - 1);
    std::memcpy(name, threat.data(), length);
    name[length] = 0;
  }
  return code;
}

ORVAN_ORDINAL_EXPORT(57) int32_t Ordinal_57(void* object) {
  // 1 when the file is long enough for one frame; whether that frame is sound is not checked.
  return liveReport(object) && zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).HasEvents() ? 1 : 0;
}

ORVAN_ORDINAL_EXPORT(58) int32_t Ordinal_58(void* object) {
  // Removing a file that does not exist sets no error, so an absent report also counts as cleared.
  return liveReport(object) && zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Clear() ? 1 : 0;
}

ORVAN_ORDINAL_EXPORT(71)
int32_t Ordinal_71(void* object, const ZIRSCAN_PrintGrid* grid, int32_t copies, int32_t printerIndex) {
  if (!liveReport(object) || !grid) return 0;
  // The print library is looked for in this module's own folder. Without it, nothing is printed
  // and 0 is returned.
  const orvprint::PrintLibrary* printing = orvprint::LoadPrintLibrary(componentfiles::ownModuleFolder());
  return printing ? printing->printGrid(grid, copies, printerIndex) : 0;
}

namespace {

// Unlike the analysis and report objects, text reports live on this library's heap. Ordinal_120
// creates them and Ordinal_121 deletes them.
constexpr std::uint32_t kTextReportMagic = 0x5A535458;  // "ZSTX"
constexpr int32_t kMaxTextColumns = 64;
constexpr int32_t kMaxTextWidth = 100'000;

struct TextReportObject {
  std::uint32_t magic = kTextReportMagic;
  zirscan::TextReport report;
};

TextReportObject* liveTextReport(void* object) {
  auto* t = static_cast<TextReportObject*>(object);
  return t && t->magic == kTextReportMagic ? t : nullptr;
}

std::string text(const char* value) { return value ? std::string(value) : std::string(); }

}  // namespace

// Only the plain format is accepted, with 1 to 64 columns each 0 to 100000 wide; anything else
// gives null. Null captions and title become empty texts. The nothrow new gives null when
// allocation fails.
ORVAN_ORDINAL_EXPORT(120)
void* Ordinal_120(int32_t format, int32_t columnCount, const ZIRSCAN_TextColumn* columns, const char* title) {
  if (format != ZIRSCAN_TEXT_FORMAT_PLAIN || columnCount < 1 || columnCount > kMaxTextColumns || !columns)
    return nullptr;
  std::vector<zirscan::TextReport::Column> list;
  for (int32_t i = 0; i < columnCount; ++i) {
    if (columns[i].width < 0 || columns[i].width > kMaxTextWidth) return nullptr;
    list.push_back({static_cast<std::size_t>(columns[i].width), text(columns[i].caption)});
  }
  return new (std::nothrow) TextReportObject{kTextReportMagic, zirscan::TextReport(text(title), std::move(list))};
}

ORVAN_ORDINAL_EXPORT(121) void Ordinal_121(void* object) {
  if (TextReportObject* t = liveTextReport(object)) {
    // Clearing the mark before delete makes a repeated release of the same pointer fail the check.
    t->magic = 0;
    delete t;
  }
}

// texts must hold one pointer per column. Null entries become empty texts.
ORVAN_ORDINAL_EXPORT(122) int32_t Ordinal_122(void* object, const char* const* texts) {
  TextReportObject* t = liveTextReport(object);
  if (!t || !texts) return 0;
  std::vector<std::string> row;
  for (std::size_t i = 0; i < t->report.ColumnCount(); ++i) row.push_back(text(texts[i]));
  t->report.AddRow(std::move(row));
  return 1;
}

ORVAN_ORDINAL_EXPORT(123) int32_t Ordinal_123(void* object, const char* fileName) {
  TextReportObject* t = liveTextReport(object);
  if (!t || !fileName || !*fileName) return 0;
  // 1 only when the whole file was replaced.
  return t->report.Write(std::filesystem::path(fileName)) ? 1 : 0;
}

ORVAN_ORDINAL_EXPORT(200) int32_t Ordinal_200(const uint8_t* record) {
  // The record goes to the machine's report as one frame. The result is 0 when the record is null
  // or the append failed.
  return record && zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Append(record) ? 1 : 0;
}

namespace {

// Whether the library may show its own dialogs (780).
std::atomic<int32_t> dialogsAllowed{1};

// header must stay the first member so releaseList can turn its address back into the object.
// pointers hold c_str of the strings in texts.
struct ElementList {
  ZIRSCAN_ElementList header;
  std::vector<std::string> texts;
  std::vector<const char*> pointers;
};

// Only a QApplication, not a bare core application, can show the picker's widgets.
bool haveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Runs the picker on the application's user-interface thread; a call from another thread
// waits there for the answer.
bool pickOnGuiThread(QStringList& elements, zirscan::PickMode mode) {
  if (!haveGui() || !dialogsAllowed.load()) return false;
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) return zirscan::PickElements(elements, mode);
  bool picked = false;
  // A blocking queued call from the user-interface thread itself would deadlock, so that thread
  // takes the direct branch above. Capturing by reference works here because the calling thread
  // waits until the lambda has run.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { picked = zirscan::PickElements(elements, mode); },
      Qt::BlockingQueuedConnection);
  return picked;
}

// Shows the picker and hands the chosen paths out as a list the caller releases with
// releaseList; null when nothing was chosen.
ZIRSCAN_ElementList* pickList(zirscan::PickMode mode) {
  QStringList elements;
  try {
    if (!pickOnGuiThread(elements, mode) || elements.isEmpty()) return nullptr;
    auto* list = new ElementList;
    for (const QString& element : elements) list->texts.push_back(element.toStdString());
    // Pointers are taken only after every text is stored, because push_back may move strings and
    // change what c_str returns.
    for (const std::string& text : list->texts) list->pointers.push_back(text.c_str());
    list->header.count = static_cast<int32_t>(list->pointers.size());
    list->header.items = list->pointers.data();
    return &list->header;
  } catch (...) {
    return nullptr;
  }
}

// The caller's field is nulled, so a second release on the same selection returns 0 instead of
// deleting again.
int32_t releaseList(ZIRSCAN_ElementList*& header) {
  if (!header) return 0;
  // The header is the list object's first member, so its address is the object's.
  delete reinterpret_cast<ElementList*>(header);
  header = nullptr;
  return 1;
}

}  // namespace

ORVAN_EXPORT int32_t _ZirScan_SeleccionarElementos(ZIRSCAN_Selection* selection, int32_t flags) {
  // Only a selection of the expected kind, with the files-and-folders flag, is shown.
  if (!selection || selection->kind != ZIRSCAN_SELECTION_KIND || flags != ZIRSCAN_PICK_FILES_AND_FOLDERS) return 0;
  selection->list = pickList(zirscan::PickMode::FilesAndFolders);
  return selection->list ? 1 : 0;
}

ORVAN_EXPORT int32_t _ZirScan_LiberarSeleccion(ZIRSCAN_Selection* selection) {
  return selection ? releaseList(selection->list) : 0;
}

ORVAN_ORDINAL_EXPORT(109) int32_t Ordinal_109(ZIRSCAN_FileChoice* choice, uint8_t option) {
  // Only option none is accepted, and only the one-file or several-files kinds. The kind chooses
  // the picker mode.
  if (!choice || option != ZIRSCAN_CHOOSE_OPTION_NONE) return 0;
  if (choice->kind != ZIRSCAN_CHOOSE_SEVERAL_FILES && choice->kind != ZIRSCAN_CHOOSE_ONE_FILE) return 0;
  choice->list =
      pickList(choice->kind == ZIRSCAN_CHOOSE_ONE_FILE ? zirscan::PickMode::OneFile : zirscan::PickMode::SeveralFiles);
  return choice->list ? 1 : 0;
}

ORVAN_ORDINAL_EXPORT(110) int32_t Ordinal_110(ZIRSCAN_FileChoice* choice) {
  return choice ? releaseList(choice->list) : 0;
}

ORVAN_ORDINAL_EXPORT(780) int32_t Ordinal_780(int32_t allowed) {
  // The previous setting is returned, so a caller can restore it. Values other than 0 and 1 give
  // -1 and leave it unchanged.
  if (allowed != 0 && allowed != 1) return -1;
  return dialogsAllowed.exchange(allowed);
}

// This checks the layout releaseList relies on. The asserts below pin each export to the function
// type the interface declares, so a signature change fails to compile.
static_assert(std::is_standard_layout_v<ElementList> && offsetof(ElementList, header) == 0);
static_assert(std::is_same_v<decltype(&_ZirScan_SeleccionarElementos), _ZirScan_SeleccionarElementos_Fn>);
static_assert(std::is_same_v<decltype(&_ZirScan_LiberarSeleccion), _ZirScan_LiberarSeleccion_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_109), ZIRSCAN_ChooseFiles_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_26), ZIRSCAN_CheckFile_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_64), ZIRSCAN_ReportReadRenamed_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_780), ZIRSCAN_SetDialogs_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_110), ZIRSCAN_FreeChoice_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_54), ZIRSCAN_ReportRead_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_57), ZIRSCAN_ReportHoldsEvents_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_58), ZIRSCAN_ReportClear_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_71), ZIRSCAN_ReportPrint_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_120), ZIRSCAN_TextReportCreate_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_121), ZIRSCAN_TextReportRelease_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_122), ZIRSCAN_TextReportAddRow_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_123), ZIRSCAN_TextReportWrite_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_200), ZIRSCAN_ReportAppend_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_1), ZIRSCAN_AnalysisConstruct_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_25), ZIRSCAN_AnalysisSetRecordCallback_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_8), ZIRSCAN_AnalysisSetOwnerCallback_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_2), ZIRSCAN_AnalysisDestroy_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_53), ZIRSCAN_ReportConstruct_Fn>);
