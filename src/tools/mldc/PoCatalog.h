// Catalogs in the PO style: "#" comment lines, then entries of
//   msgid "source"    (continued by further "..." lines)
//   msgstr "translation"
// with the C escapes \" \\ \n \t. The entry whose msgid is empty is the header and is
// skipped. An empty msgstr means "not translated".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace po {

struct Entry {
  std::string source;
  std::string translation;
  int line = 0;  // line of the msgid
};

struct Catalog {
  std::vector<Entry> entries;
};

// Returns false with "file:line: reason" on a syntax error or a source listed twice.
bool parse(const std::string& text, const std::string& fileName, Catalog& out, std::string& error);
bool load(const std::filesystem::path& file, Catalog& out, std::string& error);

}  // namespace po
