// Runs a fuzz target without libFuzzer: every file of the corpus folders given as arguments,
// then a bounded number of deterministic mutations of them (bit flips, truncations,
// duplications, random bytes). Any crash or sanitizer report fails the test.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Supplied by whichever fuzz target this runner is linked with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as raw bytes; a file that cannot be opened yields no bytes.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void runOne(const Bytes& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

// Applies 1 to 8 edits, each one of six kinds drawn from the shared generator, to a copy of the
// seed.
Bytes mutate(const Bytes& seed, std::mt19937& rng) {
  Bytes out = seed;
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < edits; ++i) {
    switch (rng() % 6) {
      case 0:
        if (!out.empty()) out[rng() % out.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        // Truncates to a shorter length: a size of 10 gives 0 to 9.
        if (!out.empty()) out.resize(rng() % out.size());
        break;
      case 2: out.insert(out.begin() + (out.empty() ? 0 : rng() % out.size()), static_cast<std::uint8_t>(rng())); break;
      case 3:
        // Appends a copy of up to 64 bytes from a random position, skipped once the buffer reaches
        // 1 MiB to bound growth; from 8 in a 10-byte buffer, at most 2 bytes are copied.
        if (!out.empty() && out.size() < 1 << 20) {
          std::size_t from = rng() % out.size();
          std::size_t len = std::min<std::size_t>(rng() % 64 + 1, out.size() - from);
          out.insert(out.end(), out.begin() + from, out.begin() + from + len);
        }
        break;
      case 4:
        if (!out.empty()) out[rng() % out.size()] = static_cast<std::uint8_t>(rng());
        break;
      default:
        // Reached for the sixth kind: appends 16 random bytes.
        for (int k = 0; k < 16; ++k) out.push_back(static_cast<std::uint8_t>(rng()));
        break;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p = argv[i];
    if (std::filesystem::is_directory(p)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(p))
        if (entry.is_regular_file()) seeds.push_back(readFile(entry.path()));
    } else if (std::filesystem::is_regular_file(p)) {
      seeds.push_back(readFile(p));
    }
  }
  // The empty input is always run, and it keeps seeds non-empty so the modulo below is defined
  // even without arguments.
  seeds.push_back({});
  for (const Bytes& seed : seeds) runOne(seed);

  const char* countText = std::getenv("ORVAN_FUZZ_REPLAY_RUNS");
  // Defaults to 3000 mutations; text that strtol cannot read gives 0, so no mutations run.
  const long runs = countText ? std::strtol(countText, nullptr, 10) : 3000;
  // A fixed seed makes every run replay the same mutations.
  std::mt19937 rng(20261214);
  for (long i = 0; i < runs; ++i) runOne(mutate(seeds[rng() % seeds.size()], rng));
  std::printf("replayed %zu corpus inputs and %ld mutations\n", seeds.size(), runs);
  return 0;
}
