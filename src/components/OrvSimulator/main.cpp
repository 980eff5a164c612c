// "OrvSimulator.exe", installed with the product for demonstrations and tests: makes the
// running resident monitor block simulated threats, so that the counters, the suspicious
// programs and the status page show a living product. It posts the monitor's "simulate a
// block" command (interfaces/ResidentMonitor.h); the monitor counts a block only while the
// protection that would stop it is active.
//
//   OrvSimulator [/Count:N] [/Interval:MS] [/Kind:K]
//     /Count:N      blocks to simulate, 1..10000 (default 10)
//     /Interval:MS  pause between blocks, 0..60000 ms (default 300)
//     /Kind:K       virus, spyware, unknown, attack, phishing, dialer, joke, vulnerability,
//                   or mix (default): every kind in turn
//   OrvSimulator /Report:N
//     appends N events of every type (1..100000), newest now and each one older than the
//     last, to the protection report through the scan-control library; needs no monitor.
// For an unknown threat it first writes an inert sample file
// <documents>/Orvan demo samples/sample-<n>.exe, which the monitor lists as a suspicious
// program. Exit codes: 0 done, 2 bad arguments, 3 no resident monitor, 4 a post failed,
// 5 the report could not be written.
#include "ReportRecords.h"
#include "interfaces/ResidentMonitor.h"
#include "interfaces/ZIRSCAN.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/windows.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct KindName {
  const char* name;
  AovxdBlockKind kind;
};

constexpr KindName kKinds[] = {
    {"virus", kBlockVirus},
    {"spyware", kBlockSpyware},
    {"unknown", kBlockUnknownThreat},
    {"attack", kBlockAttack},
    {"phishing", kBlockPhishing},
    {"dialer", kBlockDialer},
    {"joke", kBlockJoke},
    {"vulnerability", kBlockVulnerability},
};

constexpr std::uint32_t kMaxSample = 0xFFFFFF;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool parseNumber(std::string_view text, unsigned low, unsigned high, unsigned& out) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

// Writes the next free sample file and returns its number, 0 when none could be written.
std::uint32_t writeSample() {
  const fs::path folder = platform::specialFolder(platform::SpecialFolder::Personal) / kAovxdSampleFolder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (std::uint32_t n = 1; n <= kMaxSample; ++n) {
    const fs::path file = folder / ("sample-" + std::to_string(n) + ".exe");
    if (fs::exists(file, ec)) continue;
    std::ofstream out(file, std::ios::binary);
    out << "Orvan demo sample " << n << ": an inert file used to show a blocked program.\n";
    return out.good() ? n : 0;
  }
  return 0;
}

void usage() {
  std::fprintf(stderr,
               "usage: OrvSimulator [/Count:N] [/Interval:MS] [/Kind:K]\n"
               "       OrvSimulator /Report:N\n"
               "  K: virus, spyware, unknown, attack, phishing, dialer, joke, vulnerability, mix\n");
}

// Appends `count` made-up events of every type through the install folder's scan-control
// library.
int recordReport(unsigned count) {
  const fs::path library = platform::findProductFile(platform::programPath().parent_path(), "ZIRSCAN.DLL");
  platform::ModuleHandle module =
      library.empty() ? nullptr : platform::loadLibrary(library.string(), platform::LoadFlags::AlteredSearchPath);
  auto append = module ? platform::resolveAs<ZIRSCAN_ReportAppend_Fn>(module, "Ordinal_200") : nullptr;
  if (append == nullptr) {
    std::fprintf(stderr, "OrvSimulator: the scan-control library could not be loaded.\n");
    if (module) platform::freeLibrary(module);
    return 5;
  }
  const std::time_t now = std::time(nullptr);
  const int language = zirscan::ProductLanguage();
  unsigned written = 0;
  // The oldest first, so that the report stores them in the order they happened.
  for (unsigned i = count; i-- > 0;) {
    if (append(zirscan::SampleRecord(static_cast<int>(i), now, language).data()) != 1) break;
    ++written;
  }
  platform::freeLibrary(module);
  if (written != count) {
    std::fprintf(stderr, "OrvSimulator: the report could not be written (%u of %u events).\n", written, count);
    return 5;
  }
  std::printf("OrvSimulator: %u events added to the protection report.\n", count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned count = 10;
  unsigned intervalMs = 300;
  unsigned reportEvents = 0;
  std::vector<AovxdBlockKind> kinds;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::string key = lower(argument.substr(0, argument.find(':') + 1));
    const std::string value = argument.substr(key.size());
    bool ok = false;
    if (key == "/count:") {
      ok = parseNumber(value, 1, 10000, count);
    } else if (key == "/interval:") {
      ok = parseNumber(value, 0, 60000, intervalMs);
    } else if (key == "/report:") {
      ok = argc == 2 && parseNumber(value, 1, 100000, reportEvents);
    } else if (key == "/kind:") {
      const std::string name = lower(value);
      kinds.clear();
      for (const KindName& k : kKinds) {
        if (name == k.name || name == "mix") kinds.push_back(k.kind);
      }
      ok = !kinds.empty();
    }
    if (!ok) {
      std::fprintf(stderr, "OrvSimulator: unknown or bad argument \"%s\".\n", argument.c_str());
      usage();
      return 2;
    }
  }
  if (reportEvents > 0) return recordReport(reportEvents);
  if (kinds.empty()) {
    for (const KindName& k : kKinds) kinds.push_back(k.kind);
  }

  const platform::WindowHandle monitor = platform::findWindow(kAovxdWindowClass, kAovxdWindowCaption);
  const std::uint32_t command = platform::registerWindowMessage(kZirCommandMessageName);
  if (monitor == 0 || command == 0) {
    std::fprintf(stderr, "OrvSimulator: the resident monitor is not running; start Aovxdwin first.\n");
    return 3;
  }
  for (unsigned i = 0; i < count; ++i) {
    const AovxdBlockKind kind = kinds[i % kinds.size()];
    std::uint64_t argument = kind;
    if (kind == kBlockUnknownThreat) {
      const std::uint32_t sample = writeSample();
      if (sample == 0) {
        std::fprintf(stderr, "OrvSimulator: the sample file could not be written.\n");
        return 4;
      }
      argument |= static_cast<std::uint64_t>(sample) << 8;
    }
    if (!platform::postMessage(monitor, command, kZirCmdSimulateBlock, argument)) {
      std::fprintf(stderr, "OrvSimulator: the resident monitor could not be reached.\n");
      return 4;
    }
    if (intervalMs > 0 && i + 1 < count) std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
  }
  std::printf("OrvSimulator: %u simulated threats sent to the resident monitor.\n", count);
  return 0;
}
