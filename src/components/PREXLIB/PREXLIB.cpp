// The protection-exclusion file library: the date of a file such as the install folder's
// "Prevent.sig", which the support submissions report. Reading, updating and watching the
// exclusion files is not part of this build.
#include "interfaces/PREXLIB.h"
#include "ComponentFiles.h"
#include "platform/library.h"

#include <filesystem>

ORVAN_EXPORT int PREXLIB_ReadFileDate(const char* path, unsigned char* systemTime) {
  if (!path || !*path || !systemTime) return PREXLIB_BAD_PARAMETER;
  const platform::ErrorCode result =
      componentfiles::dataFileDate(std::filesystem::path(reinterpret_cast<const char8_t*>(path)), systemTime);
  if (result == platform::kSuccess) return PREXLIB_OK;
  if (result == platform::kInvalidData) return PREXLIB_BAD_FILE;
  return result == platform::kFileNotFound ? PREXLIB_FILE_NOT_FOUND : static_cast<int>(result);
}

ORVAN_EXPORT int PREXLIB_ReadFileExclusions(const char*, void*, int) { return PREXLIB_NOT_AVAILABLE; }
ORVAN_EXPORT int PREXLIB_GetFileInfo(const char*, void*, int) { return PREXLIB_NOT_AVAILABLE; }
ORVAN_EXPORT int PREXLIB_Update(const char*) { return PREXLIB_NOT_AVAILABLE; }
ORVAN_EXPORT int PREXLIB_RegisterNotification(void*, unsigned int) { return PREXLIB_NOT_AVAILABLE; }
ORVAN_EXPORT int PREXLIB_UnregisterNotification(void*) { return PREXLIB_NOT_AVAILABLE; }
ORVAN_EXPORT int PREXLIB_SetFileDate(const char*, const unsigned char*) { return PREXLIB_NOT_AVAILABLE; }
ORVAN_EXPORT int PREXLIB_ReadFileExclusionsEx(const char*, void*, int, int) { return PREXLIB_NOT_AVAILABLE; }
