// The signature file "Orv.sig", read once into memory and indexed by line. Text: comment lines
// start with ';', blank lines are ignored, the first other line is the header "ORVSIG<TAB>1",
// then one entry per line: detection id, type code, threat name, second text, separated by
// tabs. Every line ends with a line feed (a carriage return before it is dropped), so a file
// cut short is told from a whole one. The whole file is checked when it is opened; the fields
// of an entry are split only when asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace qskas {

struct SignatureEntry {
  std::int32_t detectionId = 0;
  std::int32_t type = 0;
  std::string_view name;
  std::string_view text;
};

class SignatureIndex {
 public:
  static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;
  static constexpr std::size_t kMaxLineBytes = 2048;

  // Checks and indexes the bytes; QSKAS_OK or the QSKAS_SIG_* status of the first fault, whose
  // 1-based line ErrorLine() then gives. A failed parse leaves no entries.
  int Parse(std::vector<std::uint8_t> bytes);
  // Reads the file (at most kMaxFileBytes) and parses it; file errors are QSKAS_ERR_* codes.
  int Load(const std::filesystem::path& file);

  std::size_t Count() const { return lines_.size(); }
  // Entry i < Count().
  SignatureEntry At(std::size_t i) const;
  int ErrorLine() const { return errorLine_; }

 private:
  struct Line {
    std::uint32_t start;
    std::uint32_t length;
  };
  int fail(int status, int line);

  std::vector<std::uint8_t> bytes_;
  std::vector<Line> lines_;
  int errorLine_ = 0;
};

}  // namespace qskas
