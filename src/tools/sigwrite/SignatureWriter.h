// Writes signature files ("Orv.sig") of invented threats: the sample the product ships and the
// large files the tests and benchmarks make. The same count and seed give the same file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sigwrite {

struct Options {
  std::uint32_t count = 3000;
  std::uint32_t seed = 2006;
  // Every Nth entry repeats an earlier name in other letter case (0: never), as real lists do
  // when one threat is known under two detections.
  std::uint32_t repeatEvery = 400;
};

// The whole file text.
std::string SignatureText(const Options& options);
// Writes it; false when the file cannot be written.
bool WriteSignatureFile(const std::filesystem::path& file, const Options& options);

}  // namespace sigwrite
