// Whether the user may change the product's machine-wide installation: every place the
// protections live must be writable.
#pragma once

#include <cstddef>

// A key under HKEY_LOCAL_MACHINE passes when it cannot be opened for reading, or can be
// opened for writing.
bool CanWriteRegistryKey(const char* key);
// A folder passes when it cannot be listed, or a probe file can be created in it. The probe
// file is created exclusively, never through a link, and always removed.
bool CanWriteFolder(const char* folder);
bool IsAdministrator();
bool RequireAdministrator(bool showMessage);
bool RequireAdministratorToInstall(bool showMessage);
bool HasMemoryForProtections(bool showMessage);
// The folder of the installation log ("LogFile" of the product's uninstall registration),
// with its trailing separator; empty when unknown.
bool GetProductLogFolder(char* out, std::size_t size);

inline constexpr const char* kProbeFileName = "eraseUnaVezunfichero.temporal";
inline constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char* kInstallerCodeProduct5 = "{5B0E47C2-6A1D-4F53-9C2E-8D71A3F40B15}";
inline constexpr const char* kInstallerCodeDefault = "{0D6A2E91-3C4B-4B8E-A5F7-1E9C6B2D8A40}";
