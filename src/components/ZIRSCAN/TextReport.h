// The scan-control library's text report: a title, captioned columns padded to their widths
// and one line per row in the order added. Texts are UTF-8; widths count characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zirscan {

class TextReport {
 public:
  struct Column {
    std::size_t width;
    std::string caption;
  };
  TextReport(std::string title, std::vector<Column> columns);

  std::size_t ColumnCount() const { return columns_.size(); }
  // Missing texts are empty; extra ones are ignored.
  void AddRow(std::vector<std::string> texts);
  // The whole file: title, blank line, captions, rows; CRLF line ends.
  std::string Text() const;
  // Replaces the file whole or leaves it as it was; false when it could not be written.
  bool Write(const std::filesystem::path& file) const;

 private:
  std::string line(const std::vector<std::string>& texts, const std::vector<std::size_t>& widths) const;

  std::string title_;
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

// Characters in a UTF-8 text (bytes that do not continue a sequence).
std::size_t Utf8Length(const std::string& text);

}  // namespace zirscan
