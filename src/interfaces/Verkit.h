// Version-data library "Verkit.dll".
//
// Installed memory: VERKIT_GETSYSTEMMEMORY returns the physical memory in megabytes, rounded
// up to an even number (the emulated machine's value when set).
//
// Version data: the file "VersionData.ini" in the product folder. Section "Version": key
// "Technology" (1 = the unknown-threat technology is active), key "Language" (the current
// language index, default 1). Section "Texts": keys "<id>.<language>" hold the multi-language
// texts; a text missing for a language falls back to "<id>.1" (English).
// Load returns 1 when the data was read (a missing file counts as empty data), 0 when the
// folder is not usable. Save writes the loaded data back (creating the file) and returns 1 on
// success. The other calls answer from the loaded data (nothing loaded: no text, technology
// off, language 1).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long (*VERKIT_GETSYSTEMMEMORY_Fn)(void);
typedef int (*VERKIT_CARGARDATOSVERSION_Fn)(const char* productFolder);
typedef int (*VERKIT_GRABARDATOSVERSION_Fn)(const char* productFolder);
typedef int (*VERKIT_ESTAINSTALACIONBRENNORACTIVADA_Fn)(void);
// Copies the text (cut to size - 1) and returns 1; 0 and an empty buffer when there is none.
typedef int (*VERKIT_OBTENERCADENAMULTIIDIOMA_Fn)(int id, int language, char* buffer, int size);
typedef int (*VERKIT_OBTENERIDIOMAACTUAL_Fn)(void);

#ifdef __cplusplus
}
#endif
