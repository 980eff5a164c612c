// Build tool: compiles the readable default settings into the store's file format.
// Usage: zircfg-compile defaults.txt ZirCfgDefault.dat
#include "ComponentFiles.h"
#include "DefaultsText.h"
#include "platform/folders.h"

#include <cstdio>

// Exits 2 on wrong usage and 1 on any read, parse or write failure. The defaults text is read
// whole, capped at 1 MiB (1u << 20).
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zircfg-compile DEFAULTS.txt OUTPUT.dat\n");
    return 2;
  }
  std::vector<std::uint8_t> text;
  if (componentfiles::readFile(argv[1], 1u << 20, text) != platform::kSuccess) {
    std::fprintf(stderr, "zircfg-compile: cannot read %s\n", argv[1]);
    return 1;
  }
  zircfg::Values values;
  std::string error;
  // The parser works on the raw bytes as text. Its error message already carries "line N", so only
  // the input path is put in front of it.
  if (!zircfg::parseDefaultsText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), values,
                                 error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (platform::replaceFile(argv[2], zircfg::encode(values)) != platform::kSuccess) {
    std::fprintf(stderr, "zircfg-compile: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
