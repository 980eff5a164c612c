// Figures of the shipped signature file, and the engine's vulnerability check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qxupdate {

struct ShippedSignatures {
  std::uint32_t total = 0;  // entries of "Orv.sig"
  std::string date;         // its time of change, YYYY-MM-DD; empty when it is missing
};
ShippedSignatures shippedSignatures(const std::filesystem::path& installFolder);

// Weaknesses of the installed product a local user could use to replace what the product
// runs or trusts: product files or folders that others may write, links among them, a
// missing update key. Each finding is one line of text.
std::vector<std::string> findVulnerabilities(const std::filesystem::path& installFolder, bool spanish);
// Runs the check; with `show` the findings are shown in a message box. The number of findings.
std::int32_t checkVulnerabilities(const std::filesystem::path& installFolder, bool show);

}  // namespace qxupdate
