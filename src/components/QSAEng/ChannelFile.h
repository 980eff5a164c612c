// The news channels file (IPA_CHANNELS_FILE in interfaces/QSAEng.h): one channel a line,
// "name<TAB>address". Lines that are blank, start with "#", lack the tab, whose name or
// address do not fit their table fields, or whose address is not a web address are skipped;
// at most IPA_MAX_CHANNELS are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qsaeng {

struct Channel {
  std::string name;
  std::string address;
  bool operator==(const Channel&) const = default;
};

// An http or https address with a host and no blanks or control characters: the only kind
// a channel may open (a file, a program or another scheme could run what the file's writer chose).
bool isWebAddress(std::string_view address);

std::vector<Channel> parseChannels(std::string_view text);
std::string formatChannels(const std::vector<Channel>& channels);

}  // namespace qsaeng
