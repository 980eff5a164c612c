// One registry hive file: a SQLite database holding a tree of keys and their values. The
// registry front end (registry.cpp) maps roots and paths onto hives; this layer knows keys by
// id only. A connection per hive file is kept for the life of the process and reopened when the
// file is replaced or removed; no connection is kept open across fork().
#pragma once

#include "platform/error.h"
#include "platform/registry.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::hive {

using KeyId = std::int64_t;
inline constexpr KeyId kRootKey = 1;
inline constexpr KeyId kNoKey = 0;

// Which file a key handle was opened in; a handle whose file has been replaced since sees its
// key as deleted.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The case-folded form names are compared and sorted by.
std::string foldName(std::string_view name);

// True when this process may change the hive file (and its folder, which holds the
// write-ahead files).
// A file or folder without any write bit counts as read-only even for the superuser.
bool hiveWritable(const std::filesystem::path& file);

class Hive;

// Exclusive use of a hive for one read or one write transaction. A write session that is not
// committed is rolled back when it ends.
class Session {
 public:
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  FileIdentity identity() const { return identity_; }

  ErrorCode keyExists(KeyId id, bool& exists);
  ErrorCode findChild(KeyId parent, std::string_view name, KeyId& child, std::string* storedName = nullptr);
  // Finds the key of the path below the root key; key is kNoKey when it does not exist.
  // storedNames receives the names as they were created.
  ErrorCode findPath(const std::vector<std::string>& parts, KeyId& key,
                     std::vector<std::string>* storedNames = nullptr);
  ErrorCode createPath(const std::vector<std::string>& parts, KeyId& key, bool& created,
                       std::vector<std::string>* storedNames = nullptr);
  ErrorCode deleteKey(KeyId id);  // with its values and every sub-key

  // found is false when the key has no such value.
  ErrorCode getValue(KeyId key, std::string_view name, RegValue& out, bool& found);
  ErrorCode setValue(KeyId key, const RegValue& value);
  ErrorCode deleteValue(KeyId key, std::string_view name, bool& found);
  ErrorCode subKeys(KeyId key, std::vector<std::string>& out);
  ErrorCode values(KeyId key, std::vector<RegValue>& out);

  ErrorCode commit();

 private:
  friend class Hive;
  Session(Hive& hive, std::unique_lock<std::mutex> lock, bool write);
  sqlite3_stmt* statement(const char* sql, ErrorCode& error);
  ErrorCode fail(int sqliteCode);

  Hive& hive_;
  std::unique_lock<std::mutex> lock_;
  bool write_;
  bool open_ = false;   // a transaction is open
  bool empty_ = false;  // the hive file does not exist yet: only the root key, no values
  FileIdentity identity_;
};

class Hive {
 public:
  // mode: the permission bits a new hive file gets (its write-ahead files follow it).
  Hive(std::filesystem::path file, mode_t mode);
  ~Hive();
  Hive(const Hive&) = delete;
  Hive& operator=(const Hive&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // Starts a transaction. A write session creates the hive file when it is missing; the caller
  // checks write permission first (hiveWritable).
  ErrorCode begin(bool write, std::unique_ptr<Session>& out);
  // Closes the connection once no session uses it; the next session connects again.
  void close();
  // Around fork(): closed and held before it, released on both sides after it.
  void lockForFork();
  void unlockAfterFork();

 private:
  friend class Session;
  ErrorCode connect(bool write, bool& missing);
  ErrorCode validateOrCreate(bool write);
  void disconnect();
  void recordStamp();
  void useWriteAhead();

  // Size and modification time of the file and of its write-ahead file.
  struct Stamp {
    std::pair<off_t, std::int64_t> file{-1, 0};
    std::pair<off_t, std::int64_t> wal{-1, 0};
    bool operator==(const Stamp&) const = default;
  };
  Stamp currentStamp() const;

  std::filesystem::path file_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  bool readWrite_ = false;
  bool initialized_ = false;  // the schema was found valid (or created) on this connection
  bool broken_ = false;       // the file was found damaged: reconnect before the next use
  mode_t mode_;
  // The stamp when this process last checked or wrote the file; any other change (another
  // process, or damage) has the file checked again.
  Stamp stamp_;
  pid_t owner_ = 0;
  FileIdentity identity_;
  std::vector<std::pair<const char*, sqlite3_stmt*>> statements_;
};

// Closes every hive's connection (each waits for its session in progress); used at exit.
void closeAll();

// The process-wide hive of a file, created on first use (a new file with `mode`).
std::shared_ptr<Hive> hiveAt(const std::filesystem::path& file, mode_t mode = 0644);

}  // namespace platform::hive
