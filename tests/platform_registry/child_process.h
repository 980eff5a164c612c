// Helpers of the registry tests that need other processes: a forked child running a function,
// and a program run with its output captured.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Runs body in a forked child and returns its exit status (body's result), or -1 when the
// child died otherwise.
int runInChild(const std::function<int()>& body);

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs program with args (no shell), standard input from /dev/null, and collects its output
// through files in folder.
ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder);
