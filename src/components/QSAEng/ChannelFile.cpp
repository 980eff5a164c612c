/*
 * Reads and writes a news-channel list, one "name<TAB>address" line per channel. parseChannels
 * never fails as a whole: it caps the size of the text and the number of channels, and skips each
 * blank, comment, tab-less or invalid line. formatChannels writes a header starting with '#',
 * which parseChannels skips.
 */
#include "ChannelFile.h"

#include "interfaces/QSAEng.h"

namespace qsaeng {

namespace {

// The text must be shorter than field, so a field of 64 holds at most 63 characters. NUL, tab and
// CR are refused, since they would break the line format.
bool fits(std::string_view text, std::size_t field) {
  return !text.empty() && text.size() < field && text.find('\0') == std::string_view::npos &&
         text.find('\t') == std::string_view::npos && text.find('\r') == std::string_view::npos;
}

// ASCII letters only, and prefix must be lowercase, because only the text side is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  std::size_t rest = 0;
  if (startsWithNoCase(address, "http://"))
    rest = 7;
  else if (startsWithNoCase(address, "https://"))
    rest = 8;
  else
    return false;
  if (rest >= address.size() || address[rest] == '/') return false;  // a host is needed
  // Any space, control character or DEL anywhere in the address rejects it.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

std::vector<Channel> parseChannels(std::string_view text) {
  std::vector<Channel> channels;
  // Text beyond the size limit is dropped, and a line cut off there is parsed as it stands.
  if (text.size() > IPA_MAX_FILE_SIZE) text = text.substr(0, IPA_MAX_FILE_SIZE);
  while (!text.empty() && channels.size() < IPA_MAX_CHANNELS) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A final line without a newline is taken whole, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Lines ending in CRLF are read like lines ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, tab);
    // The address is everything after the first tab, so a second tab makes fits reject the line.
    const std::string_view address = line.substr(tab + 1);
    if (!fits(name, IPA_CHANNEL_NAME_SIZE) || !fits(address, IPA_CHANNEL_ADDRESS_SIZE) || !isWebAddress(address))
      continue;
    channels.push_back({std::string(name), std::string(address)});
  }
  return channels;
}

std::string formatChannels(const std::vector<Channel>& channels) {
  std::string out = "# News channels: name<TAB>address\n";
  for (const Channel& c : channels) out += c.name + "\t" + c.address + "\n";
  return out;
}

}  // namespace qsaeng
