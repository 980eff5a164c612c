// Runs ipc_peer as a child process and reads its result lines.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class PeerProcess {
 public:
  explicit PeerProcess(const std::vector<std::string>& steps);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The next output line, or "<timeout>" / "<eof>".
  std::string nextLine(int timeoutMs = 10000);
  // Kills the process with SIGKILL and reaps it.
  void kill();
  // Waits for the process to end; its exit code, or -1.
  int wait();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffered_;
};
