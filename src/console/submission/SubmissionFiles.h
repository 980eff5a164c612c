// The submission's small files in the product folder: "AvSos.dat", the renamed files already
// sent (one full path a line), and "DirEnvio.tmp", an INI file whose section "Correo", key
// "e-mail" names a recipient that replaces all others.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One file or protection event offered for submission.
struct SRenombrado {
  std::string text1;
  std::string path;
  std::string secondText;
  std::uint8_t selected = 0;
  std::int32_t kind = 0;  // 1 renamed file, 2 suspicious program, 4 user's file, 8 buffer overflow
  std::uint32_t number = 0;
  std::array<std::uint8_t, 16> identifier{};
  std::string metaInfoPath;
  std::string extraText;
  std::string storedName;
};

inline constexpr std::size_t kMaxSentLine = 259;
inline constexpr std::size_t kMaxSentListFile = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxFixedRecipient = 199;

// The paths in "AvSos.dat" text: each line in pieces of at most 259 characters, one trailing
// CR or LF removed, cut at a zero byte.
std::vector<std::string> ParseSentList(std::string_view text);
// The paths of product folder + "AvSos.dat"; empty when missing or larger than the limit.
std::vector<std::string> ReadSentList(const std::string& productFolder);
// Appends the renamed files (kind 1) among the items to product folder + "AvSos.dat"
// (created when missing). Paths holding CR, LF or NUL are left out.
bool MarkSentItems(const std::string& productFolder, const std::vector<SRenombrado>& items);

// The recipient in "DirEnvio.tmp" text, or empty: a plain address (no blanks, control
// characters, quotes, angle brackets or commas) of at most 199 characters.
std::string FixedRecipientFromText(std::string_view iniText);
// The recipient named by product folder + "DirEnvio.tmp"; empty when the file is missing, is
// a link, or other users could have written it.
std::string FixedRecipient(const std::string& productFolder);
