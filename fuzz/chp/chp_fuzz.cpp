// The product information reader on arbitrary files: PiOpen and every getter.
#include "services/ProductInfo.h"

#include <unistd.h>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Writes each input to a scratch file and opens it with PiOpen, so the reader sees the bytes
// through its file path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the path is built once per process; the process id keeps parallel fuzzing processes
  // on separate files.
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("chp-fuzz-" + std::to_string(::getpid()) + ".chp")).string();
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    // An empty input leaves an empty file.
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  if (PiOpen(path.c_str()) == 0) {
    char out[64];
    std::array<std::uint32_t, 6> date{};
    for (std::uint32_t id : {0u, 1u, 7u, 47u, 56u, 1006u, 1020u, 0xFFFFFFFFu}) {
      PiGetInt(id);
      for (std::uint32_t index : {0u, 1u, 5u, 0xFFFFFFFFu}) PiGetString(id, index, out, sizeof out);
      // A one-byte buffer probes the smallest output size.
      PiGetString(id, 0, out, 1);
      PiGetDate(id, date);
    }
  }
  // Runs even when PiOpen failed, so the error and close paths are exercised too.
  PiGetLastError();
  PiClose();
  return 0;
}
