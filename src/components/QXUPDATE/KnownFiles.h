// The product files an update may replace, by kind. Names are plain file names: no
// separators, no "..", nothing that is not in this table.
#pragma once

#include "Manifest.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace qxupdate {

struct KnownFile {
  std::filesystem::path relative;  // from the install folder
  bool executable = false;
};

// Where a file of that kind and name lives in the install folder, or nullopt when the
// name is not one of the product's files of that kind.
std::optional<KnownFile> knownFile(FileKind kind, std::string_view name);

struct KnownName {
  FileKind kind;
  std::string_view name;
};
// Every file an update may replace.
std::vector<KnownName> knownFiles();

}  // namespace qxupdate
