// Where the build put the product, and the shared installed sandbox of the integration tests.
#pragma once

#include <filesystem>

// The build tree's product folder (every built library and program).
std::filesystem::path productDir();
// The sandbox made by the sandbox_setup test: <sandbox>/install, <sandbox>/root.
std::filesystem::path testSandbox();
// The source tree's root.
std::filesystem::path sourceDir();
