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
