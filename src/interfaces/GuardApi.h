// Resident-protection library "GuardApi.dll": the resident protection's lists of suspicious
// programs it blocked, buffer-overflow attacks it stopped and programs excluded from it.
//
// Every function returns a signed 32-bit status: 0 success, otherwise nothing was obtained
// (ORVRES_ERR_*; callers' own wrappers add -10 "library not bound" and 1 "entry point
// missing"). A process first calls OrvRes_Initialize with the initialisation block, then
// OrvRes_Open(ORVRES_MODE_CONSOLE, &handle), the operations, OrvRes_Close(handle).
//
// The lists live in the data file "GuardApi.dat" in the folder of the library (written
// atomically; a damaged file reads as empty lists and is kept until the next write replaces
// it). Identifiers are 16 bytes, assigned by the library when an entry is added.
//
// Records are byte layouts, read and written with interfaces/RecordBytes.h at the offsets
// below (little-endian); times are FILETIME values (100 ns since 1601 UTC), 0 = never.
//
// The console binds the library while holding the named mutex ORVRES_BIND_MUTEX_PREFIX
// followed by its process id in eight lower-case hex digits.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ORVRES_BIND_MUTEX_PREFIX "OrvResBind_"

// Initialisation block, ORVRES_INIT_SIZE bytes:
//   0  u32 block size (77)      4  u32 interface version (ORVRES_INTERFACE_VERSION)
//   8  char[64] client name, NUL-terminated ("AVBase")
//   72 u32 process id           76 u8 reserved, 0
#define ORVRES_INIT_SIZE 77u
#define ORVRES_INIT_VERSION_OFFSET 4u
#define ORVRES_INIT_NAME_OFFSET 8u
#define ORVRES_INIT_NAME_SIZE 64u
#define ORVRES_INIT_PID_OFFSET 72u
#define ORVRES_INTERFACE_VERSION 1u
// The 32-bit constant passed with the block.
#define ORVRES_INIT_CONSTANT 0x4F525652u

#define ORVRES_MODE_CONSOLE 5

#define ORVRES_OK 0
#define ORVRES_ERR_NOT_INITIALIZED 2
#define ORVRES_ERR_MORE_DATA 6  // size query of OrvRes_GetExcludedProcess
#define ORVRES_ERR_INVALID_HANDLE 7
#define ORVRES_ERR_NOT_FOUND 8
#define ORVRES_ERR_INVALID_PARAMETER 87
#define ORVRES_ERR_BUFFER_TOO_SMALL 122
#define ORVRES_ERR_WRITE_FAULT 29

// Status record.
#define ORVRES_STATUS_SIZE 1708u
#define ORVRES_STATUS_TECHNOLOGY_VERSION_OFFSET 32u
#define ORVRES_STATUS_SUSPICIOUS_COUNT_OFFSET 36u
#define ORVRES_STATUS_ATTACK_COUNT_OFFSET 40u
#define ORVRES_STATUS_EXCLUDED_COUNT_OFFSET 44u
#define ORVRES_TECHNOLOGY_VERSION 0x00030002u

// Suspicious-program record. Word 1 is the field mask: ORVRES_SP_MASK_READ reads everything;
// writes take ORVRES_SP_FIELD_STATUS and/or ORVRES_SP_FIELD_TIME_SENT.
#define ORVRES_SP_SIZE 616u
#define ORVRES_SP_MASK_OFFSET 4u
#define ORVRES_SP_NUMBER_OFFSET 8u
#define ORVRES_SP_PATH_OFFSET 12u
#define ORVRES_SP_PATH_SIZE 320u
#define ORVRES_SP_STATUS_OFFSET 332u
#define ORVRES_SP_TIME_SENT_OFFSET 336u
#define ORVRES_SP_TIME_SHOWN_OFFSET 344u
#define ORVRES_SP_PATH2_OFFSET 352u
#define ORVRES_SP_PATH2_SIZE 264u
#define ORVRES_SP_MASK_READ 159u
#define ORVRES_SP_FIELD_STATUS 2u
#define ORVRES_SP_FIELD_TIME_SENT 4u
#define ORVRES_SP_STATUS_NOT_WORTH_SENDING 0x10000u
#define ORVRES_SP_STATUS_DISINFECTED 0x20000u

// Buffer-overflow attack record.
#define ORVRES_BO_SIZE 796u
#define ORVRES_BO_MASK_OFFSET 4u
#define ORVRES_BO_TEXT1_OFFSET 8u
#define ORVRES_BO_PROGRAM_OFFSET 264u
#define ORVRES_BO_TEXT3_OFFSET 520u
#define ORVRES_BO_TEXT_SIZE 256u
#define ORVRES_BO_TIME_SENT_OFFSET 780u
#define ORVRES_BO_ATTACK_TIME_OFFSET 788u
#define ORVRES_BO_MASK_READ 63u

// Excluded-program entry of OrvRes_SetExcludedProcessList.
#define ORVRES_EXCLUDED_ENTRY_SIZE 268u
#define ORVRES_EXCLUDED_PATH_MAX 260u
#define ORVRES_EXCLUDED_LIST_KIND 12u

typedef struct ORVRES_ID {
  uint32_t words[4];
} ORVRES_ID;

typedef int32_t (*OrvRes_Initialize_Fn)(const uint8_t* block, uint32_t length, uint32_t constant);
typedef int32_t (*OrvRes_Open_Fn)(int32_t mode, uint32_t* handle);
typedef int32_t (*OrvRes_Close_Fn)(uint32_t handle);
// record: ORVRES_STATUS_SIZE bytes, word 0 = the size, rest zero.
typedef int32_t (*OrvRes_GetStatus_Fn)(uint32_t handle, uint8_t* record);
// ids null: *count = number of entries. Otherwise *count in: room, out: identifiers written
// (ORVRES_ERR_BUFFER_TOO_SMALL and the number needed when room is short).
typedef int32_t (*OrvRes_GetSuspiciousProcessList_Fn)(uint32_t handle, ORVRES_ID* ids, uint32_t* count);
typedef int32_t (*OrvRes_GetBoAttackList_Fn)(uint32_t handle, ORVRES_ID* ids, uint32_t* count);
typedef int32_t (*OrvRes_GetSuspiciousProcessInfo_Fn)(uint32_t handle, const ORVRES_ID* id, uint8_t* record);
typedef int32_t (*OrvRes_SetSuspiciousProcessInfo_Fn)(uint32_t handle, const ORVRES_ID* id, const uint8_t* record);
typedef int32_t (*OrvRes_GetBoAttackInfo_Fn)(uint32_t handle, const ORVRES_ID* id, uint8_t* record);
// Without buffers (both null): returns ORVRES_ERR_MORE_DATA with *bytes and *count needed.
// Otherwise writes NUL-terminated paths one after another and one flag per path.
typedef int32_t (*OrvRes_GetExcludedProcess_Fn)(uint32_t handle, char* buffer, uint32_t* bytes, uint32_t* flags,
                                                uint32_t* count);
// kind ORVRES_EXCLUDED_LIST_KIND, count entries of ORVRES_EXCLUDED_ENTRY_SIZE bytes: replaces
// the user's list (entries with flag 0); entries the product itself added (flag 1) stay.
typedef int32_t (*OrvRes_SetExcludedProcessList_Fn)(uint32_t handle, uint32_t kind, uint32_t count,
                                                    const uint8_t* entries);
// Further configuration functions (the resident monitor fills the lists through them).
typedef int32_t (*OrvRes_AddSuspiciousProcess_Fn)(uint32_t handle, const uint8_t* record, ORVRES_ID* id);
typedef int32_t (*OrvRes_AddBoAttack_Fn)(uint32_t handle, const uint8_t* record, ORVRES_ID* id);
typedef int32_t (*OrvRes_DeleteSuspiciousProcess_Fn)(uint32_t handle, const ORVRES_ID* id);
// flag 0: a user's exclusion, 1: the product's own.
typedef int32_t (*OrvRes_AddExcludedProcess_Fn)(uint32_t handle, const char* path, uint32_t flag);

#ifdef __cplusplus
}
#endif
