// The console's binding of the update engine "QXUPDATE.DLL" (interfaces/QXUPDATE.h), bound
// by ordinal, as far as start-up and the main window use it.
//
// Start-up: Load, then Start() (ordinal 37 with 1; non-zero stops the start-up). The main
// window: CreateObject (a malloc'ed block of QXUPDATE_OBJECT_SIZE bytes constructed by
// ordinal 40 with the configuration store's handle), Ready (117), Busy (126), Stop (68),
// ConfigurationChanged (67), ProxyChanged (66); at its destruction DestroyObject (the
// object's virtual destructor, then the block is freed) and Finish (36), then Unload.
// While unbound: Start returns kNotAvailable, CreateObject null, Ready and Busy false, and
// the others do nothing.
#pragma once

#include "interfaces/QXUPDATE.h"

#include <cstdint>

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

}  // namespace UpdateEngine
