/*
 * Splits the text into lines (LF or CRLF), skips empty lines and lines starting with ';', requires
 * the first remaining line to begin with "ORVSIG" and a tab, then collects the text before the
 * first tab of each later line.
 */
#include "SignatureFile.h"

namespace qxupdate {

std::vector<std::string> signatureIds(std::string_view text) {
  std::vector<std::string> ids;
  bool header = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (!header) {
      if (line.rfind("ORVSIG\t", 0) != 0) return {};
      header = true;
      continue;
    }
    ids.emplace_back(line.substr(0, line.find('\t')));
  }
  return ids;
}

}  // namespace qxupdate
