// The core library's signature-file reader on arbitrary bytes: a file it accepts yields only
// entries whose fields are whole, UTF-8 and free of separators; a refused file yields none.
#include "SignatureFile.h"
#include "interfaces/Utf8Text.h"
#include "interfaces/qskas.h"

#include <cstdlib>

namespace {

bool cleanField(std::string_view field) {
  return field.find_first_of(std::string_view("\t\n\0", 3)) == std::string_view::npos && utf8Valid(field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qskas::SignatureIndex index;
  const int status = index.Parse(std::vector<std::uint8_t>(data, data + size));
  if (status != QSKAS_OK) {
    if (index.Count() != 0) std::abort();
    return 0;
  }
  for (std::size_t i = 0; i < index.Count(); ++i) {
    const qskas::SignatureEntry entry = index.At(i);
    if (entry.detectionId < 0 || entry.type < 0 || !cleanField(entry.name) || !cleanField(entry.text)) std::abort();
    // A cut name never splits a character.
    for (std::size_t budget : {0u, 1u, 128u}) {
      const std::size_t n = utf8CutLength(entry.name, budget);
      if (n > budget && n != entry.name.size()) std::abort();
      if (!utf8Valid(entry.name.substr(0, n))) std::abort();
    }
  }
  return 0;
}
