/*
 * Gives the product, sandbox and source folders from environment variables when they are set and
 * not empty, else from build-time defaults.
 */
#include "test_paths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {
// The environment's value, else the build's own.
std::filesystem::path fromEnv(const char* name, const char* builtIn) {
  const char* value = std::getenv(name);
  if (value && *value) return value;
  return builtIn;
}
}  // namespace

std::filesystem::path productDir() { return fromEnv("ORVAN_PRODUCT_DIR", ORVAN_DEFAULT_PRODUCT_DIR); }
std::filesystem::path testSandbox() { return fromEnv("ORVAN_TEST_SANDBOX", ORVAN_DEFAULT_TEST_SANDBOX); }
std::filesystem::path sourceDir() { return fromEnv("ORVAN_SOURCE_DIR", ORVAN_DEFAULT_SOURCE_DIR); }
