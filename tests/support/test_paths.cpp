#include "test_paths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
std::filesystem::path fromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) throw std::runtime_error(std::string(name) + " is not set; run through ctest");
  return value;
}
}  // namespace

std::filesystem::path productDir() { return fromEnv("ORVAN_PRODUCT_DIR"); }
std::filesystem::path testSandbox() { return fromEnv("ORVAN_TEST_SANDBOX"); }
std::filesystem::path sourceDir() { return fromEnv("ORVAN_SOURCE_DIR"); }
