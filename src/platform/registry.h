// The emulated registry. Hives are SQLite databases under the machine root: one machine hive
// (HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT) in machineFolder(), one per user (HKEY_CURRENT_USER)
// in userFolder(). Key paths use "\" and compare without regard to case; each write is one
// transaction. Results are error codes of platform/error.h (kSuccess on success).
#pragma once

#include "platform/error.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegRoot { LocalMachine, CurrentUser, ClassesRoot };

enum class RegType : std::uint32_t { None = 0, String = 1, Binary = 3, Dword = 4 };

enum class RegAccess { Read, Write };

// Bounds on what the registry stores; longer names or values are refused with
// kInvalidParameter rather than cut.
inline constexpr std::size_t kMaxKeyPathLength = 1024;   // whole path, characters
inline constexpr std::size_t kMaxValueNameLength = 16383;
inline constexpr std::size_t kMaxValueSize = 1 << 20;    // bytes of one value's data

struct RegValue {
  std::string name;  // "" is the key's default value
  RegType type = RegType::None;
  std::vector<std::uint8_t> data;  // REG_SZ data includes its terminating NUL
};

class RegistryHive;

// An open key. Cheap to move; closes itself.
class RegKey {
 public:
  RegKey();
  ~RegKey();
  RegKey(RegKey&&) noexcept;
  RegKey& operator=(RegKey&&) noexcept;

  // Opens an existing key. Opening for Write fails with kAccessDenied when the process may
  // not write the hive's file (how a non-administrator looks for the machine hive).
  static ErrorCode open(RegRoot root, std::string_view path, RegAccess access, RegKey& out);
  // Opens the key for writing, creating every missing key of the path.
  static ErrorCode create(RegRoot root, std::string_view path, RegKey& out,
                          bool* created = nullptr);

  bool isOpen() const;

  ErrorCode readString(std::string_view name, std::string& out) const;  // REG_SZ only
  ErrorCode readDword(std::string_view name, std::uint32_t& out) const;  // REG_DWORD only
  ErrorCode readBinary(std::string_view name, std::vector<std::uint8_t>& out) const;
  ErrorCode readValue(std::string_view name, RegValue& out) const;

  ErrorCode writeString(std::string_view name, std::string_view text);
  ErrorCode writeDword(std::string_view name, std::uint32_t value);
  ErrorCode writeBinary(std::string_view name, const void* data, std::size_t size);
  ErrorCode writeValue(const RegValue& value);
  ErrorCode deleteValue(std::string_view name);

  // Immediate sub-key names and values, in the case they were created with, sorted
  // without regard to case.
  ErrorCode subKeys(std::vector<std::string>& out) const;
  ErrorCode values(std::vector<RegValue>& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Deletes a key with its values and sub-keys.
ErrorCode regDeleteKey(RegRoot root, std::string_view path);
// True when the key exists (read access suffices).
bool regKeyExists(RegRoot root, std::string_view path);

// Parses "HKLM", "HKEY_LOCAL_MACHINE", "HKCU", "HKEY_CURRENT_USER", "HKCR",
// "HKEY_CLASSES_ROOT" (any case).
std::optional<RegRoot> parseRegRoot(std::string_view name);
std::string regRootName(RegRoot root);  // "HKEY_LOCAL_MACHINE" and so on

}  // namespace platform
