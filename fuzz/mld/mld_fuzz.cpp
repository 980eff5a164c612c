// The translation dictionary reader, and the catalog reader of the dictionary compiler.
#include "MldFormat.h"
#include "PoCatalog.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mld::Dictionary dictionary;
  std::string error;
  if (mld::parse(data, size, dictionary, error)) {
    // What was read writes back to the same bytes.
    const auto again = mld::serialize(dictionary);
    mld::Dictionary reread;
    if (!mld::parse(again.data(), again.size(), reread, error) || reread != dictionary) __builtin_trap();
  }
  po::Catalog catalog;
  po::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", catalog, error);
  return 0;
}
