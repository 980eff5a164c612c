// The console's binding of the firewall control library "OrvFireC.dll"
// (interfaces/OrvFireC.h), made by the main window at construction and at each status
// refresh until it succeeds.
//
// Bind: folder = HKLM "SOFTWARE\Orvan Software\Firewall" value "PATH" (at most 260 bytes;
// missing or longer: empty) with a trailing separator; load folder + "OrvFireC.dll", else
// "OrvFireC.dll" by the standard search; resolve every ORVF_ entry point (one missing: unload,
// not connected); then ORVF_InitConnection(&connection, folder). A failed connection unloads
// the library as well, so that the next attempt starts afresh. Release:
// ORVF_ReleaseConnection, then unload.
#pragma once

#include <cstdint>
#include <string>

namespace FirewallBinding {

// The firewall's folder from the registry, with its trailing separator; empty when unset.
std::string FirewallFolder();

// Non-zero when connected (also when already connected).
std::int32_t Bind();
void Release();
bool Connected();

}  // namespace FirewallBinding
