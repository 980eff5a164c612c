// Web-exclusion configuration library "Webx_cfg.dll".
//
// Working now: WEBX_CFG_GetDataWebExcl, the date and time of the library's data file
// "WebExcl.dat" (the file beside the library): the date its head carries, else its last change. Not available yet: the
// other five calls, which return WEBX_CFG_NOT_AVAILABLE and change nothing.
//
// Every export uses the C calling convention.
#pragma once

#include "interfaces/SystemTime.h"

#ifdef __cplusplus
extern "C" {
#endif

#define WEBX_CFG_OK 0
#define WEBX_CFG_NO_DATA_FILE 2    // "WebExcl.dat" is not beside the library
#define WEBX_CFG_BAD_DATA_FILE 13  // its date line holds no valid date
#define WEBX_CFG_BAD_PARAMETER 87  // no time record, or a text buffer without room
#define WEBX_CFG_NOT_AVAILABLE 50  // the call is not part of this build

// Data file: text, one host name a line. Its head, the leading lines that begin with ';' in
// the first 4096 bytes, may hold the line "; Date: YYYY-MM-DD hh:mm:ss", the date (UTC) the
// exclusions were published; without that line the file's last change stands for it.
#define WEBX_CFG_DATA_FILE "WebExcl.dat"

// systemTime: ORVAN_SYSTEMTIME_SIZE bytes, filled with the data file's date (UTC).
// text (may be null): the data file's name, cut to size - 1 bytes and NUL-terminated.
typedef int (*WEBX_CFG_GetDataWebExcl_Fn)(unsigned char* systemTime, char* text, int size);
typedef int (*WEBX_CFG_AplicarWebExcl_Fn)(void);
typedef int (*WEBX_CFG_SetKeyValueIni_Fn)(const char* section, const char* key, const char* value);
typedef int (*WEBX_CFG_SetKeyValueIniEx_Fn)(const char* file, const char* section, const char* key, const char* value);
typedef int (*WEBX_CFG_GetCfg_Fn)(int id, int* value);
typedef int (*WEBX_CFG_SetCfg_Fn)(int id, int value);

#ifdef __cplusplus
}
#endif
