// The scan-control library, as far as the console's main window constructs it: the analysis
// object and the report object, each living in a block the console allocated with malloc.
// The analysis block's last word belongs to the console (ZIRSCAN_ANALYSIS_CONFIG_OFFSET).
#include "interfaces/ZIRSCAN.h"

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

static_assert(std::is_same_v<decltype(&Ordinal_1), ZIRSCAN_AnalysisConstruct_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_25), ZIRSCAN_AnalysisSetRecordCallback_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_8), ZIRSCAN_AnalysisSetOwnerCallback_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_2), ZIRSCAN_AnalysisDestroy_Fn>);
static_assert(std::is_same_v<decltype(&Ordinal_53), ZIRSCAN_ReportConstruct_Fn>);
