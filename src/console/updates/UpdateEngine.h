// The console's binding of the update engine "QXUPDATE.DLL" (interfaces/QXUPDATE.h), bound
// by ordinal, as far as start-up and the main window use it.
//
// Start-up: Load, then Start() (ordinal 37 with 1; non-zero stops the start-up). The main
// window: CreateObject (a malloc'ed block of QXUPDATE_OBJECT_SIZE bytes constructed by
// ordinal 40 with the configuration store's handle), Ready (117), Busy (126), Stop (68),
// ConfigurationChanged (67), ProxyChanged (66); at its destruction DestroyObject (the
// object's virtual destructor, then the block is freed) and Finish (36), then Unload.
// Run (112), SignatureData (79), ProgramVersion (93), HelpVersion (94), FailureText (76)
// and CheckVulnerabilities (165) serve the update pages and the tools page.
// While unbound: Start returns kNotAvailable, CreateObject null, Ready and Busy false, Run,
// SignatureData and FailureText kNotAvailable with empty texts, and the others do nothing.
#pragma once

#include "interfaces/QXUPDATE.h"
#include "updates/UpdateClassification.h"

#include <cstdint>
#include <string>

namespace UpdateEngine {

inline constexpr std::int32_t kNotAvailable = -10;

// folderOrPath as ConfigStore::Load; null: the program's folder. 0 when bound.
int Load(const char* folderOrPath = nullptr);
void Unload();
bool Loaded();

std::int32_t Start();
void* CreateObject(ZIRCFG_HANDLE configuration);
// Runs the object's virtual destructor, frees its block and empties the pointer.
void DestroyObject(void*& object);
bool Ready(void* object);
bool Busy(void* object);
void Stop(void* object);
void ConfigurationChanged(void* object);
void ProxyChanged(void* object);
void Finish();

// What a run gave back: the six statuses and the two addresses (copies of the engine's texts).
struct RunOutcome {
  UpdateStatuses statuses;
  std::string newsAddress;
  std::string secondAddress;
};
// Fills the run record from `outcome`'s presets and the console's constants (productItem63,
// prompt = items 66 or 68 of the product information, the owner window), runs the update
// and copies the statuses and texts back. The run's result (QXUPDATE_RUN_*).
std::int32_t Run(void* object, RunOutcome& outcome, std::int32_t productItem63, bool productItem66or68,
                 std::uint64_t ownerWindow);
struct SignatureFigures {
  std::int32_t newCount = 0;
  std::int32_t total = 0;
  std::string date;  // YYYY-MM-DD, empty when unknown
};
std::int32_t SignatureData(void* object, SignatureFigures& out);
std::string ProgramVersion(void* object);
std::string HelpVersion(void* object);
// The engine's HTML message and address for a classified code; 2 = show the address.
std::int32_t FailureText(void* object, std::int32_t code, std::string& message, std::string& address);
void CheckVulnerabilities(void* object);

}  // namespace UpdateEngine
