/*
 * Reads and appends the list of already sent renamed files, and reads the fixed-recipient file,
 * both in the product folder. Every read is capped by a size limit, so a file that is too large,
 * or whose size cannot be read, is treated as absent.
 */
#include "submission/SubmissionFiles.h"

#include "platform/ini.h"
#include "platform/privatefolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool isPlainAddress(std::string_view text) {
  // An address must hold '@', be 1 to 199 bytes long and contain nothing that could end or split
  // an address in a header or SMTP command.
  if (text.empty() || text.size() > kMaxFixedRecipient || text.find('@') == std::string_view::npos) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == '"' || c == ',') return false;
  return true;
}

std::string readSmallFile(const fs::path& file, std::size_t limit, bool& ok) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  // When the size cannot be read or exceeds the limit, ok is false and the file is not opened.
  ok = !ec && size <= limit;
  if (!ok) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Reaching end of file counts as success; any other failed stream state makes ok false.
  ok = static_cast<bool>(in) || in.eof();
  // The cut keeps the result within the limit even if the file grew after its size was taken.
  return text.str().substr(0, limit);
}

}  // namespace

std::vector<std::string> ParseSentList(std::string_view text) {
  std::vector<std::string> paths;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t newline = text.find('\n', pos);
    const std::size_t lineEnd = newline == std::string_view::npos ? text.size() : newline + 1;
    // A longer line is split: 600 characters and a newline give paths of 259, 259 and 82
    // characters.
    const std::size_t end = std::min(lineEnd, pos + kMaxSentLine);
    std::string line(text.substr(pos, end - pos));
    pos = end;
    // Only one character is removed, so "x\r\n" leaves "x\r", and an empty line gives an empty
    // path.
    if (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (const std::size_t zero = line.find('\0'); zero != std::string::npos) line.erase(zero);
    paths.push_back(std::move(line));
  }
  return paths;
}

std::vector<std::string> ReadSentList(const std::string& productFolder) {
  bool ok = false;
  const std::string text = readSmallFile(fs::path(productFolder) / "AvSos.dat", kMaxSentListFile, ok);
  return ok ? ParseSentList(text) : std::vector<std::string>{};
}

bool MarkSentItems(const std::string& productFolder, const std::vector<SRenombrado>& items) {
  std::string lines;
  for (const SRenombrado& item : items) {
    // Only renamed files (kind 1) with a path are listed; a path with a line break or zero byte
    // would break the one-path-a-line format.
    if (item.kind != 1 || item.path.empty()) continue;
    if (item.path.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) continue;
    lines += item.path + "\n";
  }
  // With nothing to record, the result is true and the file is neither created nor opened.
  if (lines.empty()) return true;
  // The file is opened for appending, so earlier entries stay.
  std::ofstream out(fs::path(productFolder) / "AvSos.dat", std::ios::binary | std::ios::app);
  return static_cast<bool>(out << lines << std::flush);
}

std::string FixedRecipientFromText(std::string_view iniText) {
  const std::string address = platform::ini_text::readValue(iniText, "Correo", "e-mail").value_or("");
  return isPlainAddress(address) ? address : std::string();
}

std::string FixedRecipient(const std::string& productFolder) {
  const fs::path file = fs::path(productFolder) / "DirEnvio.tmp";
  // A file that others could have written is ignored before it is read.
  if (!platform::isWritableOnlyByOwner(file)) return {};
  bool ok = false;
  const std::string text = readSmallFile(file, platform::kIniMaxFileSize, ok);
  return ok ? FixedRecipientFromText(text) : std::string();
}
