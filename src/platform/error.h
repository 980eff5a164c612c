// Error codes of the platform layer. The numbering is the one the console was written
// against, so callers can compare against these constants and show their texts.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using ErrorCode = std::uint32_t;

inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFileNotFound = 2;
inline constexpr ErrorCode kPathNotFound = 3;
inline constexpr ErrorCode kAccessDenied = 5;
inline constexpr ErrorCode kInvalidHandle = 6;
inline constexpr ErrorCode kNotEnoughMemory = 8;
inline constexpr ErrorCode kInvalidData = 13;
inline constexpr ErrorCode kWriteFault = 29;
inline constexpr ErrorCode kReadFault = 30;
inline constexpr ErrorCode kFileExists = 80;
inline constexpr ErrorCode kInvalidParameter = 87;
inline constexpr ErrorCode kInsufficientBuffer = 122;
inline constexpr ErrorCode kModuleNotFound = 126;
inline constexpr ErrorCode kProcNotFound = 127;
inline constexpr ErrorCode kBadFormat = 193;
inline constexpr ErrorCode kAlreadyExists = 183;
inline constexpr ErrorCode kFilenameTooLong = 206;
inline constexpr ErrorCode kMoreData = 234;
inline constexpr ErrorCode kNoMoreItems = 259;
inline constexpr ErrorCode kWaitTimeout = 258;
inline constexpr ErrorCode kNotOwner = 288;
inline constexpr ErrorCode kBadDatabase = 1009;        // registry hive file is corrupt or foreign
inline constexpr ErrorCode kHiveNeedsRecovery = 1016;  // only a writer can repair or complete it
inline constexpr ErrorCode kKeyDeleted = 1018;
inline constexpr ErrorCode kUnexpected = 0x8000FFFF;  // E_UNEXPECTED

// The calling thread's last error, set by platform operations that fail.
ErrorCode lastError();
void setLastError(ErrorCode code);

// Our own text for a code, or an empty string when the code has none.
std::string errorText(ErrorCode code);

}  // namespace platform
