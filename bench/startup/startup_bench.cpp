// The console's start to its first shown status page, against an empty Qt window.
//
// Each iteration launches both programs offscreen as child processes: the console (AVBase,
// installed in a sandbox of the benchmark's own, with ORVAN_QUIT_AFTER_FIRST_SHOW) and the
// empty window program. Both end right after their window's first show. Wall time runs from
// the launch to the end of the child; peak memory is the child's ru_maxrss.
// Counters: console_ms, empty_ms, console_peak_MB, empty_peak_MB, and the ratios
// wall_x_empty (goal: at most 2.5) and memory_x_empty (goal: at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Launch {
  bool ok = false;
  double seconds = 0;
  double peakMb = 0;
};

// Runs a program to its end with extra environment variables.
Launch launch(const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> texts = {program};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // The children's own output would only clutter the benchmark's table.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

  Launch result;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakMb = double(usage.ru_maxrss) / 1024.0;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// A temporary folder removed with everything in it when the benchmark ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char pattern[] = "/tmp/orvan-startup-bench.XXXXXX";
    if (const char* made = mkdtemp(pattern)) path_ = made;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The product installed once in a sandbox whose path holds a blank.
const fs::path& sandbox() {
  static const TemporaryFolder folder;
  static const fs::path dir = [] {
    if (folder.path().empty()) return fs::path();
    const fs::path box = folder.path() / "bench sandbox";
    const Launch setup = launch(
        "/bin/bash",
        {ORVAN_BENCH_SOURCE_DIR "/scripts/sandbox", box.string(), "--build-dir", ORVAN_BENCH_BUILD_DIR, "--no-build"},
        {});
    return setup.ok ? box : fs::path();
  }();
  return dir;
}

void BM_StartToFirstShow(benchmark::State& state) {
  if (sandbox().empty()) {
    state.SkipWithError("the sandbox could not be made (build everything first)");
    return;
  }
  const std::string console = (sandbox() / "install" / "AVBase").string();
  const std::vector<std::string> consoleEnvironment = {"ORVAN_ROOT=" + (sandbox() / "root").string(),
                                                       "QT_QPA_PLATFORM=offscreen", "ORVAN_QUIT_AFTER_FIRST_SHOW=1"};
  const std::vector<std::string> emptyEnvironment = {"QT_QPA_PLATFORM=offscreen"};

  // One untimed start of each: the first start of the console prepares its user folder, and
  // both fill the file cache.
  if (!launch(console, {}, consoleEnvironment).ok || !launch(ORVAN_EMPTY_WINDOW, {}, emptyEnvironment).ok) {
    state.SkipWithError("a program did not end cleanly after its first show");
    return;
  }

  double consoleSeconds = 0, emptySeconds = 0, consolePeak = 0, emptyPeak = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    const Launch empty = launch(ORVAN_EMPTY_WINDOW, {}, emptyEnvironment);
    const Launch product = launch(console, {}, consoleEnvironment);
    if (!empty.ok || !product.ok) {
      state.SkipWithError("a program did not end cleanly after its first show");
      return;
    }
    state.SetIterationTime(product.seconds);
    consoleSeconds += product.seconds;
    emptySeconds += empty.seconds;
    consolePeak = std::max(consolePeak, product.peakMb);
    emptyPeak = std::max(emptyPeak, empty.peakMb);
    ++runs;
  }
  if (runs == 0) return;
  state.counters["console_ms"] = 1000.0 * consoleSeconds / double(runs);
  state.counters["empty_ms"] = 1000.0 * emptySeconds / double(runs);
  state.counters["console_peak_MB"] = consolePeak;
  state.counters["empty_peak_MB"] = emptyPeak;
  state.counters["wall_x_empty"] = consoleSeconds / emptySeconds;
  state.counters["memory_x_empty"] = consolePeak / emptyPeak;
}
BENCHMARK(BM_StartToFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
