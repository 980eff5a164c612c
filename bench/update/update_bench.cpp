// Update of a 50 MB signature file from a loopback HTTP server through the engine (download,
// size and SHA-256 check, flushed staging, journalled install) against `curl -o` of the same
// bytes from the same server. Counter ratio_vs_curl = engine time / curl time (goal <= 1.3).
// cpu_ratio_vs_curl compares the processor time both spend (the engine's threads against the
// curl process), which a busy machine disturbs much less than the wall times.
#include "interfaces/QXUPDATE.h"
#include "platform/library.h"
#include "platform/registry.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The process's environment, handed unchanged to each child, so children also see the ORVAN_ROOT
// that Setup sets.
extern char** environ;

namespace {

// 50u << 20 is 52,428,800 bytes; the check on curl's download compares against this exact size.
constexpr std::size_t kFileSize = 50u << 20;

// Takes argv by value so that the char pointers from data() stay valid until posix_spawnp has
// copied them; the program is looked up on PATH, and when outFd is given the child's standard
// output is duplicated from it.
pid_t spawn(std::vector<std::string> argv, int outFd = -1) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  pid_t pid = -1;
  posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Discards the child's output and blocks until it ends; returns its exit code, or -1 when it did
// not exit normally, for example when killed by a signal.
int run(std::vector<std::string> argv) {
  const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = spawn(std::move(argv), devnull);
  ::close(devnull);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A signature file of kFileSize bytes whose entries depend on `version`.
void writeSignatures(const fs::path& file, int version) {
  // A comment line and the ORVSIG header line come first, so entries start after them.
  std::string text = "; benchmark signatures\nORVSIG\t1\n";
  text.reserve(kFileSize + 128);
  for (int id = 1; text.size() < kFileSize; ++id)
    text += std::to_string(id) + "\t1\tW32/Bench." + std::to_string(version) + "." + std::to_string(id) +
            "\tInfecta ejecutables de prueba\n";
  // The loop stops at the first entry that reaches the size. Cutting to one byte short and adding
  // a newline makes the file exactly kFileSize bytes with a final newline, even though the last
  // entry may be cut short.
  text.resize(kFileSize - 1);
  text += '\n';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Adds user and system time. With RUSAGE_SELF this covers every thread of this process; with
// RUSAGE_CHILDREN it covers only children already waited for. Microseconds are summed before
// dividing, so a total above 1e6 still converts correctly.
double cpuSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Setup {
  fs::path root, install, product, repository, key, download;
  pid_t server = -1;
  int port = 0;
  platform::ModuleHandle store = nullptr, engine = nullptr;
  void* object = nullptr;
  QXUPDATE_Run_Fn runUpdate = nullptr;

  Setup() {
    // mkdtemp replaces the XXXXXX; the blank in the pattern puts a space in every path the engine
    // and curl use.
    char pattern[] = "/tmp/orvan update bench XXXXXX";
    root = ::mkdtemp(pattern);
    ::setenv("ORVAN_ROOT", root.c_str(), 1);
    install = root / "install";
    product = root / "product";
    repository = root / "repository";
    key = root / "update.key";
    download = root / "curl download";
    fs::create_directories(install);
    fs::create_directories(product);
    const fs::path productDir = ORVAN_BENCH_PRODUCT_DIR;
    for (const char* name : {"QXUPDATE.so", "QxUpdateTransfer.so", "ZirCfg.so", "ZirCfgDefault.dat"})
      fs::copy_file(productDir / name, install / name);
    run({(productDir / "orvan-publish").string(), "keygen", key.string(), (install / "OrvUpdate.pub").string()});
    // Version 0 is installed first, so every version published later, from 1 on, differs from what
    // is installed.
    writeSignatures(install / "Orv.sig", 0);

    // The server writes its port as its first output line; it is read one byte at a time up to the
    // newline. If nothing arrives, atoi yields 0, and the benchmark treats a port of 0 as a failed
    // start.
    int pipes[2];
    if (::pipe2(pipes, O_CLOEXEC) != 0) return;
    server = spawn({"python3", std::string(ORVAN_BENCH_SOURCE_DIR) + "/tests/updates_engine/peers/update_server.py",
                    repository.string()},
                   pipes[1]);
    ::close(pipes[1]);
    std::string line;
    char c;
    while (::read(pipes[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(pipes[0]);
    port = std::atoi(line.c_str());

    platform::RegKey reg;
    platform::RegKey::create(platform::RegRoot::LocalMachine, "SOFTWARE\\Orvan Software\\Orvan Antivirus Base", reg);
    reg.writeString("UpdateServer", base());

    store = platform::loadLibrary((install / "ZirCfg.so").string());
    engine = platform::loadLibrary((install / "QXUPDATE.so").string());
    auto open = platform::resolveAs<ZirCFG_Open_Fn>(store, "ZirCFG_Open");
    auto start = platform::resolveAs<QXUPDATE_Start_Fn>(engine, "Ordinal_37");
    auto construct = platform::resolveAs<QXUPDATE_Construct_Fn>(engine, "Ordinal_40");
    runUpdate = platform::resolveAs<QXUPDATE_Run_Fn>(engine, "Ordinal_112");
    // The object is built in zeroed memory only when start returns 0; otherwise object stays null
    // and the benchmark is skipped.
    if (start(1) == 0) object = construct(std::calloc(1, QXUPDATE_OBJECT_SIZE), open());
  }

  ~Setup() {
    if (server > 0) {
      ::kill(server, SIGKILL);
      ::waitpid(server, nullptr, 0);
    }
    if (object) {
      qxupdateDestroyObject(object);
      std::free(object);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/ok"; }

  void publish(int version) {
    writeSignatures(product / "Orv.sig", version);
    run({(fs::path(ORVAN_BENCH_PRODUCT_DIR) / "orvan-publish").string(), "publish", "--key", key.string(), "--from",
         product.string(), "--to", repository.string()});
  }

  // Zero-initialising the record means newsAddress and secondAddress are null unless runUpdate
  // fills them, and freeing a null pointer does nothing.
  std::int32_t update() {
    QXUPDATE_ACTUALIZACION_DATA record{};
    record.size = sizeof record;
    record.kind = QXUPDATE_RUN_ON_DEMAND;
    record.signatureStatus = 11;
    record.programStatus = 12;
    record.helpStatus = 13;
    runUpdate(object, &record);
    std::free(record.newsAddress);
    std::free(record.secondAddress);
    return record.signatureStatus;
  }
};

void BM_UpdateVersusCurl(benchmark::State& state) {
  Setup setup;
  if (!setup.object || setup.port == 0) {
    state.SkipWithError("the engine or the loopback server did not start");
    return;
  }
  double engineSeconds = 0, curlSeconds = 0, engineCpu = 0, curlCpu = 0;
  int version = 1;
  for (auto _ : state) {
    // A new version per iteration gives the engine a real update each time.
    setup.publish(version++);
    ::sync();  // the publication's writes are not the update's
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    const auto t0 = std::chrono::steady_clock::now();
    const std::int32_t status = setup.update();
    const auto t1 = std::chrono::steady_clock::now();
    // The children's time is sampled after the update, so only curl's run is counted; publish's
    // children were already waited for earlier.
    const double cpu1 = cpuSeconds(RUSAGE_SELF), children0 = cpuSeconds(RUSAGE_CHILDREN);
    run({"curl", "-s", "-o", setup.download.string(), setup.base() + "/files/Orv.sig"});
    const auto t2 = std::chrono::steady_clock::now();
    curlCpu += cpuSeconds(RUSAGE_CHILDREN) - children0;
    engineCpu += cpu1 - cpu0;
    if (status != QXUPDATE_UPDATED || fs::file_size(setup.download) != kFileSize) {
      state.SkipWithError("the update or the download failed");
      return;
    }
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    curlSeconds += std::chrono::duration<double>(t2 - t1).count();
    // The manual iteration time is the engine's wall time only; curl's time feeds the counters.
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // Totals over all iterations: with 6 runs totalling 3.0 s for the engine and 2.5 s for curl, the
  // ratio is 1.2.
  state.counters["ratio_vs_curl"] = engineSeconds / curlSeconds;
  state.counters["cpu_ratio_vs_curl"] = engineCpu / curlCpu;
  // For example, 52,428,800 bytes × 6 / 3.0 s / 1e6 ≈ 104.9 MB/s.
  state.counters["engine_MBps"] = static_cast<double>(kFileSize) * state.iterations() / engineSeconds / 1e6;
  state.counters["curl_MBps"] = static_cast<double>(kFileSize) * state.iterations() / curlSeconds / 1e6;
}

BENCHMARK(BM_UpdateVersusCurl)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
