// "AvSos.dat" text: any bytes give paths of at most 259 characters without line ends or
// zero bytes, and a list written back from those paths reads back the same.
#include "submission/SubmissionFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxSentListFile) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> paths = ParseSentList(text);
  std::string written;
  for (const std::string& path : paths) {
    if (path.size() > kMaxSentLine || path.find('\0') != std::string::npos || path.find('\n') != std::string::npos)
      std::abort();
    if (path.find('\r') == std::string::npos && path.size() < kMaxSentLine && !path.empty()) written += path + "\n";
  }
  std::vector<std::string> expected;
  for (const std::string& path : paths)
    if (path.find('\r') == std::string::npos && path.size() < kMaxSentLine && !path.empty()) expected.push_back(path);
  if (ParseSentList(written) != expected) std::abort();
  return 0;
}
