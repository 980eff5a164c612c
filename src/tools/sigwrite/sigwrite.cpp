// Writes a signature file of invented threats.
//   sigwrite FILE [COUNT] [SEED]
#include "SignatureWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  // Takes one to three arguments after the program name. A bad argument count and a bad number
  // both exit with 2; a failed write exits with 1.
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: sigwrite FILE [COUNT] [SEED]\n");
    return 2;
  }
  sigwrite::Options options;
  try {
    // std::stoul throws on text with no leading digits, which the catch below reports; a numeric
    // prefix such as "12x" is read as 12.
    if (argc > 2) options.count = static_cast<std::uint32_t>(std::stoul(argv[2]));
    if (argc > 3) options.seed = static_cast<std::uint32_t>(std::stoul(argv[3]));
  } catch (const std::exception&) {
    std::fprintf(stderr, "sigwrite: COUNT and SEED are numbers\n");
    return 2;
  }
  if (!sigwrite::WriteSignatureFile(argv[1], options)) {
    std::fprintf(stderr, "sigwrite: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
