/*
 * Loads the counters library from a given folder and fills each function pointer of
 * CountersBinding from the export with the matching name. The library is unloaded when the binding
 * is destroyed. load must succeed before any pointer is called. If load fails, the pointers
 * resolved so far stay set and the rest stay null, and the module handle is kept so the destructor
 * still frees it.
 */
#include "CountersBinding.h"

bool CountersBinding::load(const std::filesystem::path& folder) {
  module = platform::loadLibrary((folder / "ORVCNTRS.DLL").string(), platform::LoadFlags::AlteredSearchPath);
  if (module == nullptr) return false;
  // get writes the resolved address into the member through the reference, casting it to that
  // member's own pointer type, and reports whether the name was found.
  auto get = [this](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(platform::resolveSymbol(module, name));
    return fn != nullptr;
  };
  // The && chain stops at the first missing export, so load returns false at once and the members
  // after it are never looked up.
  return get(isCompatible, "ORVCOUNT_IsDLLVersionCompatible") && get(initialize, "ORVCOUNT_Initialize") &&
         get(finalize, "ORVCOUNT_Finalize") && get(getStatus, "ORVCOUNT_GetStatus") &&
         get(getFileHeader, "ORVCOUNT_GetFileHeader") && get(incr, "ORVCOUNT_IncrCounter") &&
         get(getDailyValue, "ORVCOUNT_GetDailyCounterValue") &&
         get(getMonthlyValue, "ORVCOUNT_GetMonthlyCounterValue") &&
         get(setDailyValue, "ORVCOUNT_SetDailyCounterValue") &&
         get(setMonthlyValue, "ORVCOUNT_SetMonthlyCounterValue") && get(getDailyRow, "ORVCOUNT_GetDailyCounterRow") &&
         get(getMonthlyRow, "ORVCOUNT_GetMonthlyCounterRow") && get(setDailyRow, "ORVCOUNT_SetDailyCounterRow") &&
         get(setMonthlyRow, "ORVCOUNT_SetMonthlyCounterRow") && get(getDaily, "ORVCOUNT_GetDailyCounters") &&
         get(getMonthly, "ORVCOUNT_GetMonthlyCounters") && get(setDaily, "ORVCOUNT_SetDailyCounters") &&
         get(setMonthly, "ORVCOUNT_SetMonthlyCounters") && get(getDailyInterval, "ORVCOUNT_GetDailyCountersInterval") &&
         get(getMonthlyInterval, "ORVCOUNT_GetMonthlyCountersInterval") &&
         get(sumBetweenDays, "ORVCOUNT_GetCounterSumBetweenDays") && get(writeNow, "ORVCOUNT_WriteToFileNow");
}

// Only a module that load actually opened is freed; a binding never loaded, or whose library
// failed to open, still holds null.
CountersBinding::~CountersBinding() {
  if (module != nullptr) platform::freeLibrary(module);
}
