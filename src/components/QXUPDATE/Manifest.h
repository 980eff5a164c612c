// The update repository's manifest: what one published update holds.
//
// Text, UTF-8, lines ending in "\n", fields separated by one tab:
//   ORVUPDATE<TAB>1                       first line
//   serial<TAB>N                          grows by one with every publication
//   date<TAB>YYYY-MM-DD                   date of the signature file
//   new<TAB>N  /  total<TAB>N             identifiers added by this update / in the file
//   program<TAB>text  /  help<TAB>text    versions of the program and of the help
//   news<TAB>address                      where to read about the update (may be empty)
//   restart<TAB>0|1                       the program files need a restart
//   file<TAB>kind<TAB>name<TAB>size<TAB>sha256 (64 hex digits), one per file
// kind is "signatures", "program" or "help". Keys not listed are ignored, so later
// publications can add some. The repository holds "manifest", its detached Ed25519
// signature "manifest.sig" (128 hex digits) and the files under "files/<name>".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qxupdate {

inline constexpr std::size_t kMaxManifestSize = 64 * 1024;
inline constexpr std::size_t kMaxManifestFiles = 64;
inline constexpr std::uint64_t kMaxFileSize = 1ull << 31;
inline constexpr std::size_t kMaxVersionText = 31;  // fits the engine's 32-byte buffers
inline constexpr std::size_t kMaxAddress = 1024;

enum class FileKind { Signatures, Program, Help };

struct ManifestFile {
  FileKind kind = FileKind::Signatures;
  std::string name;
  std::uint64_t size = 0;
  std::array<std::uint8_t, 32> sha256{};
};

struct Manifest {
  std::uint64_t serial = 0;
  std::string date;  // YYYY-MM-DD
  std::uint32_t newCount = 0;
  std::uint32_t totalCount = 0;
  std::string programVersion;
  std::string helpVersion;
  std::string news;
  bool restart = false;
  std::vector<ManifestFile> files;
};

// The reason parseManifest gives for a file that is not one of the product's.
inline constexpr const char* kNotAProductFile = "not a product file";

// Reads a manifest; nullopt with the reason in `why` on anything malformed: a bad first
// line, a line without its fields, a number out of range, a date that is not a date, a
// duplicate file, a file name that is not one of the product's files, too many files,
// more than kMaxManifestSize bytes.
std::optional<Manifest> parseManifest(std::string_view text, std::string* why = nullptr);
// The text of a manifest, as parseManifest reads it back.
std::string writeManifest(const Manifest& manifest);

const char* kindName(FileKind kind);

}  // namespace qxupdate
