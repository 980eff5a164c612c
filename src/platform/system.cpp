/*
 * Answers questions about the operating system and files from the emulated registry key, falling
 * back to built-in defaults or host facts when a value is absent. The registry helpers return
 * nullopt for a closed key or a missing value, so each public function can keep its default
 * through value_or. File versions come from scanning a file's bytes for a stamp block: a marker,
 * four little-endian 16-bit parts and a check word. Errors are reported through setLastError
 * alongside an empty optional.
 */
#include "platform/system.h"

#include "platform/error.h"
#include "platform/library.h"
#include "platform/registry.h"
#include "platform/versionstamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Opens the emulation key for reading; false when it does not exist.
bool openEmulationKey(RegKey& key) {
  return RegKey::open(RegRoot::LocalMachine, kEmulationKey, RegAccess::Read, key) == kSuccess;
}

// Returns nullopt both when the key is not open and when the value is absent or cannot be read as
// a DWORD.
std::optional<std::uint32_t> emulatedDword(const RegKey& key, const char* name) {
  std::uint32_t value = 0;
  if (key.isOpen() && key.readDword(name, value) == kSuccess) return value;
  return std::nullopt;
}

std::optional<std::string> emulatedString(const RegKey& key, const char* name) {
  std::string value;
  if (key.isOpen() && key.readString(name, value) == kSuccess) return value;
  return std::nullopt;
}

// Only ASCII A–Z are folded; any other byte must match exactly.
bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The stamp's marker, kept out of this object file's bytes (scrambled, and unscrambled through
// a volatile key the compiler cannot fold) so that a binary carrying this scanner does not
// appear stamped.
std::array<char, kVersionStampMarkerSize> stampMarker() {
  static constexpr unsigned char kScrambled[kVersionStampMarkerSize] = {'O' ^ 0x5A, 'R' ^ 0x5A, 'V' ^ 0x5A, 'F' ^ 0x5A,
                                                                        'V' ^ 0x5A, 'E' ^ 0x5A, 'R' ^ 0x5A, '1' ^ 0x5A};
  volatile unsigned char key = 0x5A;
  std::array<char, kVersionStampMarkerSize> marker{};
  for (std::size_t i = 0; i < marker.size(); ++i) marker[i] = static_cast<char>(kScrambled[i] ^ key);
  return marker;
}

// Little-endian: the bytes 0x34, 0x12 give 0x1234.
std::uint16_t le16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}

// A stamp block at p (kVersionStampSize bytes) whose check word matches.
std::optional<FileVersion> decodeStamp(const char* p) {
  FileVersion v;
  v.major = le16(p + 8);
  v.minor = le16(p + 10);
  v.build = le16(p + 12);
  v.revision = le16(p + 14);
  // A check word that does not match means the marker bytes only matched by chance, so the scan
  // goes on.
  if (le16(p + 16) != versionStampCheck(v.major, v.minor, v.build, v.revision)) return std::nullopt;
  return v;
}

std::optional<FileVersion> scanForStamp(const fs::path& file) {
  // O_NONBLOCK keeps the open from hanging on a FIFO; fstat then refuses anything that is not a
  // regular file.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    setLastError(errno == ENOENT ? kFileNotFound : kAccessDenied);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    setLastError(kAccessDenied);
    return std::nullopt;
  }
  const auto marker = stampMarker();
  constexpr std::size_t kChunk = 1 << 20;
  // The extra room holds the bytes carried over from the previous chunk in front of the next read.
  std::vector<char> buffer(kChunk + kVersionStampSize);
  std::size_t kept = 0;  // bytes carried over from the previous chunk
  std::size_t scanned = 0;
  std::optional<FileVersion> found;
  while (!found && scanned < kVersionStampScanLimit) {
    std::size_t want = std::min(kChunk, kVersionStampScanLimit - scanned);
    ssize_t n = ::read(fd, buffer.data() + kept, want);
    // An interrupted read is retried without advancing scanned.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    scanned += static_cast<std::size_t>(n);
    const std::size_t size = kept + static_cast<std::size_t>(n);
    const char* begin = buffer.data();
    const char* end = begin + size;
    // A candidate is only considered when a whole stamp block fits before the end of the buffered
    // data.
    for (const char* p = begin; !found && end - p >= static_cast<std::ptrdiff_t>(kVersionStampSize);) {
      p = static_cast<const char*>(std::memchr(p, marker[0], static_cast<std::size_t>(end - p)));
      if (!p || end - p < static_cast<std::ptrdiff_t>(kVersionStampSize)) break;
      if (std::memcmp(p, marker.data(), marker.size()) == 0) found = decodeStamp(p);
      ++p;
    }
    // The last kVersionStampSize-1 bytes are moved to the front, so a stamp split across two reads
    // is seen whole after the next read. A full block ending exactly at the end was already
    // checked this round.
    kept = std::min(size, kVersionStampSize - 1);
    std::memmove(buffer.data(), end - kept, kept);
  }
  ::close(fd);
  if (!found) setLastError(kInvalidData);
  return found;
}

fs::path locateFile(const std::string& pathOrProductName) {
  // A path that exists is used as given. Otherwise findProductFile searches its folder for the
  // file name.
  if (pathOrProductName.find('/') != std::string::npos) {
    fs::path given(pathOrProductName);
    std::error_code ec;
    if (fs::exists(given, ec)) return given;
    return findProductFile(given.parent_path(), given.filename().string());
  }
  // A bare name is tried in the program's folder first, and only then among the modules already
  // loaded.
  if (fs::path file = findProductFile(programPath().parent_path(), pathOrProductName); !file.empty()) return file;
  if (ModuleHandle loaded = moduleLoaded(pathOrProductName)) return modulePath(loaded);
  return {};
}

}  // namespace

std::string FileVersion::text() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) + "." +
         std::to_string(revision);
}

// "6.0" gives 6.0.0.0. "1..2", a trailing ".", an empty string, a fifth part or any part above
// 65535 all give nullopt, because from_chars then consumes nothing or the count check fires.
std::optional<FileVersion> parseFileVersion(const std::string& text) {
  std::array<std::uint16_t, 4> parts{};
  std::size_t count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (true) {
    if (count == parts.size()) return std::nullopt;
    unsigned value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || next == p || value > 0xFFFF) return std::nullopt;
    parts[count++] = static_cast<std::uint16_t>(value);
    p = next;
    if (p == end) break;
    if (*p != '.') return std::nullopt;
    ++p;
  }
  return FileVersion{parts[0], parts[1], parts[2], parts[3]};
}

OsVersion osVersion() {
  OsVersion v;
  RegKey key;
  // Without the key, every field keeps the struct's defaults.
  if (!openEmulationKey(key)) return v;
  v.platformId = emulatedDword(key, "PlatformId").value_or(v.platformId);
  v.major = emulatedDword(key, "MajorVersion").value_or(v.major);
  v.minor = emulatedDword(key, "MinorVersion").value_or(v.minor);
  v.build = emulatedDword(key, "BuildNumber").value_or(v.build);
  v.servicePack = emulatedString(key, "CSDVersion").value_or(v.servicePack);
  return v;
}

std::uint64_t physicalMemoryBytes() {
  RegKey key;
  if (openEmulationKey(key)) {
    // The value is in megabytes; shifting by 20 gives bytes, so 512 becomes 536870912.
    if (auto mb = emulatedDword(key, "PhysicalMemoryMB")) return std::uint64_t{*mb} << 20;
  }
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  // If sysconf fails or reports nothing, the result is 0 rather than a bogus product.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::uint32_t> displayColourCount() {
  RegKey key;
  if (!openEmulationKey(key)) return std::nullopt;
  std::optional<std::uint32_t> colours = emulatedDword(key, "DisplayColours");
  // A stored 0 is treated like an absent value, which means a true-colour display.
  if (!colours || *colours == 0) return std::nullopt;
  return colours;
}

std::string computerName() {
  RegKey key;
  if (openEmulationKey(key)) {
    if (auto name = emulatedString(key, "ComputerName"); name && !name->empty()) return *name;
  }
  char host[256] = {};
  // Passing one byte less than the buffer size keeps the zeroed final byte as a terminator even if
  // the name fills the buffer.
  if (::gethostname(host, sizeof host - 1) != 0 || !host[0]) return "LOCALHOST";
  std::string name(host);
  // Only the part before the first dot is kept: "build01.local" becomes "build01".
  return name.substr(0, name.find('.'));
}

std::optional<std::uint16_t> fileLanguage(const std::string& pathOrProductName) {
  // When there is no '/', rfind gives npos and npos + 1 wraps to 0, so the whole name is used.
  const std::string base = pathOrProductName.substr(pathOrProductName.rfind('/') + 1);
  if (!equalNoCase(base, "user32.dll") && !equalNoCase(base, "user.exe")) return std::nullopt;
  RegKey key;
  if (!openEmulationKey(key)) return std::nullopt;
  const std::optional<std::uint32_t> id = emulatedDword(key, "SystemLanguage");
  // 0 and values wider than 16 bits mean the emulated value does not give a language.
  if (!id || *id == 0 || *id > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(*id);
}

std::optional<FileVersion> fileVersion(const std::string& pathOrProductName) {
  // An embedded NUL would cut the name short once it reaches the C file calls, so it is refused.
  if (pathOrProductName.empty() || pathOrProductName.find('\0') != std::string::npos) {
    setLastError(kInvalidParameter);
    return std::nullopt;
  }
  const std::string base = pathOrProductName.substr(pathOrProductName.rfind('/') + 1);
  // This library never touches the disk. Emulated text that does not parse fails with
  // kInvalidData.
  if (equalNoCase(base, "comctl32.dll")) {
    RegKey key;
    std::string text = kDefaultComCtl32Version;
    if (openEmulationKey(key)) text = emulatedString(key, "ComCtl32Version").value_or(text);
    std::optional<FileVersion> v = parseFileVersion(text);
    if (!v) setLastError(kInvalidData);
    return v;
  }
  const fs::path file = locateFile(pathOrProductName);
  if (file.empty()) {
    setLastError(kFileNotFound);
    return std::nullopt;
  }
  // scanForStamp sets lastError itself on each failure path.
  return scanForStamp(file);
}

}  // namespace platform
