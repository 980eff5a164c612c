/*
 * Answers questions about the emulated machine from platform queries, the registry, product files
 * and Qt. Most probes are independent one-shot calls. GetOsClass feeds IsWindows95, which makes
 * ConvertToUtf8 copy text unchanged. GetSystemDir gives other services the folder for system
 * files.
 */
#include "services/MachineProbes.h"

#include "platform/library.h"
#include "platform/machine.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "services/BufferText.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHotfixSp6aKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009";

bool productFileExists(const std::string& folder, const char* name) {
  return !folder.empty() && !platform::findProductFile(folder, name).empty();
}

// Characters 0x80..0x9F of code page 1252 (0 where the code page has none).
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Emits at most three bytes, enough for every value the 1252 and Latin-1 paths pass in; e.g. 0xE9
// becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decoding replaces malformed sequences, so only well-formed input survives the round trip byte
// for byte.
bool validUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

}  // namespace

int GetOsClass(std::uint32_t* major, std::uint32_t* minor) {
  const platform::OsVersion v = platform::osVersion();
  if (major) *major = v.major;
  if (minor) *minor = v.minor;
  // Only the listed version pairs are classified: platform 2 with 5.1 gives kOsWinXp, any
  // platform-2 major 4 gives kOsNt4 whatever the minor, and anything else gives kOsUnknown.
  if (v.platformId == 1) {
    if (v.minor == 0) return kOsWin95;
    if (v.minor == 10) return kOsWin98;
    if (v.minor == 90) return kOsWinMe;
  }
  if (v.platformId == 2) {
    if (v.major == 4) return kOsNt4;
    if (v.major == 5 && v.minor == 0) return kOsWin2000;
    if (v.major == 5 && v.minor == 1) return kOsWinXp;
    if (v.major == 5 && v.minor == 2) return kOsWin2003;
  }
  return kOsUnknown;
}

bool IsNtPlatform() { return platform::osVersion().platformId == 2; }

bool IsWindows95() { return GetOsClass() == kOsWin95; }

bool GetServicePackText(char* out, std::size_t size) {
  EmptyBuffer(out, size);
  if (!out || size == 0) return false;
  const platform::OsVersion v = platform::osVersion();
  if (v.platformId != 2) return true;
  const unsigned build = v.build & 0xFFFF;
  char text[512];
  // An NT 4 "Service Pack 6" is shown as 6a only when kHotfixSp6aKey also exists; otherwise the
  // reported service pack text is used as it is.
  if (v.major == 4 && QByteArray::fromStdString(v.servicePack).compare("Service Pack 6", Qt::CaseInsensitive) == 0 &&
      platform::regKeyExists(RegRoot::LocalMachine, kHotfixSp6aKey))
    std::snprintf(text, sizeof text, "Service Pack 6a (Build %u)", build);
  else
    std::snprintf(text, sizeof text, "%s (Build %u)", v.servicePack.c_str(), build);
  return CutTextToBuffer(out, size, text);
}

bool IsTrueColourDisplay() { return !platform::displayColourCount().has_value(); }

void BringWindowToFront(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
  // Its last active popup (a modal dialog it owns) comes to the top too.
  QWidget* popup = QApplication::activeModalWidget();
  // Only a modal widget whose parent belongs to this window is raised, and after it, so it ends up
  // above its owner.
  if (popup && popup != window && popup->parentWidget() && popup->parentWidget()->window() == window) {
    popup->raise();
    popup->activateWindow();
  }
}

std::uint32_t GetInstalledMemoryMb() {
  const std::string path = ProductFilePath("Verkit.dll");
  if (!path.empty()) {
    // The library's own figure wins when its export resolves; the module is freed before either
    // return, and a missing library or export falls through to the platform count.
    if (platform::ModuleHandle module = platform::loadLibrary(path, platform::LoadFlags::AlteredSearchPath)) {
      using Fn = unsigned long (*)();
      Fn query = platform::resolveAs<Fn>(module, "VERKIT_GETSYSTEMMEMORY");
      const std::uint32_t mb = query ? static_cast<std::uint32_t>(query()) : 0;
      platform::freeLibrary(module);
      if (query) return mb;
    }
  }
  std::uint32_t mb = static_cast<std::uint32_t>(platform::physicalMemoryBytes() >> 20);
  // Odd megabyte counts are rounded up to even: 1023 MB becomes 1024.
  if (mb & 1) ++mb;
  return mb;
}

bool IsMemoryUpgradeDetected() {
  std::uint32_t installed = 0;
  // True only when a recorded InstallMem below 94 meets a current count of 94 or more: 64 recorded
  // and 128 now gives true; no recorded value gives false.
  return RegReadDword(kProductRegKey, "InstallMem", &installed) && installed < kMemoryThresholdMb &&
         GetInstalledMemoryMb() >= kMemoryThresholdMb;
}

platform::WindowHandle IsResidentMonitorRunning() {
  const auto windows = platform::findWindows("AOVXD_WIN", "Vigia VxD");
  return windows.empty() ? 0 : windows.front().handle;
}

bool IsShieldInstalled() {
  char folder[505];
  return GetShieldDir(folder, sizeof folder) && productFileExists(folder, "ORVSHLD.DLL");
}

bool IsFirewallRulesFileMissing() {
  char folder[kMaxPath];
  GetFirewallDir(folder, sizeof folder);
  return !productFileExists(folder, "fwpr.dat");
}

bool IsNetFilterFileMissing() { return !productFileExists(InstallFolder(), "Netflt.dat"); }

std::string GetSystemDir() {
  const fs::path folder = platform::machineFolder() / "Windows" / "System32";
  platform::ensureFolder(folder);
  return EnsureTrailingBackslash(folder.string());
}

bool ConvertToUtf8(const char* source, char* destination, unsigned codePage, int* length) {
  if (!source || !destination || !length || *length <= 0) return false;
  const std::size_t capacity = static_cast<std::size_t>(*length);
  // On Windows 95 the text is copied without conversion, whatever the code page, and *length is
  // left as it was.
  if (IsWindows95()) {
    std::strncpy(destination, source, capacity);
    return true;
  }
  std::string utf8;
  const QByteArray bytes(source);
  switch (codePage) {
    case 0:
    case 65001:
      if (!validUtf8(bytes)) return false;
      utf8 = bytes.toStdString();
      break;
    case 1252:
    case 28591:
      for (unsigned char c : bytes) {
        char32_t code = c;
        // Bytes 0x80..0x9F are remapped only for 1252, and a hole in its table fails the whole
        // conversion; Latin-1 passes them through as the same code points.
        if (codePage == 1252 && c >= 0x80 && c < 0xA0) {
          code = kCp1252High[c - 0x80];
          if (!code) return false;
        }
        appendUtf8(utf8, code);
      }
      break;
    default: return false;
  }
  // The result and its NUL must both fit; otherwise destination is not written at all.
  if (utf8.size() + 1 > capacity) return false;
  std::memcpy(destination, utf8.c_str(), utf8.size() + 1);
  *length = static_cast<int>(utf8.size() + 1);
  return true;
}
