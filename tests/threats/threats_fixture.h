// An install folder of its own for each test: a copy of the core library and a signature file
// the test writes.
#pragma once

#include "temp_machine.h"

#include <filesystem>
#include <string>

class ThreatsTest : public TempMachineTest {
 protected:
  void SetUp() override;
  // Writes "Orv.sig" with the header and these entry lines (each ending in "\n").
  void writeEntries(const std::string& lines);
  void writeSignatureFile(const std::string& text);
  // The install folder with its trailing separator.
  std::string folder() const { return (install_ / "").string(); }
  std::filesystem::path signatureFile() const { return install_ / "Orv.sig"; }

 private:
  std::filesystem::path install_;
};
