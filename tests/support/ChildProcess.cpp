/*
 * Starts a program with its standard output on a pipe and reads that output line by line under a
 * time limit. start sets pid_ and out_, readLine buffers partial reads in pending_, and wait reaps
 * the child and clears pid_ so later kill and wait calls do nothing. runProgram chains start,
 * readLine until it fails, and wait.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

// An unreaped child is killed and reaped here, so a failing test leaves no stray process; the read
// end is closed only after that.
ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(SIGKILL);
    wait(5000);
  }
  if (out_ >= 0) ::close(out_);
}

bool ChildProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args) {
  int fds[2];
  // fds[0] is the read end kept by this process and fds[1] the write end handed to the child as
  // its standard output.
  if (::pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  // The child closes both original descriptors after the dup2, so only its standard output holds
  // the write end.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  // argv[0] is the program path; the strings in `all` must outlive posix_spawn because argv points
  // into them.
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return false;
  }
  pid_ = pid;
  out_ = fds[0];
  return true;
}

bool ChildProcess::readLine(std::string& line, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Example: pending_ "ab\ncd" gives line "ab" and leaves "cd" for the next call.
    if (auto nl = pending_.find('\n'); nl != std::string::npos) {
      line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // The deadline is fixed once per call, so several reads share one timeoutMs.
    if (left <= 0 || out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    // poll returns 0 on time-out and -1 on error; both end the call with false.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    // A read of 0 is end of file, meaning every writer has closed the pipe.
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

void ChildProcess::kill(int signal) {
  // The pid_ > 0 check keeps ::kill away from pid 0 or -1, which would signal a process group or
  // every process.
  if (pid_ > 0) ::kill(static_cast<pid_t>(pid_), signal);
}

int ChildProcess::wait(int timeoutMs) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    // WNOHANG lets the loop check its deadline, polling every 5 ms.
    const pid_t r = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
    if (r == static_cast<pid_t>(pid_)) {
      pid_ = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // Example: a child killed by SIGKILL (9) gives 137.
      return 128 + WTERMSIG(status);
    }
    // On time-out pid_ stays set, so the destructor still kills and reaps the child.
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int runProgram(const std::filesystem::path& program, const std::vector<std::string>& args, std::string* output,
               int timeoutMs) {
  ChildProcess child;
  if (!child.start(program, args)) return -1;
  std::string line;
  std::string all;
  while (child.readLine(line, timeoutMs)) all += line + "\n";
  if (output) *output = all;
  return child.wait(timeoutMs);
}
