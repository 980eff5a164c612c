// A fresh emulated machine for one test: a temporary folder (its name holds a blank) set as
// $ORVAN_ROOT for the test's duration and removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TempMachine {
 public:
  TempMachine();
  ~TempMachine();
  TempMachine(const TempMachine&) = delete;
  TempMachine& operator=(const TempMachine&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // A scratch folder inside the machine root, for the test's own files.
  std::filesystem::path scratch() const;
  // Makes the shared folders as the installer does (users, sessions, machine/objects 01777),
  // so that other users may work in this machine.
  void installSharedFolders() const;

 private:
  std::filesystem::path root_;
  std::string previousRoot_;
  bool hadPreviousRoot_ = false;
};

// Fixture giving every test its own machine.
class TempMachineTest : public ::testing::Test {
 protected:
  TempMachine machine;
};
