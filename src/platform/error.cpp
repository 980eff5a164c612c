/*
 * Keeps a per-thread last error code that platform calls set when they fail and that callers read
 * back, and maps each named code to a fixed English text.
 */
#include "platform/error.h"

namespace platform {

namespace {
// thread_local, so each thread starts at kSuccess and only ever sees codes set on that same
// thread; a failure on another thread never overwrites it.
thread_local ErrorCode tLastError = kSuccess;
}

ErrorCode lastError() { return tLastError; }
void setLastError(ErrorCode code) { tLastError = code; }

// Any code without a case here, including values outside the named constants, falls to the default
// branch and yields an empty string, so an empty result means the code has no text of its own.
std::string errorText(ErrorCode code) {
  switch (code) {
    case kSuccess: return "The operation completed successfully.";
    case kFileNotFound: return "The file cannot be found.";
    case kPathNotFound: return "The path cannot be found.";
    case kAccessDenied: return "Access is denied.";
    case kInvalidHandle: return "The handle is not valid.";
    case kNotEnoughMemory: return "There is not enough memory for this operation.";
    case kInvalidData: return "The data is not valid.";
    case kWriteFault: return "The file cannot be written.";
    case kReadFault: return "The file cannot be read.";
    case kFileExists: return "The file already exists.";
    case kInvalidParameter: return "A parameter is not valid.";
    case kInsufficientBuffer: return "The buffer given is too small.";
    case kModuleNotFound: return "The library cannot be found or loaded.";
    case kProcNotFound: return "The library has no such entry point.";
    case kAlreadyExists: return "The object already exists.";
    case kBadFormat: return "The file is not a loadable program or library.";
    case kFilenameTooLong: return "The file name is too long.";
    case kMoreData: return "More data is available.";
    case kWaitTimeout: return "The wait timed out.";
    case kNoMoreItems: return "There are no more items.";
    case kNotOwner: return "The caller does not own the mutex.";
    case kBadDatabase: return "The registry hive file is damaged or not a hive.";
    case kHiveNeedsRecovery:
      return "The registry hive must be opened once by an administrator before other users can "
             "read it.";
    case kKeyDeleted: return "The registry key has been deleted.";
    case kUnexpected: return "An unexpected failure occurred.";
    default: return {};
  }
}

}  // namespace platform
