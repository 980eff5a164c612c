// The console's binding of the protection-exclusion file library "PREXLIB.DLL"
// (interfaces/PREXLIB.h), process-wide, used from the user-interface thread.
//
// Load: the program's own folder + "PREXLIB.DLL" with the altered search path; all eight
// entry points must resolve, else the library is released again and the load fails. 0 on
// success (also when already loaded), otherwise the platform error code. Unload frees the
// library and forgets every entry point. A folder given to Load (ending with the separator) is
// used instead of the program's folder.
#pragma once

#include <cstdint>
#include <string>

namespace ProtectionExclusionLibrary {

int Load(const std::string& folder = {});
void Unload();
bool Loaded();

// PREXLIB_ReadFileDate: 0 with systemTime (ORVAN_SYSTEMTIME_SIZE bytes) holding the file's
// date and time; -1 while not loaded.
int ReadFileDate(const char* path, std::uint8_t* systemTime);

}  // namespace ProtectionExclusionLibrary
