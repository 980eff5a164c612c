// Facts about the (emulated) machine: Windows version class, service pack, memory, display,
// and the presence of product files and programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/windows.h"

class QWidget;

enum OsClass : int {
  kOsUnknown = 0,
  kOsWin95 = 1,
  kOsWin98 = 2,
  kOsWinMe = 3,
  kOsNt4 = 4,
  kOsWin2000 = 5,
  kOsWinXp = 6,
  kOsWin2003 = 7
};

inline constexpr std::uint32_t kMemoryThresholdMb = 94;

int GetOsClass(std::uint32_t* major = nullptr, std::uint32_t* minor = nullptr);
bool IsNtPlatform();
bool IsWindows95();
// "Service Pack 2 (Build 2600)" and the like, cut to the buffer; empty on the 9x platform.
bool GetServicePackText(char* out, std::size_t size);
bool IsTrueColourDisplay();
void BringWindowToFront(QWidget* window);
std::uint32_t GetInstalledMemoryMb();
bool IsMemoryUpgradeDetected();
// The resident monitor's window (class "AOVXD_WIN", caption "Vigia VxD"), or 0.
platform::WindowHandle IsResidentMonitorRunning();
bool IsShieldInstalled();
bool IsFirewallRulesFileMissing();
bool IsNetFilterFileMissing();
// The emulated system folder (machine folder + "Windows/System32/"), created when missing.
std::string GetSystemDir();

// Converts text of a code page to UTF-8 into destination (capacity *length); on success
// *length becomes the bytes written with the NUL. Code pages: 0 (the system's, UTF-8 here),
// 65001 (UTF-8, checked), 1252 (Western), 28591 (Latin-1).
bool ConvertToUtf8(const char* source, char* destination, unsigned codePage, int* length);
