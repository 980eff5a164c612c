// The console's binding of the web-exclusion configuration library "Webx_cfg.dll"
// (interfaces/Webx_cfg.h), process-wide, used from the user-interface thread.
//
// Load: install folder + "Webx_cfg.dll" with the altered search path; all six entry points
// must resolve, else the library is released again and the load fails. 0 on success (also
// when already loaded), otherwise the platform error code. Unload frees the library and
// forgets every entry point. A folder given to Load (ending with the separator) is used
// instead of the install folder.
#pragma once

#include <cstdint>
#include <string>

namespace WebExclusionLibrary {

int Load(const std::string& folder = {});
void Unload();
bool Loaded();

// WEBX_CFG_GetDataWebExcl: 0 with systemTime (ORVAN_SYSTEMTIME_SIZE bytes) holding the date
// and time of the library's data file; -1 while not loaded.
int GetDataDate(std::uint8_t* systemTime, char* text, int size);

}  // namespace WebExclusionLibrary
