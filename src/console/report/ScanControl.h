// The console's binding of the scan-control library "ZIRSCAN.DLL" (interfaces/ZIRSCAN.h),
// bound by ordinal, as far as the main window's construction and destruction use it.
//
// CreateAnalysisObject allocates the 2528-byte block, constructs it (ordinal 1), stores the
// configuration value (group 0x1001, value 5) into its last word, and sets the record (25)
// and owner-window (8) callbacks. DestroyAnalysisObject calls ordinal 2 with 3, which
// destroys the object and frees its block. CreateReportObject allocates the 1344-byte block
// and constructs it (53); FreeReportObject frees that block. While unbound, the creators
// return null and nothing is called.
#pragma once

#include "interfaces/ZIRSCAN.h"

#include <cstdint>

namespace ScanControl {

// folderOrPath as ConfigStore::Load; null: the program's folder. 0 when bound.
int Load(const char* folderOrPath = nullptr);
void Unload();
bool Loaded();

void* CreateAnalysisObject(void* context, ZIRCFG_HANDLE configuration, std::uint32_t configValue,
                           ZIRSCAN_RecordCallback recordCallback, ZIRSCAN_OwnerCallback ownerCallback);
void DestroyAnalysisObject(void*& object);
void* CreateReportObject(ZIRSCAN_RecordCallback callback, void* context);
void FreeReportObject(void*& object);
// Reads the report through its callback: filter 0 all (54), 1 detections (66), 2 updates (70).
int ReadReport(void* report, int filter);
bool ReportHoldsEvents(void* report);  // 57
bool ClearReport(void* report);        // 58

}  // namespace ScanControl
