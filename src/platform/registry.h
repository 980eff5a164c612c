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

// Value types by their registry numbers. Any other number is stored and returned unchanged.
enum class RegType : std::uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  DwordBigEndian = 5,
  Link = 6,
  MultiString = 7,
  Qword = 11,
};

enum class RegAccess { Read, Write };

// Bounds on what the registry stores; longer names or values are refused with
// kInvalidParameter rather than cut.
inline constexpr std::size_t kMaxKeyPathLength = 1024;  // whole path, characters
inline constexpr std::size_t kMaxKeyNameLength = 255;   // one key of the path
inline constexpr std::size_t kMaxValueNameLength = 16383;
inline constexpr std::size_t kMaxValueSize = 1 << 20;  // bytes of one value's data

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
  static ErrorCode create(RegRoot root, std::string_view path, RegKey& out, bool* created = nullptr);

  bool isOpen() const;
  RegRoot root() const;
  // The key's path below its root, in the case its keys were created with.
  const std::string& path() const;

  // Typed reads answer kFileNotFound for a value that is missing, of another type, or whose
  // data is larger than maxBytes (the caller's buffer, terminating NUL included).
  // readString returns the text up to the first NUL (REG_SZ only); readDword needs exactly
  // four bytes of REG_DWORD. readBinary and readValue return the data of any type.
  ErrorCode readString(std::string_view name, std::string& out, std::size_t maxBytes = kMaxValueSize) const;
  ErrorCode readDword(std::string_view name, std::uint32_t& out) const;
  ErrorCode readBinary(std::string_view name, std::vector<std::uint8_t>& out,
                       std::size_t maxBytes = kMaxValueSize) const;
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

// Deletes a key with its values and sub-keys. The root key itself cannot be deleted.
ErrorCode regDeleteKey(RegRoot root, std::string_view path);

// One change of a batch applied by regApply.
struct RegChange {
  // AddValue sets the value only when the key has none of that name (an installer adding its
  // defaults without changing what a user set).
  enum class Kind { CreateKey, DeleteKey, SetValue, AddValue, DeleteValue };
  Kind kind = Kind::CreateKey;
  RegRoot root = RegRoot::LocalMachine;
  std::string path;
  RegValue value;  // SetValue, AddValue: the whole value; DeleteValue: its name
};

// Applies the changes in order, all of one hive in one transaction: either every change of a
// hive is made or none is. Deleting a missing key or value is not an error.
ErrorCode regApply(const std::vector<RegChange>& changes);

// Closes this process's connections to the hive files; the last one to close a hive moves its
// write-ahead file into it and empties it. Done at exit; a later call opens them again.
void regCloseHives();
// True when the key exists (read access suffices).
bool regKeyExists(RegRoot root, std::string_view path);

// Parses "HKLM", "HKEY_LOCAL_MACHINE", "HKCU", "HKEY_CURRENT_USER", "HKCR",
// "HKEY_CLASSES_ROOT" (any case).
std::optional<RegRoot> parseRegRoot(std::string_view name);
std::string regRootName(RegRoot root);  // "HKEY_LOCAL_MACHINE" and so on

}  // namespace platform
