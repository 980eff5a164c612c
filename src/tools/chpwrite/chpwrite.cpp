// Writes a product information file from its text description.
//   chpwrite DESCRIPTION.txt OUTPUT.chp
#include "ChpWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// Returns 2 for a wrong argument count, 1 for an unreadable description, a rejected description or
// a failed write, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: chpwrite DESCRIPTION.txt OUTPUT.chp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "chpwrite: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::uint8_t> image;
  std::string error;
  if (!chp::buildImage(text.str(), image, error)) {
    std::fprintf(stderr, "chpwrite: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // The output is opened only after the image was built, so a rejected description leaves any
  // existing output file untouched.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  if (!out) {
    std::fprintf(stderr, "chpwrite: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
