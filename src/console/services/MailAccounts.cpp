/*
 * Collects mail settings from registry keys of mail programs and from the prefs.js profile files
 * of Mozilla and Netscape. Registry helpers walk the subkeys one or two levels under a base and
 * read one or two candidate values from each. Profile helpers walk sorted subfolders and scan each
 * prefs.js with ReadPrefsValues. All of them append to a shared list; FindDefaultMailAddress stops
 * at the first source that yields, while FindSmtpServers reads every source.
 */
#include "services/MailAccounts.h"

#include "platform/registry.h"
#include "services/ProductEnvironment.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

using platform::RegAccess;
using platform::RegKey;
using platform::RegRoot;
namespace fs = std::filesystem;

using TextList = std::vector<std::string>;

const char* const kInternetAccounts = "Software\\Microsoft\\Internet Account Manager\\Accounts";
const char* const kOfficeAccounts[] = {
    "Software\\Microsoft\\Office\\8.0\\Outlook\\Internet Account Manager\\Accounts",
    "Software\\Microsoft\\Office\\8.0\\Outlook\\OMI Account Manager\\Accounts",
    "Software\\Microsoft\\Office\\Outlook\\OMI Account Manager\\Accounts",
    "Software\\Microsoft\\Office\\Outlook\\Internet Account Manager\\Accounts",
};

// An empty sub adds no separator, so joinKey(base, {}) is base itself.
std::string joinKey(std::string base, std::string_view sub) {
  if (!sub.empty()) base.append("\\").append(sub);
  return base;
}

// A value of any type taken as text up to its first zero byte; values that do not fit the
// buffer are skipped.
bool readText(const RegKey& key, std::string_view name, std::string& out) {
  // An empty name fails here, which is how callers that pass {} as the second name skip the
  // fallback read.
  if (name.empty()) return false;
  platform::RegValue value;
  if (key.readValue(name, value) != platform::kSuccess || value.data.size() > kMailValueLimit) return false;
  // A value with no zero byte is taken whole.
  const auto end = std::find(value.data.begin(), value.data.end(), std::uint8_t{0});
  out.assign(value.data.begin(), end);
  return true;
}

void readFromKey(RegRoot root, const std::string& path, std::string_view name, std::string_view second, TextList& out) {
  RegKey key;
  if (path.size() >= kMaxPath || RegKey::open(root, path, RegAccess::Read, key) != platform::kSuccess) return;
  std::string text;
  // The second name is read only when the first fails, so each key adds at most one text.
  if (readText(key, name, text) || readText(key, second, text)) out.push_back(text);
}

std::vector<std::string> subKeysOf(RegRoot root, const std::string& path) {
  RegKey key;
  std::vector<std::string> names;
  if (RegKey::open(root, path, RegAccess::Read, key) == platform::kSuccess) key.subKeys(names);
  return names;
}

void registryOneLevel(RegRoot root, const std::string& base, std::string_view sub, std::string_view name,
                      std::string_view second, TextList& out) {
  // For base B with subkeys A and C this reads B\A\sub and then B\C\sub, in the order the registry
  // lists them.
  for (const std::string& s : subKeysOf(root, base))
    readFromKey(root, joinKey(joinKey(base, s), sub), name, second, out);
}

// Reads base\s1\sub1\s2\sub2 for every s1, and for every s2 under base\s1\sub1, with one value
// name and no fallback.
void registryTwoLevels(RegRoot root, const std::string& base, std::string_view sub1, std::string_view sub2,
                       std::string_view name, TextList& out) {
  for (const std::string& s1 : subKeysOf(root, base)) {
    const std::string level1 = joinKey(joinKey(base, s1), sub1);
    for (const std::string& s2 : subKeysOf(root, level1))
      readFromKey(root, joinKey(joinKey(level1, s2), sub2), name, {}, out);
  }
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

void readPrefsFile(const fs::path& file, std::string_view key, std::string_view second, TextList& out) {
  std::error_code ec;
  // Missing files, files over kPrefsFileLimit and short reads add nothing; the whole file is read
  // at once before scanning.
  if (!fs::is_regular_file(file, ec)) return;
  const auto size = fs::file_size(file, ec);
  if (ec || size > kPrefsFileLimit) return;
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return;
  ReadPrefsValues(text, key, second, out);
}

std::vector<fs::path> subFolders(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) found.push_back(it->path());
  // Sorting makes the profile order, and so which value comes first, independent of directory
  // enumeration order.
  std::sort(found.begin(), found.end());
  return found;
}

void profileFiles(const fs::path& folder, std::string_view key, std::string_view second, TextList& out) {
  for (const fs::path& s : subFolders(folder)) readPrefsFile(s / "prefs.js", key, second, out);
}

// Looks two folder levels below folder, as mozillaProfiles needs; profileFiles looks one level
// down, for Netscape.
void nestedProfileFiles(const fs::path& folder, std::string_view key, std::string_view second, TextList& out) {
  for (const fs::path& s1 : subFolders(folder))
    for (const fs::path& s2 : subFolders(s1)) readPrefsFile(s2 / "prefs.js", key, second, out);
}

std::string readCurrentUserText(const char* path, const char* name) {
  RegKey key;
  std::string text;
  // Texts of kMaxPath characters or more count as absent, so the folders built from them never
  // start from an overlong value.
  if (RegKey::open(RegRoot::CurrentUser, path, RegAccess::Read, key) == platform::kSuccess &&
      key.readString(name, text, kMailValueLimit) == platform::kSuccess && text.size() < kMaxPath)
    return text;
  return {};
}

std::string mozillaFolder() {
  const std::string appData =
      readCurrentUserText("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "AppData");
  if (appData.empty()) return {};
  return (fs::path(appData) / "Mozilla" / "Users50").string();
}

std::string netscapeFolder() {
  std::string install = readCurrentUserText("Software\\Netscape\\Netscape Navigator\\Main", "Install Directory");
  auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  // Worked case: "C:\Apps\Netscape\Program\" loses its trailing separator, is cut just after the
  // last remaining one to "C:\Apps\Netscape\", and becomes "C:\Apps\Netscape\Users\". A value with
  // no separator gives empty, and the separator found is reused in the result.
  if (!install.empty() && isSeparator(install.back())) install.pop_back();
  const auto last = std::find_if(install.rbegin(), install.rend(), isSeparator);
  if (last == install.rend()) return {};
  const char separator = *last;
  install.erase(static_cast<std::size_t>(install.rend() - last));
  return install + "Users" + separator;
}

void mozillaProfiles(std::string_view key, std::string_view second, TextList& out) {
  const std::string folder = mozillaFolder();
  if (!folder.empty()) nestedProfileFiles(folder, key, second, out);
}

void netscapeProfiles(std::string_view key, TextList& out) {
  const std::string folder = netscapeFolder();
  if (!folder.empty()) profileFiles(folder, key, {}, out);
}

}  // namespace

void ReadPrefsValues(std::string_view text, std::string_view key, std::string_view secondKey, TextList& out) {
  const std::string key1 = upper(key), key2 = upper(secondKey);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // One line, or its next piece when it is longer than the limit.
    const std::size_t newline = text.find('\n', pos);
    const std::size_t lineEnd = newline == std::string_view::npos ? text.size() : newline + 1;
    // A 600-character line plus its newline is scanned as pieces 255, 255 and 91 long, so a key
    // split across pieces is not matched.
    const std::size_t end = std::min(lineEnd, pos + kPrefsLineLimit);
    const std::string_view line = text.substr(pos, end - pos);
    pos = end;
    const std::string upperLine = upper(line);
    // Matching uses the uppercased piece, but the value is cut from the original line, so its case
    // is kept.
    if (upperLine.find(key1) == std::string::npos) continue;
    if (!key2.empty() && upperLine.find(key2) == std::string::npos) continue;
    std::size_t quotes[4];
    std::size_t found = 0;
    for (std::size_t i = 0; i < line.size() && found < 4; ++i)
      if (line[i] == '"') quotes[found++] = i;
    if (found < 4) continue;
    out.emplace_back(line.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1));
  }
}

bool FindDefaultMailAddress(std::string& out) {
  TextList found;
  // Each later source is tried only while nothing has been found, so the first value of the first
  // source that yields wins.
  registryOneLevel(RegRoot::CurrentUser, kInternetAccounts, {}, "SMTP Email Address", {}, found);
  if (found.empty()) registryOneLevel(RegRoot::CurrentUser, kInternetAccounts, {}, "NNTP Email Address", {}, found);
  if (found.empty()) mozillaProfiles("mail.identity", "useremail", found);
  if (found.empty()) netscapeProfiles("mail.identity.useremail", found);
  // The empty check sits inside the loop, so the remaining Office keys are skipped once one of
  // them yields.
  for (const char* key : kOfficeAccounts)
    if (found.empty()) registryOneLevel(RegRoot::CurrentUser, key, {}, "SMTP Email Address", {}, found);
  if (found.empty()) return false;
  out = found.front();
  return true;
}

int FindSmtpServers(TextList& out) {
  TextList found;
  registryTwoLevels(RegRoot::LocalMachine, "Software\\EarthLink Network", "Dialer\\Profiles", "Mail", "OutServer",
                    found);
  registryOneLevel(RegRoot::CurrentUser,
                   "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles\\"
                   "Windows Messaging Settings",
                   {}, "001e6611", {}, found);
  registryTwoLevels(RegRoot::CurrentUser, "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles", {}, {},
                    "001e6611", found);
  registryOneLevel(RegRoot::CurrentUser, kInternetAccounts, {}, "SMTP Server", {}, found);
  for (const char* base : {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles",
                           "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles"})
    registryOneLevel(RegRoot::CurrentUser, base, "13dbb0c8aa05101a9bb000aa002fc45a", "001e6602", "001e6608", found);
  for (const char* key : kOfficeAccounts) registryOneLevel(RegRoot::CurrentUser, key, {}, "SMTP Server", {}, found);
  mozillaProfiles("mail.smtpserver", "hostname", found);
  netscapeProfiles("network.hosts.smtp_server", found);
  // Results collect in a local list and are appended at the end, so the return counts only this
  // call's additions and not what out already held.
  out.insert(out.end(), found.begin(), found.end());
  return static_cast<int>(found.size());
}

namespace {

bool isDnsName(std::string_view host) {
  // Each dot-separated label must be 1..63 letters, digits, '-' or '_' and must not start or end
  // with '-'. A trailing dot leaves an empty label and fails; dotted IPv4 addresses pass as
  // all-digit labels.
  if (host.empty() || host.size() > 253) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = host.find('.', start);
    const std::string_view label = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

bool isIpv6Literal(std::string_view text) {
  // Looks only at the length, the character set and the presence of a colon, e.g. "::1" or
  // "fe80::1".
  if (text.size() < 2 || text.size() > 45) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }) &&
         text.find(':') != std::string_view::npos;
}

}  // namespace

std::optional<MailServer> ParseMailServer(std::string_view text) {
  MailServer server;
  std::string_view host = text;
  std::string_view port;
  // "[::1]:587" gives host "[::1]" with its brackets kept and port 587; any text after ']' must be
  // empty or start with ':'.
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    if (!isIpv6Literal(host)) return std::nullopt;
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
    server.host = "[" + std::string(host) + "]";
  } else {
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
      host = text.substr(0, colon);
      port = text.substr(colon + 1);
      // "mail.example:" is refused here because nothing follows the colon.
      if (port.empty()) return std::nullopt;
    }
    if (!isDnsName(host)) return std::nullopt;
    server.host = std::string(host);
  }
  // The ends_with test catches "[::1]:", whose empty port would otherwise go unnoticed.
  if (!port.empty() || text.ends_with(':')) {
    // Five digits at most keeps the value small before the range check: "99999" is read and then
    // refused, and so is "0".
    if (port.empty() || port.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    server.port = value;
  }
  return server;
}
