// The news channels file reader on arbitrary text: bounded, and what it reads formats back
// to the same channels.
#include "ChannelFile.h"
#include "interfaces/QSAEng.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto channels = qsaeng::parseChannels({reinterpret_cast<const char*>(data), size});
  if (channels.size() > IPA_MAX_CHANNELS) std::abort();
  if (qsaeng::parseChannels(qsaeng::formatChannels(channels)) != channels) std::abort();
  return 0;
}
