// The scan-control library, as far as the console's main window constructs it: the analysis
// object and the report object, each living in a block the console allocated with malloc.
// The analysis block's last word belongs to the console (ZIRSCAN_ANALYSIS_CONFIG_OFFSET).
#include "interfaces/ZIRSCAN.h"

#include "ReportStore.h"
#include "interfaces/RecordBytes.h"
#include "platform/library.h"

#include <cstdlib>
#include <new>
#include <type_traits>

namespace {

constexpr std::uint32_t kAnalysisMagic = 0x5A534341;  // "ZSCA"
constexpr std::uint32_t kReportMagic = 0x5A534352;    // "ZSCR"

struct Analysis {
  std::uint32_t magic;
  void* context;
  ZIRCFG_HANDLE configuration;
  ZIRSCAN_RecordCallback recordCallback;
  ZIRSCAN_OwnerCallback ownerCallback;
};
static_assert(sizeof(Analysis) <= ZIRSCAN_ANALYSIS_CONFIG_OFFSET);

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

ORVAN_ORDINAL_EXPORT(1) void* Ordinal_1(void* block, void* context, ZIRCFG_HANDLE configuration,
                                        int32_t, int32_t, int32_t, int32_t, int32_t) {
  if (!block) return nullptr;
  return new (block) Analysis{kAnalysisMagic, context, configuration, nullptr, nullptr};
}

ORVAN_ORDINAL_EXPORT(25) void Ordinal_25(void* object, ZIRSCAN_RecordCallback callback) {
  if (Analysis* a = liveAnalysis(object)) a->recordCallback = callback;
}

ORVAN_ORDINAL_EXPORT(8) void Ordinal_8(void* object, ZIRSCAN_OwnerCallback callback) {
  if (Analysis* a = liveAnalysis(object)) a->ownerCallback = callback;
}

ORVAN_ORDINAL_EXPORT(2) void Ordinal_2(void* object, int32_t flags) {
  Analysis* a = liveAnalysis(object);
  if (!a) return;
  a->magic = 0;
  a->~Analysis();
  if (flags & 1) std::free(object);
}

ORVAN_ORDINAL_EXPORT(53) void* Ordinal_53(void* block, ZIRSCAN_RecordCallback callback,
                                          void* context) {
  if (!block) return nullptr;
  return new (block) Report{kReportMagic, callback, context};
}

namespace {

Report* liveReport(void* object) {
  auto* r = static_cast<Report*>(object);
  return r && r->magic == kReportMagic ? r : nullptr;
}

enum class Which { All, Detections, Updates };

bool wanted(Which which, std::uint32_t type) {
  switch (which) {
    case Which::Detections: return type == 12 || type == 15 || type == 16;
    case Which::Updates: return type == 10;
    default: return true;
  }
}

int32_t readReport(void* object, Which which) {
  Report* r = liveReport(object);
  if (!r || !r->callback) return 0;
  int32_t delivered = 0;
  zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Read([&](const std::uint8_t* record) {
    if (!wanted(which, recordGetU32(record, 0))) return;
    r->callback(record, r->context);
    ++delivered;
  });
  return delivered;
}

}  // namespace

ORVAN_ORDINAL_EXPORT(54) int32_t Ordinal_54(void* object, int32_t) { return readReport(object, Which::All); }
ORVAN_ORDINAL_EXPORT(66) int32_t Ordinal_66(void* object, int32_t) { return readReport(object, Which::Detections); }
ORVAN_ORDINAL_EXPORT(70) int32_t Ordinal_70(void* object, int32_t) { return readReport(object, Which::Updates); }

ORVAN_ORDINAL_EXPORT(57) int32_t Ordinal_57(void* object) {
  return liveReport(object) && zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).HasEvents() ? 1 : 0;
}

ORVAN_ORDINAL_EXPORT(58) int32_t Ordinal_58(void* object) {
  return liveReport(object) && zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Clear() ? 1 : 0;
}

ORVAN_ORDINAL_EXPORT(200) int32_t Ordinal_200(const uint8_t* record) {
  return record && zirscan::ReportStore(zirscan::ReportStore::DefaultFile()).Append(record) ? 1 : 0;
}

static_assert(std::is_same_v<decltype(&Ordinal_54), ZIRSCAN_ReportRead_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_57), ZIRSCAN_ReportHoldsEvents_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_58), ZIRSCAN_ReportClear_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_200), ZIRSCAN_ReportAppend_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_1), ZIRSCAN_AnalysisConstruct_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_25), ZIRSCAN_AnalysisSetRecordCallback_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_8), ZIRSCAN_AnalysisSetOwnerCallback_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_2), ZIRSCAN_AnalysisDestroy_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_53), ZIRSCAN_ReportConstruct_Fn>);
