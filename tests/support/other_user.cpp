/*
 * Runs code or a program under another user id, either by forking and dropping ids in the child or
 * by running setpriv through the shell. Both give back the child's exit code, and -1 when it did
 * not exit normally.
 */
#include "other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

bool canActAsOtherUsers() { return ::geteuid() == 0; }

int runAsUser(unsigned uid, const std::function<int()>& body) {
  // Flushing before fork keeps buffered output from being written by both processes.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Groups are set before the user id, since after setresuid the process may no longer change
    // them; 125 marks a failed switch.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
      ::_exit(125);
    const int code = body();
    // _exit skips the parent's atexit handlers and static destructors in the child, so the child's
    // output is flushed by hand.
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runProgramAsUser(unsigned uid, const std::vector<std::string>& command, std::string* output) {
  std::string line =
      "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(uid) + " --clear-groups --";
  for (const std::string& part : command) {
    std::string quoted = "'";
    // Each part is single-quoted for the shell; a quote becomes '\'' so that it's becomes
    // 'it'\''s'.
    for (char c : part) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += " " + quoted + "'";
  }
  // Standard error is merged into the captured output.
  line += " 2>&1";
  std::FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
