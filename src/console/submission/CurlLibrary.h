// The libcurl functions the SMTP client uses, loaded with the library on the first mail sent.
// Linking libcurl would map it and its dependency chain (TLS, crypto, LDAP, SSH libraries)
// into every start of the console, which sends mail only when the user asks.
#pragma once

#include <curl/curl.h>

#define ORVAN_CURL_FUNCTIONS(X) \
  X(curl_global_init)           \
  X(curl_easy_init)             \
  X(curl_easy_cleanup)          \
  X(curl_easy_setopt)           \
  X(curl_easy_strerror)         \
  X(curl_mime_init)             \
  X(curl_mime_free)             \
  X(curl_mime_addpart)          \
  X(curl_mime_data)             \
  X(curl_mime_type)             \
  X(curl_mime_encoder)          \
  X(curl_mime_filedata)         \
  X(curl_mime_filename)         \
  X(curl_slist_append)          \
  X(curl_slist_free_all)        \
  X(curl_multi_init)            \
  X(curl_multi_add_handle)      \
  X(curl_multi_perform)         \
  X(curl_multi_poll)            \
  X(curl_multi_info_read)       \
  X(curl_multi_remove_handle)   \
  X(curl_multi_cleanup)

struct CurlLibrary {
#define ORVAN_CURL_POINTER(name) decltype(&::name) name = nullptr;
  ORVAN_CURL_FUNCTIONS(ORVAN_CURL_POINTER)
#undef ORVAN_CURL_POINTER
};

// The system's libcurl (soname libcurl.so.4), loaded and initialised on the first call and
// kept for the process's life; null when it is missing or lacks a function (every later call
// answers the same).
const CurlLibrary* LoadCurlLibrary();
