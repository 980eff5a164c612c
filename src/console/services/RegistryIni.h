// Registry and INI helpers with fixed defaults. Keys use "\"; values read into caller buffers
// fail (buffer emptied) when they do not fit, INI texts are cut to the buffer.
#pragma once

#include "platform/registry.h"

#include <cstddef>
#include <cstdint>
#include <string>

using platform::RegRoot;

bool RegReadDword(RegRoot root, const char* key, const char* valueName, std::uint32_t* out);
bool RegReadDword(const char* key, const char* valueName, std::uint32_t* out);  // HKLM
// The key must exist; it is opened for writing, never created.
bool RegWriteDword(RegRoot root, const char* key, const char* valueName, std::uint32_t value);
bool RegWriteDword(const char* key, const char* valueName, std::uint32_t value);
// REG_SZ values only. A text that does not fit size (with its NUL) fails with out emptied.
bool RegReadString(RegRoot root, const char* key, const char* valueName, char* out, std::size_t size);
bool RegReadString(const char* key, const char* valueName, char* out, std::size_t size);
bool RegWriteString(RegRoot root, const char* key, const char* valueName, const char* text);
bool RegCreateKeyPath(RegRoot root, const char* key);

// Tells a missing key from an empty value with the default text kIniMissingMarker.
inline constexpr const char* kIniMissingMarker = "EstoEsUnError007";
bool IniReadString(const char* file, const char* section, const char* key, char* out, std::size_t size);
// Digits only (an empty value reads as 0); accumulates without overflow checks.
bool IniReadNumber(const char* file, const char* section, const char* key, std::uint32_t* out);
bool IniWriteNumber(const char* file, const char* section, const char* key, std::uint32_t value);
bool IniWriteString(const char* file, const char* section, const char* key, const char* text);
