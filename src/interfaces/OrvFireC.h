// Firewall control library "OrvFireC.dll".
//
// ORVF_InitConnection(&connection, folder) connects to the firewall whose files are in folder
// (its install folder, from HKLM "SOFTWARE\Orvan Software\Firewall" value "PATH"); it returns
// non-zero when connected. The firewall's settings live in folder + "OrvFire.cfg" (a text file
// of ours, written atomically). The other functions return 0 on success or an ORVF_ERR_* code,
// also kept for ORVF_GetLastError.
//
// What the console relies on: InitConnection's result (non-zero = connected) and
// ReleaseConnection when the main window goes away; the others are resolved at binding.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* ORVF_CONNECTION;

#define ORVF_OK 0
#define ORVF_ERR_PATH_NOT_FOUND 3
#define ORVF_ERR_INVALID_HANDLE 6
#define ORVF_ERR_INVALID_DATA 13
#define ORVF_ERR_WRITE_FAULT 29
#define ORVF_ERR_INVALID_PARAMETER 87
#define ORVF_ERR_BUFFER_TOO_SMALL 122
#define ORVF_ERR_NO_MORE_ITEMS 259

// Modes.
#define ORVF_MODE_DISABLED 0
#define ORVF_MODE_NORMAL 1
#define ORVF_MODE_BLOCK_ALL 2
// Application rule actions.
#define ORVF_ACTION_ASK 0
#define ORVF_ACTION_ALLOW 1
#define ORVF_ACTION_DENY 2
// Application status.
#define ORVF_APP_UNKNOWN 0
#define ORVF_APP_ALLOWED 1
#define ORVF_APP_DENIED 2
// Self-diagnosis result.
#define ORVF_DIAG_OK 0
#define ORVF_DIAG_DISABLED 1
#define ORVF_DIAG_ERROR 2

#define ORVF_TEXT_MAX 520u

typedef int32_t (*ORVF_InitConnection_Fn)(ORVF_CONNECTION* connection, const char* folder);
typedef int32_t (*ORVF_ReleaseConnection_Fn)(ORVF_CONNECTION connection);
typedef int32_t (*ORVF_GetMode_Fn)(ORVF_CONNECTION connection, uint32_t* mode);
typedef int32_t (*ORVF_SetMode_Fn)(ORVF_CONNECTION connection, uint32_t mode);
typedef int32_t (*ORVF_GetApplicationRuleCount_Fn)(ORVF_CONNECTION connection, uint32_t* count);
// Copies the index-th rule's program path (NUL-terminated, at most size bytes) and action.
typedef int32_t (*ORVF_GetApplicationRule_Fn)(ORVF_CONNECTION connection, uint32_t index, char* path, uint32_t size,
                                              uint32_t* action);
// Adds or replaces the rule of a program path.
typedef int32_t (*ORVF_SetApplicationRule_Fn)(ORVF_CONNECTION connection, const char* path, uint32_t action);
typedef int32_t (*ORVF_DeleteApplicationRule_Fn)(ORVF_CONNECTION connection, const char* path);
typedef int32_t (*ORVF_GetSystemRuleCount_Fn)(ORVF_CONNECTION connection, uint32_t* count);
typedef int32_t (*ORVF_GetSystemRule_Fn)(ORVF_CONNECTION connection, uint32_t index, char* name, uint32_t size,
                                         uint32_t* enabled);
typedef int32_t (*ORVF_SetSystemRule_Fn)(ORVF_CONNECTION connection, const char* name, uint32_t enabled);
typedef int32_t (*ORVF_GetWifiProtection_Fn)(ORVF_CONNECTION connection, uint32_t* on);
typedef int32_t (*ORVF_SetWifiProtection_Fn)(ORVF_CONNECTION connection, uint32_t on);
typedef int32_t (*ORVF_GetNetBiosSharing_Fn)(ORVF_CONNECTION connection, uint32_t* on);
typedef int32_t (*ORVF_SetNetBiosSharing_Fn)(ORVF_CONNECTION connection, uint32_t on);
// Number of blocked-connection entries in the firewall's report, and clearing it.
typedef int32_t (*ORVF_GetReportCount_Fn)(ORVF_CONNECTION connection, uint32_t* count);
typedef int32_t (*ORVF_ClearReport_Fn)(ORVF_CONNECTION connection);
typedef int32_t (*ORVF_GetApplicationStatus_Fn)(ORVF_CONNECTION connection, const char* path, uint32_t* status);
typedef int32_t (*ORVF_SelfDiagnosis_Fn)(ORVF_CONNECTION connection, uint32_t* result);
typedef int32_t (*ORVF_GetLastError_Fn)(ORVF_CONNECTION connection);

#ifdef __cplusplus
}
#endif
