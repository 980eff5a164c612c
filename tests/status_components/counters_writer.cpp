// Test helper: increments one counter of "ORVCNTRS.DLL" again and again and prints the
// number of increments acknowledged so far after each one, until killed or `count` is reached.
//   counters_writer <product folder> <count, 0 = forever>
#include "CountersBinding.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  CountersBinding counters;
  if (!counters.load(argv[1]) || counters.initialize() != ORVCOUNT_OK) return 3;
  const unsigned long count = std::strtoul(argv[2], nullptr, 10);
  for (unsigned long done = 1; count == 0 || done <= count; ++done) {
    if (counters.incr(kRowResidentFiles, kColVirusBlocked, 1) != ORVCOUNT_OK) return 4;
    std::printf("%lu\n", done);
    std::fflush(stdout);
  }
  counters.finalize();
  return 0;
}
