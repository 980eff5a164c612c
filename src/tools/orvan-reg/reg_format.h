// Value types and data as reg.exe shows and takes them: "REG_DWORD", "0x1f", hex digits for
// binary data, "\0"-separated items for REG_MULTI_SZ.
#pragma once

#include "platform/registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvanreg {

std::string typeName(platform::RegType type);
// The types add accepts by name; nullopt for an unknown name.
std::optional<platform::RegType> parseTypeName(const std::string& name);

// The data column of a query line.
std::string formatData(const platform::RegValue& value);

// Turns /d text into the stored bytes of the given type; false with a message when the text
// does not fit the type.
bool parseData(platform::RegType type, const std::string& text, const std::string& separator,
               std::vector<std::uint8_t>& out, std::string& message);

}  // namespace orvanreg
