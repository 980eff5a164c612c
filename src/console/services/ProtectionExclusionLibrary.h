// The console's binding of the protection-exclusion file library "PREXLIB.DLL"
// (interfaces/PREXLIB.h), process-wide, used from the user-interface thread.
//
// Load: the program's own folder + "PREXLIB.DLL" with the altered search path; all eight
// entry points must resolve, else the library is released again and the load fails. 0 on
// success (also when already loaded), otherwise the platform error code. Unload frees the
// library and forgets every entry point.
#pragma once

#include <cstdint>

namespace ProtectionExclusionLibrary {

int Load();
void Unload();
bool Loaded();

// PREXLIB_ReadFileDate: 0 with systemTime (ORVAN_SYSTEMTIME_SIZE bytes) holding the file's
// date and time; -1 while not loaded.
int ReadFileDate(const char* path, std::uint8_t* systemTime);

}  // namespace ProtectionExclusionLibrary
