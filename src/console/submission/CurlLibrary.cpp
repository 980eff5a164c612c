/*
 * Loads the system libcurl on first use and resolves every function named in ORVAN_CURL_FUNCTIONS
 * into one static table. The function-local static in LoadCurlLibrary runs the load once, so every
 * call shares one answer.
 */
#include "submission/CurlLibrary.h"

#include "platform/library.h"

namespace {

constexpr const char* kCurlLibrary = "libcurl.so.4";

// Never unloaded: libcurl and the TLS library it starts are not made to be unloaded.
const CurlLibrary* load() {
  platform::ModuleHandle module = platform::loadLibrary(kCurlLibrary);
  if (!module) return nullptr;
  static CurlLibrary curl;
  bool complete = true;
#define ORVAN_CURL_RESOLVE(name)                                     \
  curl.name = platform::resolveAs<decltype(&::name)>(module, #name); \
  complete = complete && curl.name;
  ORVAN_CURL_FUNCTIONS(ORVAN_CURL_RESOLVE)
#undef ORVAN_CURL_RESOLVE
  if (!complete || curl.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    // A library lacking any function, or failing global init, is released and reported as null.
    platform::freeLibrary(module);
    return nullptr;
  }
  return &curl;
}

}  // namespace

const CurlLibrary* LoadCurlLibrary() {
  static const CurlLibrary* const library = load();
  return library;
}
