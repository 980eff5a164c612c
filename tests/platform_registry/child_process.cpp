/*
 * Implements the registry tests' process helpers on fork and waitpid. runInChild runs a function
 * in the child and hands its return value back as the exit status. runProgram execs a program with
 * its standard streams redirected to files in a folder, then reads those files back once the
 * program ends.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

int runInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    int code = 100;
    try {
      code = body();
    } catch (...) {
      // An exception escaping body becomes status 101, so it never unwinds into the child's copy
      // of the test runner.
      code = 101;
    }
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // Only a normal exit yields a status; a child killed by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder) {
  const std::filesystem::path outFile = folder / "program stdout";
  const std::filesystem::path errFile = folder / "program stderr";
  ProgramResult result;
  const pid_t pid = ::fork();
  if (pid < 0) return result;
  if (pid == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit 120 means a redirection file could not be opened, and 121 means execv failed. Both
    // reach the caller as exitCode.
    if (in < 0 || out < 0 || err < 0) ::_exit(120);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv;
    // argv[0] is the program path itself, followed by args and the null pointer that execv
    // requires.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(121);
  }
  int status = 0;
  // exitCode stays -1 unless the child exited normally. The output files are read either way, and
  // a file that was never created reads as an empty string.
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = slurp(outFile);
  result.err = slurp(errFile);
  return result;
}
