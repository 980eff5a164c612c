// The user's mail account as the mail programs left it: the default sender address and the
// outgoing (SMTP) servers, read from the registry keys of those programs and from their
// profile files (prefs.js). Only reads; never changes a mail program's settings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Registry values longer than this (terminating zero included) are skipped.
inline constexpr std::size_t kMailValueLimit = 260;
// Profile files are read in pieces of at most this many characters per line.
inline constexpr std::size_t kPrefsLineLimit = 255;
// Profile files larger than this are not read.
inline constexpr std::size_t kPrefsFileLimit = 4 * 1024 * 1024;

// True and the first address found, or false with out unchanged.
bool FindDefaultMailAddress(std::string& out);
// Appends the servers found, in the order of the sources, duplicates and empty texts
// included; returns how many were appended.
int FindSmtpServers(std::vector<std::string>& out);

// The values of a profile file's text: for each line (pieces of at most kPrefsLineLimit
// characters) containing key and, when given, secondKey (case-insensitive), the text between
// its third and fourth double quotes. Lines with fewer than four quotes are skipped.
void ReadPrefsValues(std::string_view text, std::string_view key, std::string_view secondKey,
                     std::vector<std::string>& out);

// A mail server as "host" or "host:port": a DNS host name, an IPv4 address or an IPv6
// address in brackets, and a port 1..65535 (default 25). Anything else, including control
// characters, blanks or an empty text, is refused.
struct MailServer {
  std::string host;
  unsigned port = 25;
};
std::optional<MailServer> ParseMailServer(std::string_view text);
