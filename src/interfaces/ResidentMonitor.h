// The resident monitor "Aovxdwin.exe": a background program with a hidden window of class
// "AOVXD_WIN" and caption "Vigia VxD" that runs the resident protections. Programs of the
// product talk to it with window messages; it publishes its protections' state in a file that
// the self-diagnosis library reads.
//
// Messages the monitor handles (private numbers, wParam, lParam):
//   45329 switch the resident protection: wParam 3 on, 0 off (other values are ignored)
//   45332 protection settings changed: wParam 0 or 4115
//   45334 status query, answered from the state last followed (the store is not read)
//   WM_CLOSE (0x0010) end the monitor
// and commands of the registered message "_WM_ZIRCOMMAND_MSG_" (wParam command, lParam
// argument): 1002 (any argument: a protection was switched on), 1012 (switched off),
// 1013/1, 1014 (any), 1006/1, 1006/2, 1006/7 (settings saved). Each makes it read the
// configuration store again and follow the switches; AOVXD_CMD_SIMULATE_BLOCK (below) makes
// it block a simulated threat. Commands it does not know, and unknown arguments, are ignored.
// It reads the store at its start and then only when one of these tells it to.
//
// Messages the monitor posts to the console's main window (class "TAgromenaguer"), when there
// is one:
//   45330 status report, answer to a status query (wParam status bits)
//   45333 status report after its state changed (a switch, a command, the store) — never
//         delayed by the console
//   45331 the monitor is ending
//
// Status bits (wParam of 45330 and 45333):
//   bit 0 resident protection against known threats active   bit 1 resident component 2 active
//   bit 2 resident component 3 active                        bit 3 shield running
//   bit 12 (0x1000) on-access scanning of files on           bit 13 (0x2000) mail scanning on
// so the console counts the resident protection active when the low byte is non-zero and bit
// 12 or 13 is set.
//
// Protections and their on-switches in the configuration store (group, value), read through
// "ZirCfg.dll"; while the monitor runs every protection below runs, and it is active when its
// switch is non-zero (and, for the resident bits 0x1, 0x2, 0x4, while the resident protection is
// switched on by 45329, on at start):
//   0x1 (0x2001, 0x50001)   0x2 (0x2002, 0x60001)   0x4 (0x2001, 0x50001)
//   0x8 shield, 0x80 detection options: always active
//   0x40 (0x2008, 0xC0001)  0x100 (0x2001, 18)  0x200 (0x2001, 16)  0x400 (0x2001, 14)
//   0x800 (0x2001, 15)      0x2000 (0x2002, 17) 0x4000 (0x2009, 0xD0001)
//   0x10000 (0x2003, 0x70001)  0x20000 (0x2004, 0x80001)  0x40000 (0x2005, 0x90001)
//   0x80000 (0x2007, 0xB0001)  0x8000 active when any of those four is
//   0x100000 (0x2006, 0xA0001) 0x200000 (0x2002, 0x60005), (0x2002, 0x60008), (0x2002, 0x6000A)
//   0x800000 (0x200A, 0xE0001) 0x1000000 (0x200B, 0xF0001)
// Without a readable store every switch counts as off.
//
// Published state: the file "Aovxdwin.state" in the session folder of the emulated machine
// (platform::sessionFolder()), replaced as a whole (written under another name and renamed)
// at every change and removed when the monitor ends. 64 bytes, little-endian:
//   0  8 magic "AOVXDST1"     8 4 size, 64          12 4 process id of the monitor
//   16 8 running mask          24 8 active mask (a subset of the running mask)
//   32 4 status bits           36 4 generation, +1 at each publication
//   40 8 publication time, seconds since 1970 (UTC)           48 16 reserved, 0
// The monitor holds a read lock on the whole file it published (an open-file-description lock,
// fcntl F_OFD_SETLK with F_RDLCK, taken before the file gets its name) for as long as that
// file is current, so the lock goes with the monitor however it ends. A reader treats the
// state as valid only when the file decodes (aovxdDecodeState) and a probe for a write lock
// on it (F_OFD_GETLK) finds that lock. The process id is for people only: a pid of another
// pid namespace, or one reused, says nothing about the monitor.
#pragma once

#include "interfaces/RecordBytes.h"

#include <array>
#include <cstdint>
#include <cstring>

inline constexpr const char* kAovxdWindowClass = "AOVXD_WIN";
inline constexpr const char* kAovxdWindowCaption = "Vigia VxD";
inline constexpr const char* kAovxdProgram = "Aovxdwin.exe";
inline constexpr const char* kAovxdConsoleWindowClass = "TAgromenaguer";
inline constexpr const char* kZirCommandMessageName = "_WM_ZIRCOMMAND_MSG_";

inline constexpr std::uint32_t kAovxdMsgSwitchResident = 45329;
inline constexpr std::uint32_t kAovxdMsgStatusReport = 45330;
inline constexpr std::uint32_t kAovxdMsgGone = 45331;
inline constexpr std::uint32_t kAovxdMsgSettingsChanged = 45332;
inline constexpr std::uint32_t kAovxdMsgStatusReportNow = 45333;
inline constexpr std::uint32_t kAovxdMsgStatusQuery = 45334;
inline constexpr std::uint32_t kAovxdMsgClose = 0x0010;  // WM_CLOSE

inline constexpr std::uint32_t kAovxdResidentOn = 3;
inline constexpr std::uint32_t kAovxdResidentOff = 0;

inline constexpr std::uint32_t kAovxdStatusResident = 0x1;
inline constexpr std::uint32_t kAovxdStatusResident2 = 0x2;
inline constexpr std::uint32_t kAovxdStatusResident3 = 0x4;
inline constexpr std::uint32_t kAovxdStatusShield = 0x8;
inline constexpr std::uint32_t kAovxdStatusFileScanning = 0x1000;
inline constexpr std::uint32_t kAovxdStatusMailScanning = 0x2000;

// The console's reading of status bits.
inline bool aovxdResidentActive(std::uint32_t statusBits) {
  return (statusBits & 0xFF) != 0 && (statusBits & 0x3000) != 0;
}

// Command codes of "_WM_ZIRCOMMAND_MSG_" the monitor follows.
inline constexpr std::uint32_t kZirCmdSwitchedOn = 1002;
// Argument 1: run an automatic update now (through "QXUPDATE.DLL").
inline constexpr std::uint32_t kZirCmdUpdateNow = 1004;
inline constexpr std::uint32_t kZirCmdSettingsSaved = 1006;
inline constexpr std::uint32_t kZirCmdSwitchedOff = 1012;
inline constexpr std::uint32_t kZirCmdStartupResultOn = 1013;
inline constexpr std::uint32_t kZirCmdOptionOff = 1014;
// Simulated block, for demonstrations and tests ("OrvSimulator.exe" sends it). Argument: kind
// (AovxdBlockKind) in bits 0..7, sample number in bits 8..31. It is counted only when the
// protection that would block it is active (see AovxdBlockKind). An unknown-threat block also
// adds the sample as a suspicious program to the resident protection's list ("GuardApi.dll"):
// the file <user's documents>/Orvan demo samples/sample-<number>.exe, which must exist.
// Every counted block is also recorded in the protection report, as are the activations and
// deactivations of the protections whose switches change.
inline constexpr std::uint32_t kZirCmdSimulateBlock = 1100;

// What a simulated block is, the protection bit that must be active, and the counter cell
// ("ORVCNTRS.DLL" row, column) it adds 1 to.
enum AovxdBlockKind : std::uint32_t {
  kBlockVirus = 1,          // 0x1, row 0 column 5
  kBlockSpyware = 2,        // 0x1 and 0x100, row 0 column 9
  kBlockUnknownThreat = 3,  // any of 0x10000..0x80000, row 6 column 19, plus the suspicious program
  kBlockAttack = 4,         // 0x100000, row 20 column 18
  kBlockPhishing = 5,       // 0x800000, row 2 column 8
  kBlockDialer = 6,         // 0x1 and 0x800, row 0 column 11
  kBlockJoke = 7,           // 0x1 and 0x200, row 0 column 12
  kBlockVulnerability = 8,  // 0x1, row 13 column 16
};

inline constexpr const char* kAovxdSampleFolder = "Orvan demo samples";

// Published state.
inline constexpr const char* kAovxdStateFileName = "Aovxdwin.state";
inline constexpr std::size_t kAovxdStateSize = 64;

struct AovxdState {
  std::uint32_t processId = 0;
  std::uint64_t running = 0;
  std::uint64_t active = 0;
  std::uint32_t statusBits = 0;
  std::uint32_t generation = 0;
  std::uint64_t published = 0;
};

inline std::array<std::uint8_t, kAovxdStateSize> aovxdEncodeState(const AovxdState& s) {
  std::array<std::uint8_t, kAovxdStateSize> b{};
  std::memcpy(b.data(), "AOVXDST1", 8);
  recordPutU32(b.data(), 8, kAovxdStateSize);
  recordPutU32(b.data(), 12, s.processId);
  recordPutU64(b.data(), 16, s.running);
  recordPutU64(b.data(), 24, s.active);
  recordPutU32(b.data(), 32, s.statusBits);
  recordPutU32(b.data(), 36, s.generation);
  recordPutU64(b.data(), 40, s.published);
  return b;
}

// Decodes exactly kAovxdStateSize bytes; anything else, a wrong magic or size, reserved bytes
// that are not 0, or active bits that do not run is refused.
inline bool aovxdDecodeState(const std::uint8_t* data, std::size_t size, AovxdState& out) {
  if (data == nullptr || size != kAovxdStateSize) return false;
  if (std::memcmp(data, "AOVXDST1", 8) != 0 || recordGetU32(data, 8) != kAovxdStateSize) {
    return false;
  }
  for (std::size_t i = 48; i < kAovxdStateSize; ++i) {
    if (data[i] != 0) return false;
  }
  AovxdState s;
  s.processId = recordGetU32(data, 12);
  s.running = recordGetU64(data, 16);
  s.active = recordGetU64(data, 24);
  s.statusBits = recordGetU32(data, 32);
  s.generation = recordGetU32(data, 36);
  s.published = recordGetU64(data, 40);
  if (s.processId == 0 || (s.active & ~s.running) != 0) return false;
  out = s;
  return true;
}
