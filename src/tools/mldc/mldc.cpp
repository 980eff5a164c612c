// Compiles PO-style catalogs into a translation dictionary.
//   mldc OUTPUT.mld LANGUAGE=CATALOG.po ...
// Untranslated entries (empty msgstr) are left out, so the library passes them through.
#include "MldFormat.h"
#include "PoCatalog.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

// Returns 2 for usage and argument errors, 1 for unreadable catalogs, texts that are too long or a
// failed write, and 0 on success.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mldc OUTPUT.mld LANGUAGE=CATALOG.po ...\n");
    return 2;
  }
  mld::Dictionary dictionary;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // The split is at the first "=", so the catalog path may itself contain "="; an "=" in first
    // place means an empty language and is rejected.
    const auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::fprintf(stderr, "mldc: expected LANGUAGE=CATALOG, got %s\n", arg.c_str());
      return 2;
    }
    unsigned long language = 0;
    try {
      std::size_t used = 0;
      // Digits must reach exactly up to the "=", so "1x=a.po" is rejected. "-1" wraps to a large
      // value in stoul and fails the range check.
      language = std::stoul(arg.substr(0, eq), &used);
      if (used != eq || language > mld::kMaxLanguageIndex) throw std::out_of_range("language");
    } catch (const std::exception&) {
      std::fprintf(stderr, "mldc: bad language index in %s\n", arg.c_str());
      return 2;
    }
    po::Catalog catalog;
    std::string error;
    if (!po::load(arg.substr(eq + 1), catalog, error)) {
      std::fprintf(stderr, "mldc: %s\n", error.c_str());
      return 1;
    }
    // Naming the same language twice merges both catalogs into one, and a later catalog replaces
    // translations for sources already present.
    mld::Catalog& target = dictionary[static_cast<std::uint32_t>(language)];
    for (const po::Entry& entry : catalog.entries) {
      // The length limit applies to untranslated entries as well, even though they are left out of
      // the dictionary.
      if (entry.source.size() > mld::kMaxTextLength || entry.translation.size() > mld::kMaxTextLength) {
        std::fprintf(stderr, "mldc: %s:%d: text too long\n", arg.c_str() + eq + 1, entry.line);
        return 1;
      }
      if (!entry.translation.empty()) target[entry.source] = entry.translation;
    }
  }
  // The dictionary is written only after every catalog was loaded and checked, so any error leaves
  // an existing output untouched.
  const auto bytes = mld::serialize(dictionary);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "mldc: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
