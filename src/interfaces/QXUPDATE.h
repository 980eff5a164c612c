// Update engine "QXUPDATE.DLL", bound by export ordinal: ordinal N is the exported C symbol
// "Ordinal_<N>" (ORVAN_ORDINAL_EXPORT in platform/library.h).
//
// Life cycle the console follows: start(1) once per process before the main window exists
// (0 = ready); construct an engine object in a block the console allocates (malloc) of
// QXUPDATE_OBJECT_SIZE bytes, giving the configuration store's handle; ready/busy/stop/
// configuration changed on that object; at the end the object's virtual destructor
// (qxupdateDestroyObject below; it does not free the block), then finish().
//
// The engine object's block starts with a pointer to its function table
// (QXUPDATE_OBJECT_VTABLE); the rest of the block is the engine's own.
//
// An update comes from the repository named by the ProductRegKey value "UpdateServer" (an
// http, https or file address): a signed manifest, its detached signature and the files it
// lists (see the engine's sources for the formats). The engine checks the signature with the
// public key installed as "OrvUpdate.pub", every file's size and SHA-256, and installs the
// files so that a failure or a killed process leaves the old set (or the complete new one).
// Proxy settings come from the configuration store, group 1, values 0x40001-0x40003 and
// 0x48003-0x48005.
//
// Texts the engine hands out through a char** (the run record's addresses, the failure text)
// are NUL-terminated UTF-8 allocated with malloc; the engine frees with free() any text it
// replaces, and the caller frees what it holds with free() when done (there is one C runtime
// in the process). A null pointer is an empty text.
#pragma once

#include "interfaces/ZirCfg.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QXUPDATE_OBJECT_SIZE 49288u

#define QXUPDATE_ORDINAL_FINISH 36u
#define QXUPDATE_ORDINAL_START 37u
#define QXUPDATE_ORDINAL_CONSTRUCT 40u
#define QXUPDATE_ORDINAL_PROXY_CHANGED 66u
#define QXUPDATE_ORDINAL_CONFIG_CHANGED 67u
#define QXUPDATE_ORDINAL_STOP 68u
#define QXUPDATE_ORDINAL_READY 117u
#define QXUPDATE_ORDINAL_BUSY 126u
#define QXUPDATE_ORDINAL_RUN 112u
#define QXUPDATE_ORDINAL_SIGNATURE_DATA 79u
#define QXUPDATE_ORDINAL_PROGRAM_VERSION 93u
#define QXUPDATE_ORDINAL_HELP_VERSION 94u
#define QXUPDATE_ORDINAL_FAILURE_TEXT 76u
#define QXUPDATE_ORDINAL_VULNERABILITIES 165u

// Status presets (nothing to do) and the values with a meaning for the console.
#define QXUPDATE_SIGNATURES_NONE 11
#define QXUPDATE_PROGRAM_NONE 12
#define QXUPDATE_HELP_NONE 13
#define QXUPDATE_COMPONENT_NONE 14
#define QXUPDATE_UPDATED 0
#define QXUPDATE_PROGRAM_RESTART 21
#define QXUPDATE_PROGRAM_NO_PAGE 22
#define QXUPDATE_HELP_UPDATED_TOO 31
#define QXUPDATE_HELP_NO_PAGE 32

// run() results.
#define QXUPDATE_RUN_FINISHED 0
#define QXUPDATE_RUN_AUTOMATIC_RUNNING 3
#define QXUPDATE_RUN_BAD_RECORD 87

// Error codes of the engine itself (other failures are HTTP statuses and the WinINet-style
// codes below).
#define QXUPDATE_ERR_CANCELLED 40
#define QXUPDATE_ERR_BAD_MANIFEST 41   // the manifest cannot be read
#define QXUPDATE_ERR_BAD_SIGNATURE 42  // the manifest's signature does not match the key
#define QXUPDATE_ERR_BAD_FILE 43       // a file's size or SHA-256 differs from the manifest
#define QXUPDATE_ERR_DISK_FULL 44
#define QXUPDATE_ERR_OLDER_VERSION 45  // the server offers an older update than installed
#define QXUPDATE_ERR_UNKNOWN_FILE 46   // the manifest names a file that is not the product's
#define QXUPDATE_ERR_NO_SERVER 47      // no usable "UpdateServer" address
#define QXUPDATE_ERR_STAGING 48        // a downloaded file could not be kept beside its target
#define QXUPDATE_ERR_STAGING_WRITE 49
#define QXUPDATE_ERR_BACKUP 50  // the old file could not be kept for a roll-back
#define QXUPDATE_ERR_JOURNAL 51
#define QXUPDATE_ERR_REPLACE 52  // a file could not be put in place
#define QXUPDATE_ERR_FLUSH 53
#define QXUPDATE_ERR_OTHER_FILE_SYSTEM 54  // the work folder is not on the target's file system
#define QXUPDATE_ERR_NOT_REGULAR 55        // a target is a link or not a plain file
#define QXUPDATE_ERR_NO_PERMISSION 59
#define QXUPDATE_ERR_ROLLBACK 60     // the old files could not all be restored
#define QXUPDATE_ERR_NO_KEY 61       // the installed public key is missing or damaged
#define QXUPDATE_ERR_NO_TRANSFER 62  // the engine's transfer module is missing or cannot be loaded
// WinINet-style codes of transfers.
#define QXUPDATE_NET_TIMEOUT 12002
#define QXUPDATE_NET_BAD_ADDRESS 12005
#define QXUPDATE_NET_NAME_NOT_RESOLVED 12007
#define QXUPDATE_NET_CANNOT_CONNECT 12029
#define QXUPDATE_NET_CONNECTION_ABORTED 12030
#define QXUPDATE_NET_CONNECTION_RESET 12031
#define QXUPDATE_NET_SECURE_FAILURE 12175

// run record kinds (offset 4).
#define QXUPDATE_RUN_ON_DEMAND 1  // with the progress window when the process has a GUI
#define QXUPDATE_RUN_AUTOMATIC 2  // no window; holds the lock busy() reports, obeys stop()

// Size of the text buffers of signature data (79) and the versions (93, 94).
#define QXUPDATE_TEXT_SIZE 32u

// The run record, field order as documented, at the host's pointer width (so its size is
// sizeof(QXUPDATE_ACTUALIZACION_DATA), which the caller writes into `size`).
typedef struct QXUPDATE_ACTUALIZACION_DATA {
  int32_t size;              // 0: sizeof this record
  int32_t kind;              // 4: QXUPDATE_RUN_ON_DEMAND or QXUPDATE_RUN_AUTOMATIC
  int32_t signatureStatus;   // 8
  int32_t component4Status;  // 12
  int32_t component5Status;  // 16
  int32_t component6Status;  // 20
  int32_t programStatus;     // 24
  int32_t helpStatus;        // 28
  int32_t reserved32;        // 32
  int32_t reserved36;        // 36
  int32_t options[11];       // 40..80: the console's constants; offset 52 = product item 63
  char* newsAddress;         // 84: out, owned text (see above)
  char* secondAddress;       // 88: out, owned text
  int32_t option92;          // 92
  uint64_t ownerWindow;      // 96: the caller's main window (platform window handle) or 0
} QXUPDATE_ACTUALIZACION_DATA;

typedef struct QXUPDATE_OBJECT_VTABLE {
  // The object's virtual destructor: releases what the engine holds; the block stays the
  // caller's.
  void (*destroy)(void* object);
} QXUPDATE_OBJECT_VTABLE;

// 37: start(1) -> 0 when the engine is ready to work.
typedef int32_t (*QXUPDATE_Start_Fn)(int32_t mode);
// 40: construct(block, configuration handle) -> the object (the block), or null on failure.
typedef void* (*QXUPDATE_Construct_Fn)(void* block, ZIRCFG_HANDLE configuration);
// 117: ready(object) -> non-zero when the engine has what it needs to run.
typedef int32_t (*QXUPDATE_Ready_Fn)(void* object);
// 126: busy(object) -> non-zero while an automatic update runs.
typedef int32_t (*QXUPDATE_Busy_Fn)(void* object);
// 68: stop(object): asks a running automatic update to stop.
typedef void (*QXUPDATE_Stop_Fn)(void* object);
// 67: configuration changed(object): re-reads the update settings.
typedef void (*QXUPDATE_ConfigChanged_Fn)(void* object);
// 66: proxy settings changed(object).
typedef void (*QXUPDATE_ProxyChanged_Fn)(void* object);
// 112: run(object, record) -> QXUPDATE_RUN_*: runs an update and fills the record's statuses
// and addresses. On demand it blocks the calling thread; with a GUI it shows the progress
// window "TFormActualizando" (a cancel button; the transfer runs on a thread of its own).
typedef int32_t (*QXUPDATE_Run_Fn)(void* object, QXUPDATE_ACTUALIZACION_DATA* record);
// 79: signature data(object, new identifiers out, total identifiers out, date out, unused
// out): the installed signature file's figures; the date is "YYYY-MM-DD" (empty when
// unknown). Buffers hold QXUPDATE_TEXT_SIZE bytes. 0 when the figures are known.
typedef int32_t (*QXUPDATE_SignatureData_Fn)(void* object, int32_t* newCount, int32_t* totalCount, char* date,
                                             char* second);
// 93, 94: version text of the installed program / help (QXUPDATE_TEXT_SIZE bytes).
typedef int32_t (*QXUPDATE_Version_Fn)(void* object, char* text);
// 76: failure text(object, message out, address out, code, 0, 0) -> 2 when the address is to
// be shown under the message, else 1. The message is HTML (bold, line breaks, links).
typedef int32_t (*QXUPDATE_FailureText_Fn)(void* object, char** message, char** address, int32_t code,
                                           int32_t reserved1, int32_t reserved2);
// 165: vulnerability check(object, interactive): the engine's own tool.
typedef int32_t (*QXUPDATE_Vulnerabilities_Fn)(void* object, int32_t interactive);
// 36: finish(), after every object is destroyed.
typedef void (*QXUPDATE_Finish_Fn)(void);

#ifdef __cplusplus
}

// Calls the object's virtual destructor through the table at the start of its block.
inline void qxupdateDestroyObject(void* object) {
  if (!object) return;
  const QXUPDATE_OBJECT_VTABLE* table = *static_cast<const QXUPDATE_OBJECT_VTABLE* const*>(object);
  if (table && table->destroy) table->destroy(object);
}
#endif
