/*
 * Binds the scan-control library's entry points into file-scope function pointers on the first
 * call to library(), and wraps each one in a function that checks Loaded() before calling it.
 * Entry points bound with the extra false argument are also tested for null before each use; the
 * construct, destroy and callback setters are called without that test. Analysis and report
 * objects are built in zeroed blocks that this file allocates with calloc and the library
 * constructs in place. An analysis object is torn down by the library's destroy call, while a
 * report block is released with free. The two choosers copy the library's list into std::string
 * values and then hand the list back through the matching release call.
 */
#include "report/ScanControl.h"

#include "interfaces/RecordBytes.h"
#include "services/LibraryWrapper.h"
#include "services/RegistryIni.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace ScanControl {

namespace {

// Ordinal N is exported as the symbol "Ordinal_<N>".
ZIRSCAN_AnalysisConstruct_Fn pAnalysisConstruct = nullptr;
ZIRSCAN_AnalysisDestroy_Fn pAnalysisDestroy = nullptr;
ZIRSCAN_AnalysisSetOwnerCallback_Fn pSetOwnerCallback = nullptr;
ZIRSCAN_AnalysisSetRecordCallback_Fn pSetRecordCallback = nullptr;
ZIRSCAN_ReportConstruct_Fn pReportConstruct = nullptr;
ZIRSCAN_ReportRead_Fn pReadAll = nullptr;
ZIRSCAN_ReportRead_Fn pReadDetections = nullptr;
ZIRSCAN_ReportRead_Fn pReadUpdates = nullptr;
ZIRSCAN_ReportHoldsEvents_Fn pHoldsEvents = nullptr;
ZIRSCAN_ReportClear_Fn pClear = nullptr;
ZIRSCAN_ReportPrint_Fn pPrint = nullptr;
ZIRSCAN_TextReportCreate_Fn pTextCreate = nullptr;
ZIRSCAN_TextReportRelease_Fn pTextRelease = nullptr;
ZIRSCAN_TextReportAddRow_Fn pTextAddRow = nullptr;
ZIRSCAN_TextReportWrite_Fn pTextWrite = nullptr;
// These two are bound by exported name, not by ordinal, and SeleccionarElementos refuses to run
// unless both are present.
_ZirScan_SeleccionarElementos_Fn pSelectElements = nullptr;
_ZirScan_LiberarSeleccion_Fn pReleaseSelection = nullptr;
ZIRSCAN_ChooseFiles_Fn pChooseFiles = nullptr;
ZIRSCAN_FreeChoice_Fn pFreeChoice = nullptr;

// Bounds on what a selection may claim, so a damaged list is never walked far.
constexpr std::int32_t kMaxElements = 1 << 20;
// A text is kept only when its terminator appears within this many bytes, so a kept element holds
// at most 32767 characters.
constexpr std::size_t kMaxElementBytes = 32 * 1024;

// The library object and the binding lambda are function-local statics, so every entry point is
// bound exactly once, on whichever call reaches library() first. That first call can come from
// Load before lib.load() runs.
LibraryWrapper& library() {
  static LibraryWrapper lib("ZIRSCAN.DLL");
  static const bool bound = [] {
    lib.bind("Ordinal_1", pAnalysisConstruct);
    lib.bind("Ordinal_2", pAnalysisDestroy);
    lib.bind("Ordinal_8", pSetOwnerCallback);
    lib.bind("Ordinal_25", pSetRecordCallback);
    lib.bind("Ordinal_53", pReportConstruct);
    lib.bind("Ordinal_54", pReadAll, false);
    lib.bind("Ordinal_66", pReadDetections, false);
    lib.bind("Ordinal_70", pReadUpdates, false);
    lib.bind("Ordinal_57", pHoldsEvents, false);
    lib.bind("Ordinal_58", pClear, false);
    lib.bind("Ordinal_71", pPrint, false);
    lib.bind("Ordinal_120", pTextCreate, false);
    lib.bind("Ordinal_121", pTextRelease, false);
    lib.bind("Ordinal_122", pTextAddRow, false);
    lib.bind("Ordinal_123", pTextWrite, false);
    lib.bind("_ZirScan_SeleccionarElementos", pSelectElements, false);
    lib.bind("_ZirScan_LiberarSeleccion", pReleaseSelection, false);
    lib.bind("Ordinal_109", pChooseFiles, false);
    lib.bind("Ordinal_110", pFreeChoice, false);
    return true;
  }();
  (void)bound;
  return lib;
}

// The texts of a list the library handed out, within the count it claims; empty, null or
// unterminated texts are left out.
void readElementList(const ZIRSCAN_ElementList* list, std::vector<std::string>& elements) {
  // A null list or a null item array adds nothing. The vector is not cleared here; both callers
  // clear it themselves.
  if (!list || !list->items) return;
  // The claimed count is clamped into 0..kMaxElements, so a count of -3 reads nothing and a count
  // of 5000000 reads only the first 1048576 items.
  const std::int32_t count = list->count < 0 ? 0 : list->count > kMaxElements ? kMaxElements : list->count;
  for (std::int32_t i = 0; i < count; ++i) {
    const char* text = list->items[i];
    if (!text) continue;
    // strnlen stops at kMaxElementBytes, so a length equal to that bound means no terminator was
    // found and the text is dropped. A length of 0 drops an empty text.
    const std::size_t length = strnlen(text, kMaxElementBytes);
    if (length > 0 && length < kMaxElementBytes) elements.emplace_back(text, length);
  }
}

}  // namespace

int Load(const char* folderOrPath) {
  const std::string where = FolderOrProgramFolder(folderOrPath);
  return library().load(where.c_str());
}

void Unload() { library().unload(); }

bool Loaded() { return library().loaded(); }

void* CreateAnalysisObject(void* context, ZIRCFG_HANDLE configuration, std::uint32_t configValue,
                           ZIRSCAN_RecordCallback recordCallback, ZIRSCAN_OwnerCallback ownerCallback) {
  // While unbound, nothing is allocated. The block is zero-filled before the library constructs
  // the object in it, and the five trailing constructor arguments are passed as 0.
  if (!Loaded()) return nullptr;
  void* block = std::calloc(1, ZIRSCAN_ANALYSIS_SIZE);
  if (!block) return nullptr;
  void* object = pAnalysisConstruct(block, context, configuration, 0, 0, 0, 0, 0);
  // When construction returns null, nothing owns the block yet, so it is freed here.
  if (!object) {
    std::free(block);
    return nullptr;
  }
  // configValue is written into the constructed object before either callback is set.
  recordPutU32(static_cast<std::uint8_t*>(object), ZIRSCAN_ANALYSIS_CONFIG_OFFSET, configValue);
  pSetRecordCallback(object, recordCallback);
  pSetOwnerCallback(object, ownerCallback);
  return object;
}

// The pointer is taken by reference and set to null, so a second call does nothing. While loaded,
// the library's destroy call releases the block. Once unloaded, only the block is freed and the
// library's destructor never runs.
void DestroyAnalysisObject(void*& object) {
  if (!object) return;
  if (Loaded())
    pAnalysisDestroy(object, ZIRSCAN_DESTROY_AND_FREE);
  else
    std::free(object);
  object = nullptr;
}

void* CreateReportObject(ZIRSCAN_RecordCallback callback, void* context) {
  if (!Loaded()) return nullptr;
  void* block = std::calloc(1, ZIRSCAN_REPORT_SIZE);
  if (!block) return nullptr;
  // On a null result the block is freed and null is returned, just as when the library is unbound.
  void* object = pReportConstruct(block, callback, context);
  if (!object) std::free(block);
  return object;
}

// Only the block is freed, with no library call, and the caller's pointer is set to null. A null
// object passes harmlessly through free.
void FreeReportObject(void*& object) {
  std::free(object);
  object = nullptr;
}

// Any filter other than 1 or 2 reads everything, passing -1 where the filtered reads pass 0. The
// result is 0 while unbound, for a null report, or when the needed entry point is missing.
int ReadReport(void* report, int filter) {
  if (!Loaded() || !report) return 0;
  switch (filter) {
    case 1: return pReadDetections ? pReadDetections(report, 0) : 0;
    case 2: return pReadUpdates ? pReadUpdates(report, 0) : 0;
    default: return pReadAll ? pReadAll(report, -1) : 0;
  }
}

bool ReportHoldsEvents(void* report) { return Loaded() && report && pHoldsEvents && pHoldsEvents(report) != 0; }

bool ClearReport(void* report) { return Loaded() && report && pClear && pClear(report) != 0; }

// The grid is passed to the library by address, so it must stay alive for the whole call.
bool PrintReport(void* report, const ZIRSCAN_PrintGrid& grid, int copies, int printerIndex) {
  return Loaded() && report && pPrint && pPrint(report, &grid, copies, printerIndex) != 0;
}

bool SeleccionarElementos(std::vector<std::string>& elements) {
  elements.clear();
  // Clearing first means every false return leaves the vector empty.
  if (!Loaded() || !pSelectElements || !pReleaseSelection) return false;
  ZIRSCAN_Selection selection{ZIRSCAN_SELECTION_KIND, nullptr};
  // Only a return of exactly 1 counts as confirmed. Any other value returns before anything is
  // read or released.
  if (pSelectElements(&selection, ZIRSCAN_PICK_FILES_AND_FOLDERS) != 1) return false;
  // The texts are copied into std::string before the release call, so nothing kept points into the
  // released list.
  readElementList(selection.list, elements);
  pReleaseSelection(&selection);
  return true;
}

bool ChooseFiles(int kind, std::vector<std::string>& paths) {
  paths.clear();
  // The kind is checked before the library is consulted, so an invalid kind fails even while
  // bound.
  if (kind != ZIRSCAN_CHOOSE_SEVERAL_FILES && kind != ZIRSCAN_CHOOSE_ONE_FILE) return false;
  if (!Loaded() || !pChooseFiles || !pFreeChoice) return false;
  ZIRSCAN_FileChoice choice{kind, nullptr};
  if (pChooseFiles(&choice, ZIRSCAN_CHOOSE_OPTION_NONE) != 1) return false;
  readElementList(choice.list, paths);
  pFreeChoice(&choice);
  return true;
}

TextReport::TextReport(int columnCount, const ZIRSCAN_TextColumn* columns, const char* title)
    : columnCount_(columnCount) {
  // object_ is created only when all four text entry points are bound. That is why AddRow and
  // Write call pTextAddRow and pTextWrite without testing them for null.
  if (Loaded() && pTextCreate && pTextRelease && pTextAddRow && pTextWrite)
    object_ = pTextCreate(ZIRSCAN_TEXT_FORMAT_PLAIN, columnCount, columns, title);
}

TextReport::~TextReport() {
  // If the library has already been unloaded, the object is not released.
  if (object_ && Loaded()) pTextRelease(object_);
}

bool TextReport::AddRow(const char* const* texts) { return object_ && Loaded() && pTextAddRow(object_, texts) != 0; }

bool TextReport::Write(const char* fileName) { return object_ && Loaded() && pTextWrite(object_, fileName) != 0; }

}  // namespace ScanControl
