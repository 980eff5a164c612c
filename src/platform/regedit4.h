// REGEDIT4 text: the registry editor's export format, read and written by orvan-reg and used to
// set up machines. Importing parses the whole text first and applies nothing when any line is
// malformed; the changes are then made in one transaction per hive.
#pragma once

#include "platform/error.h"
#include "platform/registry.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Bounds on what an import reads: larger texts are refused rather than read in part.
inline constexpr std::size_t kMaxRegedit4Size = 64u << 20;        // bytes of one text
inline constexpr std::size_t kMaxRegedit4Lines = 2'000'000;       // physical lines
inline constexpr std::size_t kMaxRegedit4LogicalLine = 8u << 20;  // a value with its continuations

struct Regedit4Error {
  std::size_t line = 0;  // 1-based line where the faulty entry starts; 0 when not about a line
  std::string message;
};

// Turns REGEDIT4 text into the changes it asks for, without touching the registry.
// kInvalidData with error filled when the text is malformed or too large.
ErrorCode parseRegedit4(std::string_view text, std::vector<RegChange>& changes, Regedit4Error& error);

// What an import does with a value the registry already holds.
enum class ExistingValues { Replace, Keep };

// Parses the text and, when all of it is well formed, applies it (regApply). With Keep, values
// already there stay as they are and only missing ones are added (keys and deletions as asked).
ErrorCode importRegedit4(std::string_view text, Regedit4Error& error,
                         ExistingValues existing = ExistingValues::Replace);

// Writes the key, its values and all its sub-keys as REGEDIT4 text (CR LF line ends).
// kInvalidData when a name holds a line break, which the format cannot carry.
ErrorCode exportRegedit4(RegRoot root, std::string_view path, std::string& out);

}  // namespace platform
