/*
 * Checks a signature file's bytes line by line and keeps only the offset and length of each entry
 * line. Parse stops at the first fault and records its line; fail then drops the bytes and the
 * index. Load reads the file and maps read errors to status codes before calling Parse. At splits
 * an indexed line again when asked, relying on Parse having already checked its fields.
 */
#include "SignatureFile.h"

#include "ComponentFiles.h"
#include "interfaces/Utf8Text.h"
#include "interfaces/qskas.h"

#include <cstring>
#include <limits>

namespace qskas {

namespace {

constexpr std::string_view kHeader = "ORVSIG\t1";
constexpr std::string_view kHeaderName = "ORVSIG\t";

// A non-negative decimal number that fits 32 bits signed, digits only.
bool parseNumber(std::string_view text, std::int32_t& out) {
  // Allowing at most 10 digits keeps the int64 sum below 10^10, so it cannot overflow before the
  // int32 check; "2147483648" is rejected.
  if (text.empty() || text.size() > 10) return false;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// Splits an entry line into its four fields; false when it has another number of fields.
bool splitFields(std::string_view line, std::string_view (&fields)[4]) {
  std::size_t from = 0;
  for (int f = 0; f < 3; ++f) {
    // Fewer than three tabs fails here and a fourth tab fails at the end, so "1\t2\tName" and
    // "1\t2\tA\tB\tC" are both bad. Empty name or text fields pass.
    const void* tab = std::memchr(line.data() + from, '\t', line.size() - from);
    if (!tab) return false;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(tab) - line.data());
    fields[f] = line.substr(from, at - from);
    from = at + 1;
  }
  fields[3] = line.substr(from);
  return fields[3].find('\t') == std::string_view::npos;
}

}  // namespace

int SignatureIndex::fail(int status, int line) {
  bytes_.clear();
  bytes_.shrink_to_fit();
  lines_.clear();
  lines_.shrink_to_fit();
  errorLine_ = line;
  return status;
}

int SignatureIndex::Parse(std::vector<std::uint8_t> bytes) {
  bytes_ = std::move(bytes);
  lines_.clear();
  errorLine_ = 0;
  // The 2^30-byte limit also keeps every offset within the uint32 start of Line.
  if (bytes_.size() > kMaxFileBytes) return fail(QSKAS_SIG_TOO_LARGE, 0);
  const char* data = reinterpret_cast<const char*>(bytes_.data());
  const std::size_t size = bytes_.size();
  bool header = false;
  int lineNumber = 0;
  for (std::size_t start = 0; start < size;) {
    ++lineNumber;
    const void* feed = std::memchr(data + start, '\n', size - start);
    // A last line without a line feed counts as a cut-short file.
    if (!feed) return fail(QSKAS_SIG_TRUNCATED, lineNumber);
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(feed) - data);
    std::string_view line(data + start, end - start);
    const std::size_t lineStart = start;
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) return fail(QSKAS_SIG_LINE_TOO_LONG, lineNumber);
    // Blank and comment lines are skipped before the text check, but they still count toward line
    // numbers and the length limit.
    if (line.empty() || line.front() == ';') continue;
    if (std::memchr(line.data(), '\0', line.size()) || !utf8Valid(line)) return fail(QSKAS_SIG_BAD_TEXT, lineNumber);
    if (!header) {
      if (line == kHeader) {
        header = true;
        continue;
      }
      // A line starting "ORVSIG<TAB>" with another version gives QSKAS_SIG_VERSION; anything else
      // gives QSKAS_SIG_NO_HEADER.
      return fail(line.substr(0, kHeaderName.size()) == kHeaderName ? QSKAS_SIG_VERSION : QSKAS_SIG_NO_HEADER,
                  lineNumber);
    }
    std::string_view fields[4];
    if (!splitFields(line, fields)) return fail(QSKAS_SIG_BAD_LINE, lineNumber);
    std::int32_t number = 0;
    // Both numbers are only validated here; At parses them again.
    if (!parseNumber(fields[0], number) || !parseNumber(fields[1], number))
      return fail(QSKAS_SIG_BAD_NUMBER, lineNumber);
    lines_.push_back({static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(line.size())});
  }
  if (!header) return fail(QSKAS_SIG_NO_HEADER, lineNumber);
  return QSKAS_OK;
}

int SignatureIndex::Load(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  switch (componentfiles::readFile(file, kMaxFileBytes, bytes)) {
    case platform::kSuccess: return Parse(std::move(bytes));
    case platform::kFileNotFound: return fail(QSKAS_ERR_FILE_NOT_FOUND, 0);
    case platform::kInvalidData: return fail(QSKAS_SIG_TOO_LARGE, 0);
    default: return fail(QSKAS_ERR_READ_FAULT, 0);
  }
}

SignatureEntry SignatureIndex::At(std::size_t i) const {
  const Line& line = lines_[i];
  std::string_view fields[4];
  // The return value is ignored because Parse accepted this line. The views point into bytes_ and
  // stay valid only until the next Parse, Load or failure.
  splitFields({reinterpret_cast<const char*>(bytes_.data()) + line.start, line.length}, fields);
  SignatureEntry entry;
  parseNumber(fields[0], entry.detectionId);
  parseNumber(fields[1], entry.type);
  entry.name = fields[2];
  entry.text = fields[3];
  return entry;
}

}  // namespace qskas
