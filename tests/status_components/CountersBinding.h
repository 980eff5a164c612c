// "ORVCNTRS.DLL" loaded from the build's product folder, with every export resolved.
#pragma once

#include "interfaces/ORVCNTRS.h"
#include "platform/library.h"

#include <filesystem>

// Every function member starts null and is set only by load, so callers must check load's result
// before calling through any of them, as the tests' SetUp does with ASSERT_TRUE.
struct CountersBinding {
  // Handle of the loaded library: null until load opens it, then owned by this binding and freed
  // in the destructor.
  platform::ModuleHandle module = nullptr;
  ORVCOUNT_IsDLLVersionCompatible_t isCompatible = nullptr;
  ORVCOUNT_Initialize_t initialize = nullptr;
  ORVCOUNT_Finalize_t finalize = nullptr;
  ORVCOUNT_GetStatus_t getStatus = nullptr;
  ORVCOUNT_GetFileHeader_t getFileHeader = nullptr;
  ORVCOUNT_IncrCounter_t incr = nullptr;
  // Each daily and monthly pair shares one signature type, so only the export name chosen in load
  // tells the two apart.
  ORVCOUNT_GetCounterValue_t getDailyValue = nullptr, getMonthlyValue = nullptr;
  ORVCOUNT_SetCounterValue_t setDailyValue = nullptr, setMonthlyValue = nullptr;
  ORVCOUNT_GetCounterRow_t getDailyRow = nullptr, getMonthlyRow = nullptr;
  ORVCOUNT_SetCounterRow_t setDailyRow = nullptr, setMonthlyRow = nullptr;
  ORVCOUNT_GetCounters_t getDaily = nullptr, getMonthly = nullptr;
  ORVCOUNT_SetCounters_t setDaily = nullptr, setMonthly = nullptr;
  ORVCOUNT_GetCountersInterval_t getDailyInterval = nullptr, getMonthlyInterval = nullptr;
  ORVCOUNT_GetCounterSumBetweenDays_t sumBetweenDays = nullptr;
  ORVCOUNT_WriteToFileNow_t writeNow = nullptr;

  // Loads the library from `folder` (the build's product folder by default).
  bool load(const std::filesystem::path& folder);
  // Frees the library, so no member pointer may be called once the binding is gone.
  ~CountersBinding();
};
