#include "PublishedState.h"

#include "platform/machine.h"
#include "platform/process.h"

#include <fstream>
#include <system_error>

namespace healthchk {

std::filesystem::path publishedStatePath() {
  return platform::sessionFolder() / kAovxdStateFileName;
}

bool readPublishedState(AovxdState& out) { return readPublishedState(publishedStatePath(), out); }

bool readPublishedState(const std::filesystem::path& file, AovxdState& out) {
  out = AovxdState{};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // One byte more than the record tells a longer file apart.
  std::uint8_t bytes[kAovxdStateSize + 1];
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  AovxdState state;
  if (!aovxdDecodeState(bytes, static_cast<std::size_t>(in.gcount()), state)) return false;
  if (!platform::processAlive(state.processId)) return false;
  out = state;
  return true;
}

}  // namespace healthchk
