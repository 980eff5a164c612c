/*
 * Sets up a per-test install folder, with a space in its name, holding a copy of qskas.so; each
 * signature write truncates and replaces the whole file.
 */
#include "threats_fixture.h"

#include "test_paths.h"

#include <fstream>

void ThreatsTest::SetUp() {
  install_ = machine.scratch() / "install dir";
  std::filesystem::create_directories(install_);
  std::filesystem::copy_file(productDir() / "qskas.so", install_ / "qskas.so");
}

void ThreatsTest::writeSignatureFile(const std::string& text) {
  std::ofstream out(signatureFile(), std::ios::binary | std::ios::trunc);
  out << text;
}

void ThreatsTest::writeEntries(const std::string& lines) { writeSignatureFile("; test\nORVSIG\t1\n" + lines); }
