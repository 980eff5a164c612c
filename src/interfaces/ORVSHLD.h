// Shield library "ORVSHLD.DLL": protects product files and exempts trusted processes.
//
// Exemptions are counted per process and per kind (0 and 1): each ORVSHLD_SetExempted(kind, 1)
// adds one, each ORVSHLD_SetExempted(kind, 0) removes one and fails (returns 0) when the count
// is already 0. The process is exempt from a kind while its count is above 0.
//
// What the console relies on: ORVSHLD_SetExempted returns non-zero on success;
// ORVSHLD_Finalize is called once before the library is unloaded and drops what the process
// still holds. Required exports: ORVSHLD_SetExempted, QSFRP_AddProtection,
// QSFRP_RemoveProtection, ORVSHLD_SetNotificationCallback, ORVSHLD_Finalize. Optional:
// ORVSHLD_0001, ORVSHLD_0002. All use the C calling convention.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVSHLD_KIND_PROCESS 0   // kind 0
#define ORVSHLD_KIND_CHILDREN 1  // kind 1

// Called with a notification code and the context given with the callback.
typedef void (*ORVSHLD_NotificationCallback)(int32_t code, void* context);
#define ORVSHLD_NOTIFY_EXEMPTION_CHANGED 1
#define ORVSHLD_NOTIFY_PROTECTION_CHANGED 2

// kind 0 or 1, on 1 or 0; non-zero on success.
typedef int32_t (*ORVSHLD_SetExempted_Fn)(int32_t kind, int32_t on);
// Adds / removes a protected path (UTF-8); non-zero on success.
typedef int32_t (*QSFRP_AddProtection_Fn)(const char* path);
typedef int32_t (*QSFRP_RemoveProtection_Fn)(const char* path);
// A null callback removes it; non-zero on success.
typedef int32_t (*ORVSHLD_SetNotificationCallback_Fn)(ORVSHLD_NotificationCallback callback, void* context);
typedef void (*ORVSHLD_Finalize_Fn)(void);
// Optional: the current exemption count of a kind (-1 for an unknown kind).
typedef int32_t (*ORVSHLD_0001_Fn)(int32_t kind);
// Optional: the number of protected paths.
typedef int32_t (*ORVSHLD_0002_Fn)(void);

#ifdef __cplusplus
}
#endif
