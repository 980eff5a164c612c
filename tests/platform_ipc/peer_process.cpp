/*
 * Starts the ipc_peer helper with the given steps as its arguments and its standard output sent
 * into a pipe, then reads that output one line at a time. The constructor spawns the child,
 * nextLine buffers reads until a newline, the deadline or end of stream, and kill and wait reap
 * the child. The destructor kills any child still running before it closes the read end.
 */
#include "peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

extern char** environ;

PeerProcess::PeerProcess(const std::vector<std::string>& steps) {
  const std::string program = IPC_PEER_PATH;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& step : steps) argv.push_back(const_cast<char*>(step.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The dup2 in the child clears close-on-exec on descriptor 1 only, so the child writes into the
  // pipe while both original pipe descriptors close at exec.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  // The parent's write end is already closed, so once the child exits, read returns 0 and nextLine
  // reports "<eof>".
  out_ = pipeFds[0];
  if (rc != 0) throw std::runtime_error("cannot start " + program);
}

PeerProcess::~PeerProcess() {
  kill();
  if (out_ >= 0) ::close(out_);
}

std::string PeerProcess::nextLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // A line already buffered is returned before any poll, so several lines arriving in one read
    // come out one per call without waiting.
    if (const auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return "<timeout>";
    pollfd p{out_, POLLIN, 0};
    // A poll that times out or fails loops back to recompute the time left, which ends in
    // "<timeout>" once the deadline has passed.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[256];
    const ssize_t got = ::read(out_, chunk, sizeof chunk);
    if (got <= 0) return "<eof>";
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

void PeerProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  wait();
}

int PeerProcess::wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  // Clearing pid_ makes later kill or wait calls, including the destructor's, return at once.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
