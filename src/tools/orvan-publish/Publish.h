// Publishing an update repository from a folder laid out like the install folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace publish {

struct Options {
  std::filesystem::path secretKey;
  std::filesystem::path from;  // product files, laid out as in the install folder
  std::filesystem::path to;    // the repository (made when missing)
  std::optional<std::string> programVersion, helpVersion, news, date;
  bool restart = false;
};

// Makes a key pair: the secret key in a new file readable by its owner only, the public key
// in `publicKey` (the file the product installs as "OrvUpdate.pub"). False with `why`.
bool makeKeys(const std::filesystem::path& secretKey, const std::filesystem::path& publicKey, std::string& why);

// Writes the repository: every product file found in `from` under files/, then the manifest
// (serial one above the repository's previous one) and its signature. Prints what it
// published to `report`. False with `why`.
bool publishRepository(const Options& options, std::string& report, std::string& why);

}  // namespace publish
