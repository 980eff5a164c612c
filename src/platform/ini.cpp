/*
 * Reads and edits INI-style text, first as pure string transforms (ini_text) and then on files.
 * Parsing splits the text into Line records, each a section header, a key line or anything else;
 * section and key names match without regard to ASCII case, and a section name may occur several
 * times, its ranges taken in file order. Each edit returns new text that keeps the bytes it does
 * not touch, including the line-break style. modifyFile runs such an edit under an exclusive flock
 * on the file's folder, reading at most kIniMaxFileSize bytes and replacing the file through a
 * temporary file and a rename. Failures are reported through setLastError.
 */
#include "platform/ini.h"

#include "platform/error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <random>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Strips only spaces and tabs. splitLines has already removed a CR that precedes the LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only A to Z, so non-ASCII bytes must match exactly in equalNoCase.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

enum class LineKind { Other, Section, Key };

// One line of the text: [begin, end) is its content without the line break, next is where
// the following line starts. name and value view into the text (value already trimmed).
struct Line {
  std::size_t begin = 0, end = 0, next = 0;
  LineKind kind = LineKind::Other;
  std::string_view name;
  std::string_view value;
  std::size_t nameEnd = 0;  // offset just past the key's name, for in-place replacement
};

// Example: "  Name = a=b " gives Key with name "Name" and value "a=b", because the first '='
// splits the line. "[ Sec ] x" gives Section "Sec", and the text after ']' is ignored.
Line classify(std::string_view text, std::size_t begin, std::size_t end, std::size_t next) {
  Line line;
  line.begin = begin;
  line.end = end;
  line.next = next;
  // Only the first kIniMaxLineLength bytes of a line carry meaning.
  std::string_view content = text.substr(begin, std::min(end - begin, kIniMaxLineLength));
  std::string_view body = trim(content);
  if (body.empty() || body.front() == ';') return line;
  if (body.front() == '[') {
    std::size_t close = body.find(']');
    // A '[' line with no ']' is Other, even when it contains '='.
    if (close == std::string_view::npos) return line;
    line.kind = LineKind::Section;
    line.name = trim(body.substr(1, close - 1));
    return line;
  }
  // Searches the untrimmed content so that the offsets stay inside text.
  std::size_t eq = content.find('=');
  if (eq == std::string_view::npos) return line;
  std::string_view key = trim(content.substr(0, eq));
  if (key.empty()) return line;
  line.kind = LineKind::Key;
  line.name = key;
  // key views into text, so this pointer difference is an offset into the whole text. withValue
  // uses it to splice a new value in after the name.
  line.nameEnd = static_cast<std::size_t>(key.data() + key.size() - text.data());
  line.value = trim(content.substr(eq + 1));
  return line;
}

// Empty text gives no lines. A last line without a break has next == text.size().
std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    // Drops a single CR before the LF so that CRLF files parse like LF files. A CR anywhere else
    // stays in the content.
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back(classify(text, pos, end, next));
    pos = next;
  }
  return lines;
}

// Strips one matching pair of quotes: "'x'" gives x, while "\"x'" and a lone quote are kept as
// they are.
std::string unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
    value = value.substr(1, value.size() - 2);
  // Values are C strings to every caller: a stray NUL ends them.
  if (std::size_t nul = value.find('\0'); nul != std::string_view::npos) value = value.substr(0, nul);
  return std::string(value);
}

// Quotes a value when a reader would otherwise strip part of it.
std::string encodeValue(std::string_view value) {
  // Quotes exactly what a reader would otherwise lose: outer blanks, which trim removes, or a
  // value already wrapped in matching quotes, which unquote removes. Example: "\"q\"" is written
  // as "\"\"q\"\"" and reads back as "\"q\"".
  bool needsQuotes = !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
  if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
    needsQuotes = true;
  if (!needsQuotes) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

// Takes the style from the first line break only. Text without any break gets "\n".
std::string_view lineBreakOf(std::string_view text) {
  std::size_t nl = text.find('\n');
  if (nl != std::string_view::npos && nl > 0 && text[nl - 1] == '\r') return "\r\n";
  return "\n";
}

// Gives the text's last line a line break when it has none. A last line ending in a lone CR
// gets the LF that completes it, so that its own content does not change.
void finishLastLine(std::string& out, std::string_view eol) {
  if (!out.empty() && out.back() == '\n') return;
  out += (!out.empty() && out.back() == '\r') ? std::string_view("\n") : eol;
}

// The explicit length of 3 keeps the NUL in the set; a plain literal would end before it.
bool hasForbidden(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Index ranges [header, end) of every section of that name, in file order.
std::vector<std::pair<std::size_t, std::size_t>> sectionRanges(const std::vector<Line>& lines,
                                                               std::string_view section) {
  // A range ends at the next header of any name, or at the end of the lines.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != LineKind::Section || !equalNoCase(lines[i].name, section)) continue;
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j].kind != LineKind::Section) ++j;
    ranges.emplace_back(i, j);
    // Moves i so that the loop's increment lands on the header that ended this range.
    i = j - 1;
  }
  return ranges;
}

// ---- file access ----

// Reads up to kIniMaxFileSize bytes of a regular file. nullopt when it cannot be opened.
// tooLarge tells whether bytes were left unread.
std::optional<std::string> readBounded(const fs::path& file, bool* tooLarge = nullptr) {
  if (tooLarge) *tooLarge = false;
  // O_NONBLOCK stops the open from hanging on a FIFO, which the S_ISREG check then rejects.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    setLastError(errno == ENOENT ? kFileNotFound : errno == ENOTDIR ? kPathNotFound : kAccessDenied);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    setLastError(kAccessDenied);
    return std::nullopt;
  }
  std::string data;
  // The length comes from fstat, capped at the limit. If the file shrinks meanwhile, the read ends
  // early and resize(got) drops the unused tail.
  data.resize(std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), kIniMaxFileSize));
  std::size_t got = 0;
  while (got < data.size()) {
    ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  data.resize(got);
  // Reads one byte past what was read. Any byte there means the file held more than was read.
  if (tooLarge) {
    char extra;
    ssize_t n;
    do n = ::read(fd, &extra, 1);
    while (n < 0 && errno == EINTR);
    *tooLarge = n > 0;
  }
  ::close(fd);
  return data;
}

// Retries after EINTR and partial writes. A zero-byte write counts as failure so that the loop
// cannot spin forever.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes a temporary file next to the target, flushes it and renames it over the target.
bool replaceAtomically(const fs::path& file, std::string_view data) {
  struct stat old {};
  const bool existed = ::stat(file.c_str(), &old) == 0;
  std::random_device rd;
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // A hidden name in the same folder keeps the rename on one filesystem. O_EXCL with O_NOFOLLOW
    // never reuses an existing file or link, and a name clash (EEXIST) is retried with a new
    // random suffix, up to 100 times.
    temp = file.parent_path() / ("." + file.filename().string() + "." + std::to_string(rd() % 1000000) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    // errno is still the one from the last open attempt.
    setLastError(errno == ENOENT ? kPathNotFound : kAccessDenied);
    return false;
  }
  bool ok = writeAll(fd, data);
  // Copies the old permission bits. Otherwise the new file keeps 0666 reduced by the umask.
  if (ok && existed) ::fchmod(fd, old.st_mode & 07777);
  // The data is flushed, and close checked, before the rename, so that the name never points at
  // incomplete contents.
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    setLastError(kWriteFault);
    return false;
  }
  // Flushing the folder makes the rename itself durable. A failure here is ignored because the
  // file has already been replaced.
  int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Holds an exclusive flock on a folder for one read-modify-write.
class FolderLock {
 public:
  // The flock lasts until the descriptor closes in the destructor. held() reports only whether the
  // folder could be opened.
  explicit FolderLock(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The file a write must replace: the target of a symbolic link, else the path itself.
fs::path writeTarget(const fs::path& file) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    fs::path target = fs::canonical(file, ec);
    if (!ec) return target;
  }
  return fs::absolute(file, ec);
}

// Reads the whole file, applies edit to its text and writes the result back, all while the folder
// lock is held. The edit must be a pure function of the old text.
template <typename Edit>
bool modifyFile(const fs::path& file, Edit edit) {
  const fs::path target = writeTarget(file);
  const fs::path folder = target.parent_path();
  std::error_code ec;
  // An empty filename, such as in a path ending in a separator, has nothing to replace.
  if (target.filename().empty() || !fs::is_directory(folder, ec)) {
    setLastError(kPathNotFound);
    return false;
  }
  FolderLock lock(folder);
  if (!lock.held()) {
    setLastError(kAccessDenied);
    return false;
  }
  std::string old;
  bool exists = fs::exists(fs::symlink_status(target, ec));
  if (exists) {
    bool tooLarge = false;
    std::optional<std::string> text = readBounded(target, &tooLarge);
    if (!text) return false;
    // Rewriting a file that was only partly read would lose its unread tail, so the edit is
    // refused.
    if (tooLarge) {
      setLastError(kInvalidData);
      return false;
    }
    old = std::move(*text);
  }
  std::string updated = edit(std::string_view(old));
  // Unchanged text is not written. A missing file is created only when the edit produces some
  // text.
  if (updated == old && (exists || updated.empty())) {
    setLastError(kSuccess);
    return true;
  }
  if (!replaceAtomically(target, updated)) return false;
  setLastError(kSuccess);
  return true;
}

}  // namespace

namespace ini_text {

// The name is trimmed the way the parser trims it. A ']' would end the header early, and CR, LF or
// NUL would split the line.
bool validSectionName(std::string_view section) {
  section = trim(section);
  return !section.empty() && !hasForbidden(section) && section.find(']') == std::string_view::npos;
}

// An '=' would split the key, a leading ';' would make the line a comment and a leading '[' would
// make it a header.
bool validKeyName(std::string_view key) {
  key = trim(key);
  return !key.empty() && !hasForbidden(key) && key.find('=') == std::string_view::npos && key.front() != ';' &&
         key.front() != '[';
}

bool validValue(std::string_view value) { return !hasForbidden(value); }

// Returns the first matching key in the first section that has it, unquoted. An empty value gives
// "", and a missing key gives nullopt.
std::optional<std::string> readValue(std::string_view text, std::string_view section, std::string_view key) {
  section = trim(section);
  key = trim(key);
  std::vector<Line> lines = splitLines(text);
  for (auto [from, to] : sectionRanges(lines, section))
    for (std::size_t i = from + 1; i < to; ++i)
      if (lines[i].kind == LineKind::Key && equalNoCase(lines[i].name, key)) return unquote(lines[i].value);
  return std::nullopt;
}

// Keeps only the first occurrence of each name across all same-named sections. Example: keys A, a,
// b give (A, …) and (b, …). seen stays sorted for the binary search.
std::vector<std::pair<std::string, std::string>> sectionValues(std::string_view text, std::string_view section) {
  section = trim(section);
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<Line> lines = splitLines(text);
  std::vector<std::string> seen;  // lower-case names, sorted
  for (auto [from, to] : sectionRanges(lines, section)) {
    for (std::size_t i = from + 1; i < to; ++i) {
      if (lines[i].kind != LineKind::Key) continue;
      std::string lower(lines[i].name);
      for (char& c : lower) c = lowerAscii(c);
      const auto at = std::lower_bound(seen.begin(), seen.end(), lower);
      if (at != seen.end() && *at == lower) continue;
      seen.insert(at, std::move(lower));
      values.emplace_back(std::string(lines[i].name), unquote(lines[i].value));
    }
  }
  return values;
}

// Keeps the first spelling of each name.
std::vector<std::string> sectionNames(std::string_view text) {
  std::vector<std::string> names;
  for (const Line& line : splitLines(text)) {
    if (line.kind != LineKind::Section) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || equalNoCase(n, line.name);
    if (!seen) names.emplace_back(line.name);
  }
  return names;
}

std::vector<std::string> keyNames(std::string_view text, std::string_view section) {
  section = trim(section);
  std::vector<std::string> names;
  std::vector<Line> lines = splitLines(text);
  for (auto [from, to] : sectionRanges(lines, section)) {
    for (std::size_t i = from + 1; i < to; ++i) {
      if (lines[i].kind != LineKind::Key) continue;
      bool seen = false;
      for (const std::string& n : names) seen = seen || equalNoCase(n, lines[i].name);
      if (!seen) names.emplace_back(lines[i].name);
    }
  }
  return names;
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::optional<std::string_view> value) {
  section = trim(section);
  key = trim(key);
  const std::string_view eol = lineBreakOf(text);
  std::vector<Line> lines = splitLines(text);
  auto ranges = sectionRanges(lines, section);

  // Deletion removes every matching key line, line break included, in every same-named section.
  // copied marks how much of text is already in out.
  if (!value) {
    std::string out;
    std::size_t copied = 0;
    for (auto [from, to] : ranges) {
      for (std::size_t i = from + 1; i < to; ++i) {
        if (lines[i].kind != LineKind::Key || !equalNoCase(lines[i].name, key)) continue;
        out.append(text.substr(copied, lines[i].begin - copied));
        copied = lines[i].next;
      }
    }
    out.append(text.substr(copied));
    return out;
  }

  const std::string encoded = encodeValue(*value);
  for (auto [from, to] : ranges) {
    for (std::size_t i = from + 1; i < to; ++i) {
      if (lines[i].kind != LineKind::Key || !equalNoCase(lines[i].name, key)) continue;
      // Replaces only the first match. It keeps the indentation and the name's spelling, but
      // rewrites whatever lay between the name and the value as a bare '='.
      std::string out(text.substr(0, lines[i].nameEnd));
      out += '=';
      out += encoded;
      out.append(text.substr(lines[i].end));
      return out;
    }
  }

  const std::string keyLine = std::string(key) + "=" + encoded;
  if (!ranges.empty()) {
    auto [from, to] = ranges.front();
    // Anchors at the last key line of the first section, or at its header when there is none, so
    // the new key lands after the existing keys and before trailing comments or blank lines.
    std::size_t after = from;
    for (std::size_t i = from + 1; i < to; ++i)
      if (lines[i].kind == LineKind::Key) after = i;
    const Line& anchor = lines[after];
    std::string out(text.substr(0, anchor.next));
    // Needed when the anchor is the last line and has no line break.
    finishLastLine(out, eol);
    out += keyLine;
    out += eol;
    out.append(text.substr(anchor.next));
    return out;
  }

  std::string out(text);
  // An empty file gets no leading break: "" becomes "[S]\nk=v\n" for section S, key k and value v.
  if (!out.empty()) finishLastLine(out, eol);
  out += "[" + std::string(section) + "]";
  out += eol;
  out += keyLine;
  out += eol;
  return out;
}

// Drops each same-named section from its header up to the next header, including the comments and
// blank lines inside it.
std::string withoutSection(std::string_view text, std::string_view section) {
  section = trim(section);
  std::vector<Line> lines = splitLines(text);
  std::string out;
  std::size_t copied = 0;
  for (auto [from, to] : sectionRanges(lines, section)) {
    out.append(text.substr(copied, lines[from].begin - copied));
    copied = to < lines.size() ? lines[to].begin : text.size();
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace ini_text

// nullopt covers both an unreadable file and a missing key; setLastError is called only in the
// first case.
std::optional<std::string> iniReadValue(const fs::path& file, std::string_view section, std::string_view key) {
  std::optional<std::string> text = readBounded(file);
  if (!text) return std::nullopt;
  return ini_text::readValue(*text, section, key);
}

std::string iniReadString(const fs::path& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
  std::optional<std::string> value = iniReadValue(file, section, key);
  return value ? *value : std::string(defaultValue);
}

// Checks every name and value before the file is touched. A nullopt value deletes the key.
bool iniWriteString(const fs::path& file, std::string_view section, std::string_view key,
                    std::optional<std::string_view> value) {
  if (!ini_text::validSectionName(section) || !ini_text::validKeyName(key) ||
      (value && !ini_text::validValue(*value))) {
    setLastError(kInvalidParameter);
    return false;
  }
  return modifyFile(file, [&](std::string_view text) { return ini_text::withValue(text, section, key, value); });
}

bool iniDeleteSection(const fs::path& file, std::string_view section) {
  if (!ini_text::validSectionName(section)) {
    setLastError(kInvalidParameter);
    return false;
  }
  return modifyFile(file, [&](std::string_view text) { return ini_text::withoutSection(text, section); });
}

// An unreadable file gives an empty list, with the last error set by readBounded.
std::vector<std::string> iniSectionNames(const fs::path& file) {
  std::optional<std::string> text = readBounded(file);
  return text ? ini_text::sectionNames(*text) : std::vector<std::string>{};
}

std::vector<std::string> iniKeyNames(const fs::path& file, std::string_view section) {
  std::optional<std::string> text = readBounded(file);
  return text ? ini_text::keyNames(*text, section) : std::vector<std::string>{};
}

}  // namespace platform
