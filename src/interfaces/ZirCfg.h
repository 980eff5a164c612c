// Configuration store "ZirCfg.dll": the product's settings as numbered values.
//
// A value is addressed by (group, value), both 32-bit. It holds a 32-bit number, a text, a
// text list or an array of fixed-size records. Every operation takes a handle first; handle 0
// is the default handle (the first one opened in the process). All handles of a process share
// one set of values.
//
// The store keeps its file "ZirCfg.dat" in the folder of the library itself. The pristine
// defaults are installed beside it as "ZirCfgDefault.dat"; when the store file does not exist
// yet, ZirCFG_ReadConfigFile takes the defaults and returns ZIRCFG_READ_DEFAULTS (8), which
// the console accepts like 0. A damaged store file is refused (ZIRCFG_ERR_INVALID_DATA), never
// replaced silently. ZirCFG_SaveConfigFile replaces the file atomically: a crash during a save
// leaves the previous file whole. Texts the product treats as secrets (the proxy password,
// group 1 value 0x48005) are stored encrypted with a per-install key kept in "ZirCfg.key"
// (readable by its owner only), never in clear.
//
// What the console relies on: ZirCFG_Open gives a non-zero handle; a read result of 0 or 8
// means usable settings; a missing value reads as 0, as no text or as no list; sets take
// effect in memory and reach the file at the next save; texts and lists handed out belong to
// the library and are returned with the matching free function. Texts are UTF-8.
//
// Functions are plain C functions of the same names.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t ZIRCFG_HANDLE;

#define ZIRCFG_DEFAULT_HANDLE 0u

// Results. 0 is success; other codes are platform error numbers.
#define ZIRCFG_OK 0
#define ZIRCFG_READ_DEFAULTS 8       // read: no store file yet, the defaults are in use
#define ZIRCFG_ERR_FILE_NOT_FOUND 2  // read: neither the store nor the defaults exist
#define ZIRCFG_ERR_INVALID_HANDLE 6
#define ZIRCFG_ERR_INVALID_DATA 13  // read: the file is damaged or of another format
#define ZIRCFG_ERR_WRITE_FAULT 29   // save: the file could not be written; the old one stays
#define ZIRCFG_ERR_INVALID_PARAMETER 87
#define ZIRCFG_ERR_NOT_FOUND 1168  // a value that does not exist, or of another kind

// ZirCFG_GetConfigState bits.
#define ZIRCFG_STATE_LOADED 0x1u    // values have been read
#define ZIRCFG_STATE_CHANGED 0x2u   // sets not yet saved
#define ZIRCFG_STATE_DEFAULTS 0x8u  // the values came from the defaults, not a saved file

// Kinds reported by ZirCFG_GetValueKind.
#define ZIRCFG_KIND_NONE 0
#define ZIRCFG_KIND_DWORD 1
#define ZIRCFG_KIND_STRING 2
#define ZIRCFG_KIND_ARRAY 3
#define ZIRCFG_KIND_STRUCT_ARRAY 4

// Required exports.
typedef ZIRCFG_HANDLE (*ZirCFG_Open_Fn)(void);  // non-zero handle, 0 on failure
typedef int32_t (*ZirCFG_Close_Fn)(ZIRCFG_HANDLE handle);
// flags must be 0; path null reads the store's own file.
typedef int32_t (*ZirCFG_ReadConfigFile_Fn)(ZIRCFG_HANDLE handle, uint32_t flags, const char* path);
// flags must be 0. Writes every value of the process's store.
typedef int32_t (*ZirCFG_SaveConfigFile_Fn)(ZIRCFG_HANDLE handle, uint32_t flags);
// Replaces the values in memory by the installed defaults (not saved).
typedef int32_t (*ZirCFG_GetDefaultConfig_Fn)(ZIRCFG_HANDLE handle);
// ZIRCFG_STATE_* bits.
typedef uint32_t (*ZirCFG_GetConfigState_Fn)(ZIRCFG_HANDLE handle);
typedef uint32_t (*ZirCFG_GetDWORD_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value);
// Null when the value holds no text. Return the text with ZirCFG_FreeString.
typedef char* (*ZirCFG_GetString_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value);
// Null-terminated array of texts, or null when the value holds no list. Return it with
// ZirCFG_FreeArray(&array).
typedef char** (*ZirCFG_GetArray_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value);
typedef int32_t (*ZirCFG_SetDWORD_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, uint32_t newValue);
// A null text stores an empty text.
typedef int32_t (*ZirCFG_SetString_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, const char* text);
// array: null-terminated array of texts owned by the caller, or null for an empty list.
typedef int32_t (*ZirCFG_SetArray_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, const char* const* array);
// Takes the address of the variable holding the array and sets it to null.
typedef int32_t (*ZirCFG_FreeArray_Fn)(char*** array);
typedef int32_t (*ZirCFG_FreeString_Fn)(char* text);
// count records of itemSize bytes each (itemSize 1..65536); count 0 stores an empty array.
typedef int32_t (*ZirCFG_SetStructArray_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, const void* items,
                                            uint32_t itemSize, uint32_t count);
// On success *items is a library-owned block (null when count is 0) to return with
// ZirCFG_FreeStructArray(&items).
typedef int32_t (*ZirCFG_GetStructArray_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value, void** items,
                                            uint32_t* itemSize, uint32_t* count);
typedef int32_t (*ZirCFG_FreeStructArray_Fn)(void** items);

// Optional data functions.
typedef int32_t (*ZirCFG_GetValueKind_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value);
typedef int32_t (*ZirCFG_DeleteValue_Fn)(ZIRCFG_HANDLE handle, uint32_t group, uint32_t value);
typedef uint32_t (*ZirCFG_GetValueCount_Fn)(ZIRCFG_HANDLE handle);
// The (group, value) of the index-th value in (group, value) order.
typedef int32_t (*ZirCFG_GetValueAt_Fn)(ZIRCFG_HANDLE handle, uint32_t index, uint32_t* group, uint32_t* value);
// Writes the store file's path (UTF-8, NUL-terminated); *size in: buffer bytes, out: bytes
// needed including the NUL. ZIRCFG_ERR_INVALID_PARAMETER when the buffer is too small.
typedef int32_t (*ZirCFG_GetConfigFilePath_Fn)(ZIRCFG_HANDLE handle, char* buffer, uint32_t* size);
// Non-zero when the value is one the store keeps encrypted.
typedef int32_t (*ZirCFG_IsSecretValue_Fn)(uint32_t group, uint32_t value);
// Drops the values in memory and reads the file again (same results as ZirCFG_ReadConfigFile).
typedef int32_t (*ZirCFG_Reload_Fn)(ZIRCFG_HANDLE handle);

#ifdef __cplusplus
}
#endif
