// Translation library "LangQ9.dll" and its dictionary (normally "AvVGMain.mld" beside it).
//
// The dictionary holds, per language index, pairs of Spanish source text and translation.
// Language 0 is Spanish; a language with no entries of its own is served by English (1).
// A text the dictionary does not know comes back unchanged. The product kind and the two
// option bytes are accepted and not used.
//
// Texts are UTF-8. _LQ9_Traducir stores a malloc'ed copy in dest->text (freeing what was
// there with free()); the caller releases it with free(), as both sides share the C runtime.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct LQ9_STRING {
  char* text;
} LQ9_STRING;

// A form as the library sees it: a list of texts it may replace. The console builds one from
// the captions of a form's widgets.
typedef struct LQ9_FORM {
  void* context;
  int (*count)(void* context);
  const char* (*text)(void* context, int index);
  void (*setText)(void* context, int index, const char* text);
} LQ9_FORM;

// Returns a non-zero handle, or 0 when the dictionary cannot be read.
typedef int (*LQ9_Inicializar_Fn)(const char* dictionaryPath, int language, int productKind, unsigned char option1,
                                  unsigned char option2);
typedef void (*LQ9_Traducir_Fn)(LQ9_STRING* dest, int handle, const char* source);
// Returns the number of texts replaced, or -1 for a bad handle or form.
typedef int (*LQ9_TraducirForm_Fn)(int handle, LQ9_FORM* form);
typedef void (*LQ9_Liberar_Fn)(int handle);
// Switches the handle's language; 0 on success.
typedef int (*LQ9_CambiarIdioma_Fn)(int handle, int language);

#ifdef __cplusplus
}
#endif
