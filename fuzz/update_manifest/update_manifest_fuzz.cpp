// The update manifest: reading any bytes must not fail, a manifest that reads must name only
// product files, and writing it back must read back to the same text.
#include "KnownFiles.h"
#include "Manifest.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto manifest = qxupdate::parseManifest(text);
  if (!manifest) return 0;
  if (manifest->files.size() > qxupdate::kMaxManifestFiles) std::abort();
  for (const qxupdate::ManifestFile& file : manifest->files) {
    if (!qxupdate::knownFile(file.kind, file.name)) std::abort();
    if (file.name.find('/') != std::string::npos || file.name.find("..") != std::string::npos) std::abort();
  }
  const std::string written = qxupdate::writeManifest(*manifest);
  const auto again = qxupdate::parseManifest(written);
  if (!again || qxupdate::writeManifest(*again) != written) std::abort();
  return 0;
}
