// News-channel library "QSAEng.dll": the news channels the product has received.
//
// The channels are read from "Canales.dat" in the per-user data folder that the request
// names: UTF-8 text, one channel per line, "name<TAB>address"; lines starting with "#" and
// blank lines are skipped. At most IPA_MAX_CHANNELS channels and IPA_MAX_FILE_SIZE bytes are
// read. A name may hold "#"-separated parts (the console shows the part after the last "#").
//
// What the console relies on: IPA_ObtenerEstadoCanalesEx(request, table, &count, 2) with
// *count = the table's capacity returns non-zero and the number of filled entries; each
// entry is IPA_CHANNEL_ENTRY_SIZE bytes with the NUL-terminated name at byte 4 and the
// NUL-terminated address at byte 260. All nine exports are required at binding.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define IPA_MAX_CHANNELS 32u
#define IPA_CHANNEL_ENTRY_SIZE 1040u
#define IPA_CHANNEL_NAME_OFFSET 4u
#define IPA_CHANNEL_NAME_SIZE 256u
#define IPA_CHANNEL_ADDRESS_OFFSET 260u
#define IPA_CHANNEL_ADDRESS_SIZE 780u
#define IPA_MAX_FILE_SIZE (256u * 1024u)
#define IPA_CHANNELS_FILE "Canales.dat"

// The channel request: ten fields in this order; the pointers have the host's width.
typedef struct IPA_CHANNEL_REQUEST {
  int32_t reserved0;           // 0
  int32_t productItem74;       // integer item 74 of the product information
  const char* productName;     // branding text 4, or ""
  const char* userDataFolder;  // the per-user data folder (up to 260 bytes + NUL)
  int32_t language;            // language number
  int32_t reserved5;           // 0
  int32_t unused[3];           // -1 each
  const char* customTag;       // the custom tag, or null
} IPA_CHANNEL_REQUEST;

typedef int32_t (*IPA_Inicializar_Fn)(void);
typedef int32_t (*IPA_ConfigurarProxy_Fn)(const char* address, uint32_t port, const char* user, const char* password);
typedef void (*IPA_Finalizar_Fn)(void);
// Replaces the channel list of the folder by count entries of the table.
typedef int32_t (*IPA_ConfigurarCanales_Fn)(const char* userDataFolder, const uint8_t* table, uint32_t count);
// As ...Ex with a request that only names the folder.
typedef int32_t (*IPA_ObtenerEstadoCanales_Fn)(const char* userDataFolder, uint8_t* table, uint32_t* count);
// Non-zero on success; *count in: capacity, out: entries filled. mode: 2 (the console's) or 1.
typedef int32_t (*IPA_ObtenerEstadoCanalesEx_Fn)(const IPA_CHANNEL_REQUEST* request, uint8_t* table, uint32_t* count,
                                                 int32_t mode);
// Channels seen before (the same file); same contract as IPA_ObtenerEstadoCanales.
typedef int32_t (*IPA_ObtenerHistoricoCanales_Fn)(const char* userDataFolder, uint8_t* table, uint32_t* count);
// The last network status (0: none; this library does not go on the network).
typedef int32_t (*IPA_GetLastInetStatus_Fn)(void);
// Removes the library's files from the folder; non-zero on success.
typedef int32_t (*IPA_UnInstallQSAEngine_Fn)(const char* userDataFolder);

#ifdef __cplusplus
}
#endif
