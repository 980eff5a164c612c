// A program of the product started by a test, with its output read through a pipe.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program with the test's environment; its standard output comes through a pipe.
  bool start(const std::filesystem::path& program, const std::vector<std::string>& args);
  // Reads one line of its standard output, waiting at most timeoutMs. False at its end.
  bool readLine(std::string& line, int timeoutMs);
  void kill(int signal);
  // Waits for the end; the exit code, 128 + signal for a signal, -1 on time-out.
  int wait(int timeoutMs);
  long pid() const { return pid_; }

 private:
  long pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

// Runs a program to its end and returns its exit code; its standard output in *output.
int runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
               std::string* output = nullptr, int timeoutMs = 20000);
