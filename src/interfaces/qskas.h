// Core analysis library "qskas.dll".
//
// Working now: the analysis system (AS_InitializeAnalysisSystem / AS_FreeAnalysisSystem, the
// configuration strings), the virtual-file calls, which work on real disk files, and the
// signature-file reader (MDFS_*, below).
// and the trace-clean subsystem's saved copies of registry values (SCS_InitializeTraceClean-
// Subsystem, SCS_FreeTraceCleanSubsystem, SCS_GetRegistryInfo, SCS_StoreRegistryInfo, below).
// Not available yet: AS_UpdateSystem, MDFS_UpdateSignatureFile, MDFS_SetConfigInt,
// MDFS_SetConfigString, the store subsystem (MAS_*) and the other trace-clean calls (SCS_*).
// Their initialise calls return QSKAS_NOT_AVAILABLE (non-zero, so owners drop the binding),
// every other call of theirs returns QSKAS_NOT_AVAILABLE too, and their GetLastError calls
// report it.
//
// Every export uses the C calling convention; the callbacks marked QSKAS_CALLBACK are the
// product's "stdcall" callbacks, which on this platform are plain C functions.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define QSKAS_OK 0
#define QSKAS_ERROR -1          // the call failed; AS_VFGetLastError tells why
#define QSKAS_NOT_AVAILABLE 50  // the subsystem is not part of this build

// AS_VFGetLastError codes (platform error numbering).
#define QSKAS_ERR_FILE_NOT_FOUND 2
#define QSKAS_ERR_ACCESS_DENIED 5
#define QSKAS_ERR_INVALID_HANDLE 6
#define QSKAS_ERR_READ_FAULT 30
#define QSKAS_ERR_WRITE_FAULT 29
#define QSKAS_ERR_INVALID_PARAMETER 87
#define QSKAS_ERR_INSUFFICIENT_BUFFER 122

// Signature file (MDFS_*). MDFS_InitializeMalwareDefinitionFileSubsystem(handle, UTF-8 path of
// "Orv.sig", 1) reads and checks the whole file once (format: docs/ARCHITECTURE.md) and returns
// 0, or the reason it refused it: a file error above or one of these. A refused file leaves
// the subsystem closed; MDFS_GetLastError repeats the reason and
// MDFS_GetInfoInt(QSKAS_MDFS_ERROR_LINE) gives the 1-based line at fault (0: the whole file).
#define QSKAS_SIG_NO_HEADER 0x5301         // no "ORVSIG<TAB>1" line before the entries
#define QSKAS_SIG_VERSION 0x5302           // a header of another format version
#define QSKAS_SIG_TRUNCATED 0x5303         // the last line has no line end: the file was cut
#define QSKAS_SIG_LINE_TOO_LONG 0x5304     // a line longer than 2048 bytes
#define QSKAS_SIG_BAD_LINE 0x5305          // an entry without exactly four tab-separated fields
#define QSKAS_SIG_BAD_NUMBER 0x5306        // an id or type that is not a decimal 0..2147483647
#define QSKAS_SIG_BAD_TEXT 0x5307          // a NUL byte or bytes that are not UTF-8
#define QSKAS_SIG_TOO_LARGE 0x5308         // larger than 1 GiB
#define QSKAS_SIG_NOT_OPEN 0x5309          // no signature file is open on this handle
#define QSKAS_SIG_NO_CURRENT_ENTRY 0x530A  // MDFS_SetInfoInt(QSKAS_MDFS_CURRENT) was not called

// MDFS_GetInfoInt ids (QSKAS_MDFS_CURRENT is also the MDFS_SetInfoInt id that selects an entry,
// 0-based; an index out of range is QSKAS_ERR_INVALID_PARAMETER and leaves no current entry).
#define QSKAS_MDFS_COUNT 0         // number of entries
#define QSKAS_MDFS_CURRENT 1       // index of the current entry
#define QSKAS_MDFS_FILE_TIME 2     // the file's last change, seconds since 1970 (UTC)
#define QSKAS_MDFS_PRESENT 3       // 1: a signature file is open
#define QSKAS_MDFS_DETECTION_ID 5  // detection id of the current entry
#define QSKAS_MDFS_TYPE \
  10                              // type code of the current entry (4 joke, 5 dialer,
                                  // 6 hacking tool, 7 spyware, others for other threats)
#define QSKAS_MDFS_ERROR_LINE 20  // line of the last refused file; works while closed
// MDFS_GetInfoString ids: texts of the current entry, UTF-8, cut to size - 1 bytes on a
// character boundary and NUL-terminated. An empty text is a valid answer.
#define QSKAS_MDFS_NAME 4
#define QSKAS_MDFS_SECOND_TEXT 5
// Failures of the info calls return QSKAS_ERROR; MDFS_GetLastError tells why.

// Virtual-file info ids. AS_VFGetInfoString with QSKAS_VFINFO_NAME reads the file's current
// path; other ids store and return the caller's own values.
#define QSKAS_VFINFO_NAME 1

// Saved copies of registry values (SCS_GetRegistryInfo / SCS_StoreRegistryInfo). The request
// names one browser-setting record (layout below); a copy is kept per entry (root, subkey,
// value name): entries of HKEY_CURRENT_USER in the user's own registry, entries of
// HKEY_LOCAL_MACHINE in the machine's, so only an administrator can store a machine copy.
// SCS_GetRegistryInfo fills the record's value, default and missing flag from the copy and
// clears its pending flag; QSKAS_SCS_NO_COPY when there is no usable copy (record unchanged).
// SCS_StoreRegistryInfo keeps the record's value, default and missing flag.
#define QSKAS_SCS_NOT_INITIALIZED 0x5401  // SCS_InitializeTraceCleanSubsystem was not called
#define QSKAS_SCS_BAD_REQUEST \
  0x5402                               // kind is not 1, no record, unknown root or a text
                                       // without its NUL
#define QSKAS_SCS_NO_COPY 0x5403       // no copy, or one that cannot be read back
#define QSKAS_SCS_WRITE_FAILED 0x5404  // the copy could not be written (no rights)
#define QSKAS_SCS_REGISTRY_KIND 1

// Browser-setting record ("BrowserSettingEntry"), 2360 bytes, little-endian int32 fields and
// NUL-terminated texts at these offsets.
#define QSKAS_BSE_SIZE 2360
#define QSKAS_BSE_MISSING 0  // 1: not in the registry when read; in a copy: value empty
#define QSKAS_BSE_GLOBAL 4   // 1: an entry of the machine's section
#define QSKAS_BSE_UNUSED 8
#define QSKAS_BSE_ROOT 12  // QSKAS_HKEY_CURRENT_USER or QSKAS_HKEY_LOCAL_MACHINE
#define QSKAS_BSE_SUBKEY 16
#define QSKAS_BSE_VALUE_NAME 536
#define QSKAS_BSE_VALUE 1056
#define QSKAS_BSE_DEFAULT 1576
#define QSKAS_BSE_TEXT_SIZE 520  // subkey, value name, value and default fields
#define QSKAS_BSE_DISPLAY_NAME 2096
#define QSKAS_BSE_DISPLAY_NAME_SIZE 260
#define QSKAS_BSE_PENDING 2356  // 1: changed on the page and still to be written
#define QSKAS_HKEY_CURRENT_USER 0x80000001u
#define QSKAS_HKEY_LOCAL_MACHINE 0x80000002u

#define QSKAS_CALLBACK

typedef void* AS_HANDLE;
typedef void* AS_VFILE;
typedef void* MAS_REPORT;

// Records of the subsystems that are not available yet. The update, store and trace-clean
// work fills in their fields; today they carry only their size.
typedef struct AS_UPDATE_INFO {
  unsigned int size;
} AS_UPDATE_INFO;
typedef struct MAS_REPORT_ELEMENT {
  unsigned int size;
} MAS_REPORT_ELEMENT;
typedef struct _SCS_INFOMALWARE {
  unsigned int size;
} _SCS_INFOMALWARE;

// Request of SCS_GetRegistryInfo and SCS_StoreRegistryInfo: kind QSKAS_SCS_REGISTRY_KIND and
// one browser-setting record of QSKAS_BSE_SIZE bytes.
typedef struct _SCS_REGISTRY_INFO {
  int kind;
  unsigned char* entry;
} _SCS_REGISTRY_INFO;

typedef int(QSKAS_CALLBACK* SCS_CALLBACK)(int, void*);
typedef int (*MAS_PROGRESS)(int, void*);

// flags (unused, 0), work folder (may be null), reserved (0). Null on failure.
typedef AS_HANDLE (*AS_InitializeAnalysisSystem_Fn)(int, const char*, int);
typedef void (*AS_FreeAnalysisSystem_Fn)(AS_HANDLE);
// Set: stores the text of `size` bytes (up to its NUL) under id. Get: copies it, 0 on success,
// QSKAS_ERR_INSUFFICIENT_BUFFER (buffer emptied) when it does not fit, -1 when unset.
typedef int (*AS_SetConfigString_Fn)(AS_HANDLE, int id, char* buffer, int size);
typedef int (*AS_GetConfigString_Fn)(AS_HANDLE, int id, char* buffer, int size);
// name: a file path; mode: an fopen-style mode text ("rb", "r+b", "wb", "ab", ...; null =
// "rb"); reserved: null. Null on failure.
typedef AS_VFILE (*AS_VFOpen_Fn)(AS_HANDLE, const char* name, void* mode, void* reserved);
typedef void (*AS_VFClose_Fn)(AS_HANDLE, AS_VFILE);
// Copies the file's content to the path given (a const char*). 0 on success.
typedef int (*AS_VFCopy_Fn)(AS_HANDLE, AS_VFILE, void* destination);
// Move and rename give the file a new path; the virtual file stays open. 0 on success.
typedef int (*AS_VFMove_Fn)(AS_HANDLE, AS_VFILE, const char*);
// Removes the file from disk; the virtual file stays open until AS_VFClose. 0 on success.
typedef int (*AS_VFDelete_Fn)(AS_HANDLE, AS_VFILE);
typedef int (*AS_VFRename_Fn)(AS_HANDLE, AS_VFILE, const char*);
typedef long (*AS_VFFilelength_Fn)(AS_HANDLE, AS_VFILE);
// origin 0 start, 1 current, 2 end. 0 on success.
typedef int (*AS_VFSeek_Fn)(AS_HANDLE, AS_VFILE, long offset, short origin);
typedef int (*AS_VFTell_Fn)(AS_HANDLE, AS_VFILE);
// (element size, element count, buffer): returns the number of whole elements moved.
typedef int (*AS_VFRead_Fn)(AS_HANDLE, AS_VFILE, int, int, void*);
typedef int (*AS_VFWrite_Fn)(AS_HANDLE, AS_VFILE, int, int, void*);
typedef int (*AS_VFChSize_Fn)(AS_HANDLE, AS_VFILE, long size);
typedef int (*AS_VFSetInfoInt_Fn)(AS_HANDLE, AS_VFILE, int id, int value);
typedef int (*AS_VFGetInfoInt_Fn)(AS_HANDLE, AS_VFILE, int id, int* out);
typedef int (*AS_VFSetInfoString_Fn)(AS_HANDLE, AS_VFILE, int id, char* text, int size);
typedef int (*AS_VFGetInfoString_Fn)(AS_HANDLE, AS_VFILE, int id, char* text, int size);
typedef int (*AS_VFGetLastError_Fn)(AS_HANDLE);
typedef int (*AS_UpdateSystem_Fn)(AS_HANDLE, const char*, AS_UPDATE_INFO*, int);

typedef int (*MDFS_InitializeMalwareDefinitionFileSubsystem_Fn)(AS_HANDLE, const char* signatureFile, int);
typedef void (*MDFS_FreeMalwareDefinitionFileSubsystem_Fn)(AS_HANDLE);
typedef int (*MDFS_GetInfoInt_Fn)(AS_HANDLE, int id, int* out);
typedef int (*MDFS_GetInfoString_Fn)(AS_HANDLE, int id, char* buffer, int size);
typedef int (*MDFS_GetLastError_Fn)(AS_HANDLE);
typedef int (*MDFS_UpdateSignatureFile_Fn)(AS_HANDLE, int, const char*, const char*);
typedef int (*MDFS_SetInfoInt_Fn)(AS_HANDLE, int id, int value);
typedef int (*MDFS_SetConfigInt_Fn)(AS_HANDLE, int id, int value);
typedef int (*MDFS_SetConfigString_Fn)(AS_HANDLE, int id, void*, unsigned size);

typedef int (*MAS_InitializeMalwareAdministrationSubsystem_Fn)(AS_HANDLE, const char*, unsigned long);
typedef void (*MAS_FreeMalwareAdministrationSubsystem_Fn)(AS_HANDLE);
typedef int (*MAS_OpenReport_Fn)(AS_HANDLE, void*, int, MAS_REPORT* out);
typedef int (*MAS_CloseReport_Fn)(AS_HANDLE, MAS_REPORT);
typedef int (*MAS_AddToReport_Fn)(AS_HANDLE, MAS_REPORT, MAS_REPORT_ELEMENT*, MAS_PROGRESS, void*);
typedef int (*MAS_GetNextReportElementInfo_Fn)(AS_HANDLE, MAS_REPORT, MAS_REPORT_ELEMENT*);
typedef int (*MAS_GetNextReportElement_Fn)(AS_HANDLE, MAS_REPORT, MAS_REPORT_ELEMENT*);
typedef int (*MAS_GetLastError_Fn)(AS_HANDLE);

typedef int (*SCS_InitializeTraceCleanSubsystem_Fn)(AS_HANDLE, const char*, int);
typedef void (*SCS_FreeTraceCleanSubsystem_Fn)(AS_HANDLE);
typedef int (*SCS_DetectMalwareTrace_Fn)(AS_HANDLE, void*, _SCS_INFOMALWARE*);
typedef int (*SCS_DetectSystemMalwareTraces_Fn)(AS_HANDLE, SCS_CALLBACK, void*);
typedef int (*SCS_DetectProcessAndRegistryPaths_Fn)(AS_HANDLE, SCS_CALLBACK, void*);
typedef int (*SCS_CompleteMalwareClean_Fn)(AS_HANDLE, void*, SCS_CALLBACK, void*);
typedef int (*SCS_SetConfigInt_Fn)(AS_HANDLE, int id, int value);
typedef int (*SCS_SetConfigString_Fn)(AS_HANDLE, int id, const char*, int size);
typedef int (*SCS_UpdateSubsystem_Fn)(AS_HANDLE, const char*, int);
typedef int (*SCS_GetLastError_Fn)(AS_HANDLE);
typedef int (*SCS_StoreRegistryInfo_Fn)(AS_HANDLE, _SCS_REGISTRY_INFO*);
typedef int (*SCS_RestoreRegistryInfo_Fn)(AS_HANDLE, _SCS_REGISTRY_INFO*, SCS_CALLBACK, void*);
typedef int (*SCS_GetRegistryInfo_Fn)(AS_HANDLE, _SCS_REGISTRY_INFO*);
typedef int (*SCS_SetOperationOnReboot_Fn)(AS_HANDLE, void*, SCS_CALLBACK, void*);

#ifdef __cplusplus
}
#endif
