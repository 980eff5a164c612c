// Formats exchanged through the emulated machine's files and sockets: window-message
// datagrams, window registration records and the registered-message atom table. Every
// reader takes untrusted bytes and fails cleanly on anything malformed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ipc {

// --- Window-message datagram: 32 bytes, little-endian ---------------------------------------
// 0 magic "OWM1", 4 kind, 8 message, 12 sender pid, 16 wParam, 24 lParam.
inline constexpr std::size_t kDatagramSize = 32;
inline constexpr std::uint32_t kDatagramMagic = 0x314D574Fu;  // "OWM1"

enum class DatagramKind : std::uint32_t { Message = 0, BringToFront = 1 };

struct Datagram {
  DatagramKind kind = DatagramKind::Message;
  std::uint32_t message = 0;
  std::uint32_t senderPid = 0;
  std::uint64_t wParam = 0;
  std::uint64_t lParam = 0;
};

std::array<std::uint8_t, kDatagramSize> encodeDatagram(const Datagram& datagram);
bool decodeDatagram(const std::uint8_t* data, std::size_t size, Datagram& out);

// --- Window registration record -------------------------------------------------------------
inline constexpr std::size_t kMaxClassNameBytes = 256;
inline constexpr std::size_t kMaxCaptionBytes = 1024;
inline constexpr std::size_t kMaxRecordBytes = 4096;

struct WindowRecord {
  std::uint64_t handle = 0;
  unsigned long pid = 0;
  unsigned uid = 0;
  std::string className;
  std::string caption;
};

// Class names and captions: bounded, no control characters (they would break the record).
bool validWindowText(std::string_view text, std::size_t maxBytes);
std::string formatWindowRecord(const WindowRecord& record);
bool parseWindowRecord(std::string_view text, WindowRecord& out);

// --- Registered-message atom table ----------------------------------------------------------
// One name per line; the entry at index i has the number 0xC000 + i. A last line without
// its newline (a write cut short) still counts as an entry.
inline constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;
inline constexpr std::size_t kMaxAtoms = 0x4000;
inline constexpr std::size_t kMaxAtomNameBytes = 255;

bool validAtomName(std::string_view name);

struct AtomLookup {
  std::size_t entries = 0;        // entries in the table
  std::size_t index = kMaxAtoms;  // the name's entry, kMaxAtoms when absent
  bool endsWithNewline = true;
};
// Finds name (ASCII case-insensitively) among the table's entries.
AtomLookup findAtom(std::string_view table, std::string_view name);

bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace platform::ipc
