/*
 * Binds the update engine's library by ordinal and wraps each export in a function that checks for
 * a null object and an unbound export. One function-local wrapper holds the library, and its
 * exports are looked up once into this file's function pointers. Every call goes through the
 * wrapper's call or callVoid, and the first argument of call is the result used when the export
 * can't be called. Texts the engine allocates are copied into std::string and freed here. Texts it
 * writes go into zeroed fixed buffers that are terminated before use.
 */
#include "updates/UpdateEngine.h"

#include "services/LibraryWrapper.h"
#include "services/RegistryIni.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace UpdateEngine {

namespace {

// Ordinal N is exported as the symbol "Ordinal_<N>".
QXUPDATE_Finish_Fn pFinish = nullptr;
QXUPDATE_Start_Fn pStart = nullptr;
QXUPDATE_Construct_Fn pConstruct = nullptr;
QXUPDATE_ProxyChanged_Fn pProxyChanged = nullptr;
QXUPDATE_ConfigChanged_Fn pConfigChanged = nullptr;
QXUPDATE_Stop_Fn pStop = nullptr;
QXUPDATE_Ready_Fn pReady = nullptr;
QXUPDATE_Busy_Fn pBusy = nullptr;
QXUPDATE_Run_Fn pRun = nullptr;
QXUPDATE_SignatureData_Fn pSignatureData = nullptr;
QXUPDATE_Version_Fn pProgramVersion = nullptr;
QXUPDATE_Version_Fn pHelpVersion = nullptr;
QXUPDATE_FailureText_Fn pFailureText = nullptr;
QXUPDATE_Vulnerabilities_Fn pVulnerabilities = nullptr;

// The static bool's initializer runs all binds exactly once, on the first call of library() from
// any function here; later calls return the same wrapper.
LibraryWrapper& library() {
  static LibraryWrapper lib("QXUPDATE.DLL");
  static const bool bound = [] {
    lib.bind("Ordinal_36", pFinish);
    lib.bind("Ordinal_37", pStart);
    lib.bind("Ordinal_40", pConstruct);
    lib.bind("Ordinal_66", pProxyChanged);
    lib.bind("Ordinal_67", pConfigChanged);
    lib.bind("Ordinal_68", pStop);
    lib.bind("Ordinal_117", pReady);
    lib.bind("Ordinal_126", pBusy);
    lib.bind("Ordinal_112", pRun);
    lib.bind("Ordinal_79", pSignatureData);
    lib.bind("Ordinal_93", pProgramVersion);
    lib.bind("Ordinal_94", pHelpVersion);
    lib.bind("Ordinal_76", pFailureText);
    lib.bind("Ordinal_165", pVulnerabilities);
    return true;
  }();
  (void)bound;
  return lib;
}

}  // namespace

int Load(const char* folderOrPath) {
  const std::string where = FolderOrProgramFolder(folderOrPath);
  return library().load(where.c_str());
}

void Unload() { library().unload(); }

bool Loaded() { return library().loaded(); }

std::int32_t Start() { return library().call(kNotAvailable, pStart, 1); }

void* CreateObject(ZIRCFG_HANDLE configuration) {
  if (!Loaded() || !pConstruct) return nullptr;
  // calloc hands the constructor export a zeroed block to build the object in.
  void* block = std::calloc(1, QXUPDATE_OBJECT_SIZE);
  if (!block) return nullptr;
  void* object = pConstruct(block, configuration);
  // A failed construction frees the block and the caller gets null, so nothing is left allocated.
  if (!object) std::free(block);
  return object;
}

void DestroyObject(void*& object) {
  if (!object) return;
  // The engine's destructor runs only while the library is loaded, but the block is freed either
  // way. Emptying the pointer makes a second call return at once.
  if (Loaded()) qxupdateDestroyObject(object);
  std::free(object);
  object = nullptr;
}

// A fallback of 0 makes Ready and Busy false when the export can't be called.
bool Ready(void* object) { return object && library().call(0, pReady, object) != 0; }

bool Busy(void* object) { return object && library().call(0, pBusy, object) != 0; }

void Stop(void* object) {
  if (object) library().callVoid(pStop, object);
}

void ConfigurationChanged(void* object) {
  if (object) library().callVoid(pConfigChanged, object);
}

void ProxyChanged(void* object) {
  if (object) library().callVoid(pProxyChanged, object);
}

void Finish() { library().callVoid(pFinish); }

namespace {

// Takes a copy of a text the engine handed out and frees it (see interfaces/QXUPDATE.h).
std::string takeText(char*& text) {
  // A null text becomes the empty string; freeing null does nothing, and the pointer is emptied so
  // it can't be freed twice.
  std::string copy = text ? text : "";
  std::free(text);
  text = nullptr;
  return copy;
}

}  // namespace

std::int32_t Run(void* object, RunOutcome& outcome, std::int32_t productItem63, bool productItem66or68,
                 std::uint64_t ownerWindow) {
  if (!object) return kNotAvailable;
  // Zero-initialized, so every field not set below starts at 0. component6Status is never sent,
  // only read back after the run.
  QXUPDATE_ACTUALIZACION_DATA record{};
  record.size = sizeof record;
  record.kind = QXUPDATE_RUN_ON_DEMAND;
  UpdateStatuses& st = outcome.statuses;
  record.signatureStatus = st.signatures;
  record.component4Status = st.component4;
  record.component5Status = st.component5;
  record.programStatus = st.program;
  record.helpStatus = st.help;
  // Offsets 40 to 80: 1, 0, 1, item 63, 1, the prompt flag, 1, 1, 1, 1, 0.
  const std::int32_t options[11] = {1, 0, 1, productItem63, 1, productItem66or68 ? 1 : 0, 1, 1, 1, 1, 0};
  std::memcpy(record.options, options, sizeof options);
  record.option92 = 1;
  record.ownerWindow = ownerWindow;
  // When the export can't be called, the record keeps the statuses sent in, so the outcome comes
  // back with its presets and the null texts become empty strings.
  const std::int32_t result = library().call(kNotAvailable, pRun, object, &record);
  st.signatures = record.signatureStatus;
  st.component4 = record.component4Status;
  st.component5 = record.component5Status;
  st.component6 = record.component6Status;
  st.program = record.programStatus;
  st.help = record.helpStatus;
  outcome.newsAddress = takeText(record.newsAddress);
  outcome.secondAddress = takeText(record.secondAddress);
  return result;
}

std::int32_t SignatureData(void* object, SignatureFigures& out) {
  // Reset first, so every early or failed return leaves zero counts and an empty date.
  out = {};
  if (!object) return kNotAvailable;
  char date[QXUPDATE_TEXT_SIZE] = {};
  char second[QXUPDATE_TEXT_SIZE] = {};
  const std::int32_t result =
      library().call(kNotAvailable, pSignatureData, object, &out.newCount, &out.total, date, second);
  // The last byte is forced to a terminator in case the engine filled the whole buffer; the second
  // buffer is discarded.
  date[QXUPDATE_TEXT_SIZE - 1] = '\0';
  out.date = date;
  return result;
}

namespace {

std::string version(QXUPDATE_Version_Fn fn, void* object) {
  if (!object) return {};
  char text[QXUPDATE_TEXT_SIZE] = {};
  // The result is ignored: a failed call leaves the zeroed buffer, which reads as the empty
  // string.
  library().call(kNotAvailable, fn, object, text);
  text[QXUPDATE_TEXT_SIZE - 1] = '\0';
  return text;
}

}  // namespace

std::string ProgramVersion(void* object) { return version(pProgramVersion, object); }

std::string HelpVersion(void* object) { return version(pHelpVersion, object); }

std::int32_t FailureText(void* object, std::int32_t code, std::string& message, std::string& address) {
  message.clear();
  address.clear();
  if (!object) return kNotAvailable;
  char* m = nullptr;
  char* a = nullptr;
  // Both pointers start null, so a call that can't be made leaves both texts empty. The kind
  // returned is kNotAvailable in that case.
  const std::int32_t kind = library().call(kNotAvailable, pFailureText, object, &m, &a, code, 0, 0);
  message = takeText(m);
  address = takeText(a);
  return kind;
}

void CheckVulnerabilities(void* object) {
  // The engine's result is ignored.
  if (object) library().call(kNotAvailable, pVulnerabilities, object, 1);
}

}  // namespace UpdateEngine
