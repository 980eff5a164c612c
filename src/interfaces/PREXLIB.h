// Protection-exclusion file library "PREXLIB.DLL".
//
// Working now: PREXLIB_ReadFileDate, the date and time of an exclusion file (the console asks
// for the install folder's "Prevent.sig"): the date its head carries, else its last change. Not available yet: the
// other seven calls, which return PREXLIB_NOT_AVAILABLE and change nothing.
//
// Every export uses the C calling convention.
#pragma once

#include "interfaces/SystemTime.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PREXLIB_OK 0
#define PREXLIB_FILE_NOT_FOUND 2
#define PREXLIB_BAD_FILE 13       // the file's date line holds no valid date
#define PREXLIB_BAD_PARAMETER 87  // no path or no time record
#define PREXLIB_NOT_AVAILABLE 50  // the call is not part of this build

// Exclusion file: text, one rule a line. Its head, the leading lines that begin with ';' in
// the first 4096 bytes, may hold the line "; Date: YYYY-MM-DD hh:mm:ss", the date (UTC) the
// rules were published; without that line the file's last change stands for it.
#define PREXLIB_DATA_FILE "Prevent.sig"

// path: UTF-8. systemTime: ORVAN_SYSTEMTIME_SIZE bytes, filled with the file's date (UTC).
typedef int (*PREXLIB_ReadFileDate_Fn)(const char* path, unsigned char* systemTime);
typedef int (*PREXLIB_ReadFileExclusions_Fn)(const char* path, void* exclusions, int size);
typedef int (*PREXLIB_GetFileInfo_Fn)(const char* path, void* info, int size);
typedef int (*PREXLIB_Update_Fn)(const char* source);
typedef int (*PREXLIB_RegisterNotification_Fn)(void* window, unsigned int message);
typedef int (*PREXLIB_UnregisterNotification_Fn)(void* window);
typedef int (*PREXLIB_SetFileDate_Fn)(const char* path, const unsigned char* systemTime);
typedef int (*PREXLIB_ReadFileExclusionsEx_Fn)(const char* path, void* exclusions, int size, int flags);

#ifdef __cplusplus
}
#endif
