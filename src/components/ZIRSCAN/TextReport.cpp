/*
 * Builds a plain-text table and writes it to a file. The constructor keeps the title and columns,
 * and AddRow stores each row fitted to the column count. Text sizes each column to the largest of
 * its declared width, its caption and every row text, counted in UTF-8 characters. It then emits
 * the title with CRLF breaks, a blank line, the caption line and one line per row. Write hands the
 * finished text to the platform's whole-file replacement.
 */
#include "TextReport.h"

#include "platform/folders.h"

#include <algorithm>

namespace zirscan {

namespace {

// Line breaks of the title become CRLF, whatever the caller wrote.
std::string withCrlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // A CRLF pair, a lone CR and a lone LF each become one CRLF; skipping the LF keeps a CRLF
      // from turning into two breaks.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::size_t Utf8Length(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TextReport::TextReport(std::string title, std::vector<Column> columns)
    : title_(std::move(title)), columns_(std::move(columns)) {}

void TextReport::AddRow(std::vector<std::string> texts) {
  // Short rows are padded with empty texts and long ones cut, so Text and line can index every row
  // by column.
  texts.resize(columns_.size());
  rows_.push_back(std::move(texts));
}

std::string TextReport::line(const std::vector<std::string>& texts, const std::vector<std::size_t>& widths) const {
  std::string out;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const std::string& text = texts[i];
    // One line per row: a line break inside a text would break the columns.
    for (char c : text) out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    // Each column but the last gets its text plus padding and one separator. For example, width 6
    // with "abc" adds 3 + 1 = 4 spaces.
    if (i + 1 < widths.size()) out.append(widths[i] - Utf8Length(text) + 1, ' ');
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out + "\r\n";
}

std::string TextReport::Text() const {
  std::vector<std::size_t> widths;
  std::vector<std::string> captions;
  for (const Column& column : columns_) {
    widths.push_back(std::max(column.width, Utf8Length(column.caption)));
    captions.push_back(column.caption);
  }
  for (const auto& row : rows_)
    for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = std::max(widths[i], Utf8Length(row[i]));

  std::string out = withCrlf(title_);
  // A title already ending in a break gets no second one before the blank line.
  if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
  out += "\r\n";
  out += line(captions, widths);
  for (const auto& row : rows_) out += line(row, widths);
  return out;
}

bool TextReport::Write(const std::filesystem::path& file) const {
  const std::string text = Text();
  return platform::replaceFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) ==
         platform::kSuccess;
}

}  // namespace zirscan
