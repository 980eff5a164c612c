// The scan-control library's report file with arbitrary contents: reading delivers only whole
// records that passed their check, and an append after any damage reads back as the last
// record (or starts a new file, the damaged one moved aside, when its header was damaged).
#include "ReportStore.h"

#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path scratchFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("report_store_fuzz_" + std::to_string(::getpid()) + ".dat");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = scratchFile();
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  zirscan::ReportStore store(file);
  const std::size_t before = store.Read([](const std::uint8_t* record) {
    volatile std::uint8_t last = record[zirscan::kEventSize - 1];
    (void)last;
  });
  if (before * zirscan::kFrameSize > size) std::abort();

  std::array<std::uint8_t, zirscan::kEventSize> record{};
  std::memset(record.data(), 0x5A, record.size());
  if (store.Append(record.data())) {
    std::array<std::uint8_t, zirscan::kEventSize> lastRead{};
    std::size_t after = 0;
    store.Read([&](const std::uint8_t* r) {
      std::memcpy(lastRead.data(), r, lastRead.size());
      ++after;
    });
    if (lastRead != record) std::abort();
    if (after != before + 1) std::abort();
  }
  store.Clear();
  std::error_code ignored;
  std::filesystem::remove(file.string() + ".damaged", ignored);
  return 0;
}
