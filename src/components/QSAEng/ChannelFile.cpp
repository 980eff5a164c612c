#include "ChannelFile.h"

#include "interfaces/QSAEng.h"

namespace qsaeng {

namespace {

bool fits(std::string_view text, std::size_t field) {
  return !text.empty() && text.size() < field && text.find('\0') == std::string_view::npos &&
         text.find('\t') == std::string_view::npos && text.find('\r') == std::string_view::npos;
}

}  // namespace

std::vector<Channel> parseChannels(std::string_view text) {
  std::vector<Channel> channels;
  if (text.size() > IPA_MAX_FILE_SIZE) text = text.substr(0, IPA_MAX_FILE_SIZE);
  while (!text.empty() && channels.size() < IPA_MAX_CHANNELS) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, tab);
    const std::string_view address = line.substr(tab + 1);
    if (!fits(name, IPA_CHANNEL_NAME_SIZE) || !fits(address, IPA_CHANNEL_ADDRESS_SIZE)) continue;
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
