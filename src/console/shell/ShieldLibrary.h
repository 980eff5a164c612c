// The console's binding of the shield library "ORVSHLD.DLL" (interfaces/ORVSHLD.h), used by
// the process's shield exemption object.
//
// Load: "ORVSHLD.DLL" by the standard search; failing that, the shield's install folder
// (HKLM "Software\Orvan Software\OrvShld" value "InstallDir") + "ORVSHLD.DLL", or the bare
// name again when that value is missing. The five required entry points are resolved in the
// order ORVSHLD_SetExempted, QSFRP_AddProtection, QSFRP_RemoveProtection,
// ORVSHLD_SetNotificationCallback, ORVSHLD_Finalize, then the two optional ones. A missing
// required one unloads the library. The last error is 0 after a successful load and
// E_UNEXPECTED after a failed one. Unload calls ORVSHLD_Finalize, frees the library and
// forgets every entry point.
#pragma once

#include <cstdint>

namespace ShieldLibrary {

bool Load();
void Unload();
bool Loaded();

// ORVSHLD_SetExempted(kind, on): non-zero on success; 0 while unbound.
std::int32_t SetExempted(std::int32_t kind, std::int32_t on);

}  // namespace ShieldLibrary
