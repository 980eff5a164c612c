#include "platform/hive.h"

#include <fcntl.h>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

namespace platform::hive {

namespace fs = std::filesystem;

namespace {

// How long a writer or reader waits for another process's transaction before giving up.
constexpr int kBusyTimeoutMs = 20000;
constexpr int kFormatVersion = 1;

// The schema, exactly as stored in sqlite_master; a hive holding anything else is foreign.
constexpr std::array<const char*, 3> kSchema = {
    "CREATE TABLE hive_info(format INTEGER NOT NULL)",
    "CREATE TABLE keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL, "
    "name TEXT NOT NULL, folded TEXT NOT NULL, UNIQUE(parent, folded))",
    "CREATE TABLE vals(key INTEGER NOT NULL, name TEXT NOT NULL, folded TEXT NOT NULL, "
    "type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, folded)) WITHOUT ROWID",
};
// Objects SQLite adds by itself for the schema above.
constexpr std::array<const char*, 3> kImplicitObjects = {"sqlite_sequence", "sqlite_autoindex_keys_1",
                                                         "sqlite_autoindex_vals_1"};

ErrorCode mapSqlite(int code, bool write) {
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return kSuccess;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    case SQLITE_ERROR: return kBadDatabase;  // our statements are fixed: an error means a foreign file
    case SQLITE_NOMEM: return kNotEnoughMemory;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN: return kAccessDenied;
    case SQLITE_TOOBIG: return kInvalidParameter;
    default: return write ? kWriteFault : kReadFault;  // busy past the timeout, I/O, disk full
  }
}

// A reader that may not write the folder cannot make a write-ahead file that is missing, nor
// recover one a writer left in a state only a writer can repair.
ErrorCode mapRead(int code, bool write) {
  if (!write &&
      (code == SQLITE_READONLY_RECOVERY || code == SQLITE_READONLY_CANTINIT || code == SQLITE_READONLY_CANTLOCK ||
       (code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_PROTOCOL))
    return kHiveNeedsRecovery;
  return mapSqlite(code, write);
}

bool noWriteBits(const struct stat& st) { return (st.st_mode & 0222) == 0; }

// A prepared statement borrowed for one use: reset and unbound when it goes out of scope.
class Use {
 public:
  explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Use() {
    if (stmt_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  void text(int index, std::string_view value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  void integer(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
  void blob(int index, const std::vector<std::uint8_t>& value) {
    // A zero-length blob must still be a blob, not NULL.
    static const std::uint8_t kNothing = 0;
    sqlite3_bind_blob(stmt_, index, value.empty() ? &kNothing : value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
  }
  int step() { return sqlite3_step(stmt_); }
  std::string columnText(int index) const {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt_, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace

std::string foldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

bool hiveWritable(const fs::path& file) {
  const fs::path folder = file.parent_path();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || noWriteBits(st) || ::access(folder.c_str(), W_OK) != 0) return false;
  if (::stat(file.c_str(), &st) != 0) return errno == ENOENT;
  return !noWriteBits(st) && ::access(file.c_str(), W_OK) == 0;
}

// ---- Session ----

Session::Session(Hive& hive, std::unique_lock<std::mutex> lock, bool write)
    : hive_(hive), lock_(std::move(lock)), write_(write) {}

Session::~Session() {
  if (open_) {
    char* message = nullptr;
    sqlite3_exec(hive_.db_, "ROLLBACK", nullptr, nullptr, &message);
    sqlite3_free(message);
  }
}

sqlite3_stmt* Session::statement(const char* sql, ErrorCode& error) {
  for (auto& [text, stmt] : hive_.statements_)
    if (text == sql || std::strcmp(text, sql) == 0) return stmt;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(hive_.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    error = fail(rc);
    return nullptr;
  }
  hive_.statements_.emplace_back(sql, stmt);
  return stmt;
}

ErrorCode Session::fail(int sqliteCode) {
  ErrorCode error = mapRead(sqliteCode, write_);
  // A damaged file is looked at afresh next time rather than through this connection.
  if (error == kBadDatabase) {
    if (open_) {
      sqlite3_exec(hive_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
      open_ = false;
    }
    hive_.broken_ = true;
  }
  return error;
}

#define ORVAN_PREPARE(var, sql)                        \
  ErrorCode var##Error = kSuccess;                     \
  sqlite3_stmt* var##Raw = statement(sql, var##Error); \
  if (!var##Raw) return var##Error;                    \
  Use var(var##Raw)

ErrorCode Session::keyExists(KeyId id, bool& exists) {
  exists = false;
  if (empty_) {
    exists = id == kRootKey;
    return kSuccess;
  }
  ORVAN_PREPARE(q, "SELECT 1 FROM keys WHERE id = ?1");
  q.integer(1, id);
  int rc = q.step();
  if (rc == SQLITE_ROW)
    exists = true;
  else if (rc != SQLITE_DONE)
    return fail(rc);
  return kSuccess;
}

ErrorCode Session::findChild(KeyId parent, std::string_view name, KeyId& child, std::string* storedName) {
  child = kNoKey;
  if (empty_) return kSuccess;
  ORVAN_PREPARE(q, "SELECT id, name FROM keys WHERE parent = ?1 AND folded = ?2");
  q.integer(1, parent);
  q.text(2, foldName(name));
  int rc = q.step();
  if (rc == SQLITE_ROW) {
    child = sqlite3_column_int64(q.get(), 0);
    if (storedName) *storedName = q.columnText(1);
  } else if (rc != SQLITE_DONE) {
    return fail(rc);
  }
  return kSuccess;
}

ErrorCode Session::findPath(const std::vector<std::string>& parts, KeyId& key, std::vector<std::string>* storedNames) {
  key = kRootKey;
  if (storedNames) storedNames->clear();
  std::string stored;
  for (const std::string& part : parts) {
    if (ErrorCode e = findChild(key, part, key, &stored); e != kSuccess) return e;
    if (key == kNoKey) return kSuccess;
    if (storedNames) storedNames->push_back(stored);
  }
  return kSuccess;
}

ErrorCode Session::createPath(const std::vector<std::string>& parts, KeyId& key, bool& created,
                              std::vector<std::string>* storedNames) {
  created = false;
  key = kRootKey;
  if (storedNames) storedNames->clear();
  for (const std::string& part : parts) {
    KeyId child = kNoKey;
    std::string stored = part;
    if (ErrorCode e = findChild(key, part, child, &stored); e != kSuccess) return e;
    if (storedNames) storedNames->push_back(stored);
    if (child == kNoKey) {
      ORVAN_PREPARE(q, "INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3)");
      q.integer(1, key);
      q.text(2, part);
      q.text(3, foldName(part));
      if (int rc = q.step(); rc != SQLITE_DONE) return fail(rc);
      child = sqlite3_last_insert_rowid(hive_.db_);
      created = true;
    } else {
      created = false;
    }
    key = child;
  }
  return kSuccess;
}

ErrorCode Session::deleteKey(KeyId id) {
  // UNION rather than UNION ALL: a damaged tree with a cycle still ends.
  ORVAN_PREPARE(values,
                "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT keys.id FROM keys "
                "JOIN sub ON keys.parent = sub.id) DELETE FROM vals WHERE key IN sub");
  values.integer(1, id);
  if (int rc = values.step(); rc != SQLITE_DONE) return fail(rc);
  ORVAN_PREPARE(keys,
                "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT keys.id FROM keys "
                "JOIN sub ON keys.parent = sub.id) DELETE FROM keys WHERE id IN sub");
  keys.integer(1, id);
  if (int rc = keys.step(); rc != SQLITE_DONE) return fail(rc);
  return kSuccess;
}

namespace {
// Reads one row of (name, type, data), refusing what no hive of ours can hold.
bool readValueRow(const Use& q, RegValue& out) {
  const int size = sqlite3_column_bytes(q.get(), 2);
  if (size < 0 || static_cast<std::size_t>(size) > kMaxValueSize) return false;
  const auto type = sqlite3_column_int64(q.get(), 1);
  if (type < 0 || type > 0xFFFFFFFFll) return false;
  out.name = q.columnText(0);
  if (out.name.size() > kMaxValueNameLength) return false;
  out.type = static_cast<RegType>(static_cast<std::uint32_t>(type));
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(q.get(), 2));
  out.data.assign(data, data + (data ? size : 0));
  return true;
}
}  // namespace

ErrorCode Session::getValue(KeyId key, std::string_view name, RegValue& out, bool& found) {
  found = false;
  if (empty_) return kSuccess;
  ORVAN_PREPARE(q, "SELECT name, type, data FROM vals WHERE key = ?1 AND folded = ?2");
  q.integer(1, key);
  q.text(2, foldName(name));
  int rc = q.step();
  if (rc == SQLITE_ROW) {
    if (!readValueRow(q, out)) return kBadDatabase;
    found = true;
  } else if (rc != SQLITE_DONE) {
    return fail(rc);
  }
  return kSuccess;
}

ErrorCode Session::setValue(KeyId key, const RegValue& value) {
  // A value keeps the case of its name from when it was first written.
  ORVAN_PREPARE(q,
                "INSERT INTO vals(key, name, folded, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
  q.integer(1, key);
  q.text(2, value.name);
  q.text(3, foldName(value.name));
  q.integer(4, static_cast<std::uint32_t>(value.type));
  q.blob(5, value.data);
  if (int rc = q.step(); rc != SQLITE_DONE) return fail(rc);
  return kSuccess;
}

ErrorCode Session::deleteValue(KeyId key, std::string_view name, bool& found) {
  ORVAN_PREPARE(q, "DELETE FROM vals WHERE key = ?1 AND folded = ?2");
  q.integer(1, key);
  q.text(2, foldName(name));
  if (int rc = q.step(); rc != SQLITE_DONE) return fail(rc);
  found = sqlite3_changes(hive_.db_) > 0;
  return kSuccess;
}

ErrorCode Session::subKeys(KeyId key, std::vector<std::string>& out) {
  out.clear();
  if (empty_) return kSuccess;
  ORVAN_PREPARE(q, "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded, name");
  q.integer(1, key);
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    std::string name = q.columnText(0);
    if (name.empty() || name.size() > kMaxKeyNameLength) return kBadDatabase;
    out.push_back(std::move(name));
  }
  return rc == SQLITE_DONE ? kSuccess : fail(rc);
}

ErrorCode Session::values(KeyId key, std::vector<RegValue>& out) {
  out.clear();
  if (empty_) return kSuccess;
  ORVAN_PREPARE(q, "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY folded");
  q.integer(1, key);
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    RegValue value;
    if (!readValueRow(q, value)) return kBadDatabase;
    out.push_back(std::move(value));
  }
  return rc == SQLITE_DONE ? kSuccess : fail(rc);
}

#undef ORVAN_PREPARE

ErrorCode Session::commit() {
  if (!open_) return kSuccess;
  char* message = nullptr;
  int rc = sqlite3_exec(hive_.db_, "COMMIT", nullptr, nullptr, &message);
  sqlite3_free(message);
  if (rc != SQLITE_OK) return fail(rc);  // the destructor rolls back
  open_ = false;
  if (write_) hive_.recordStamp();
  return kSuccess;
}

// ---- Hive ----

Hive::Hive(fs::path file, mode_t mode) : file_(std::move(file)), mode_(mode) {}

Hive::~Hive() { disconnect(); }

namespace {
std::int64_t modifiedNs(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
}  // namespace

Hive::Stamp Hive::currentStamp() const {
  Stamp stamp;
  struct stat st {};
  if (::stat(file_.c_str(), &st) == 0) stamp.file = {st.st_size, modifiedNs(st)};
  // Commits of other processes land in the write-ahead file until a checkpoint.
  if (::stat((file_.string() + "-wal").c_str(), &st) == 0) stamp.wal = {st.st_size, modifiedNs(st)};
  return stamp;
}

void Hive::recordStamp() { stamp_ = currentStamp(); }

void Hive::disconnect() {
  broken_ = false;
  if (db_ && owner_ == ::getpid()) {
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    sqlite3_close_v2(db_);
  }
  // In a forked child the parent's connection is abandoned, never used or closed.
  statements_.clear();
  db_ = nullptr;
}

ErrorCode Hive::connect(bool write, bool& missing) {
  missing = false;
  if (db_ && (owner_ != ::getpid() || broken_)) disconnect();
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0) {
    if (errno != ENOENT) return kAccessDenied;
    disconnect();
    if (!write) {
      missing = true;
      return kSuccess;
    }
  } else {
    if (!S_ISREG(st.st_mode)) return kBadDatabase;
    const FileIdentity current{st.st_dev, st.st_ino};
    if (db_ && current == identity_ && (readWrite_ || !write)) {
      if (initialized_ && currentStamp() == stamp_) return kSuccess;
    }
    // Changed since this process last looked, or last seen without tables: check it again on
    // a fresh connection (a cached page would hide damage to the file underneath).
    disconnect();
  }

  const bool canWrite = hiveWritable(file_);
  if (write && !canWrite) return kAccessDenied;
  if (canWrite && ::stat(file_.c_str(), &st) != 0 && errno == ENOENT) {
    // Made here so it has the hive's mode from the start (SQLite gives its write-ahead and
    // shared-memory files the same mode and owner).
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
    if (fd >= 0) {
      ::fchmod(fd, mode_);
      ::close(fd);
    } else if (errno != EEXIST) {
      return kAccessDenied;
    }
  }
  int flags = (canWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX |
              SQLITE_OPEN_NOFOLLOW;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    return mapSqlite(rc, write);
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The write-ahead and shared-memory files stay when the last connection closes: a reader
  // that may not write the folder can only use them, never make them.
  int persist = 1;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  // The write-ahead file is never cut to nothing (no journal_size_limit): a writer killed
  // right after writing the header of an empty one would leave a file that a reader who may
  // not write cannot use.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  db_ = db;
  initialized_ = false;
  readWrite_ = canWrite;
  owner_ = ::getpid();
  if (::stat(file_.c_str(), &st) == 0) identity_ = {st.st_dev, st.st_ino};
  ErrorCode error = validateOrCreate(write);
  if (error != kSuccess) disconnect();
  return error;
}

namespace {

int execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  sqlite3_free(message);
  return rc;
}

// Reads the schema objects; empty when the database holds nothing yet.
int readSchema(sqlite3* db, std::map<std::string, std::string>& objects) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    objects[name ? name : ""] = sql ? sql : "";
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool isOurSchema(const std::map<std::string, std::string>& objects) {
  std::size_t tables = 0;
  for (const auto& [name, sql] : objects) {
    bool known = false;
    for (const char* implicit : kImplicitObjects) known = known || name == implicit;
    for (const char* statement : kSchema) {
      if (sql == statement) {
        known = true;
        ++tables;
      }
    }
    if (!known) return false;
  }
  return tables == kSchema.size();
}

// The single-row, single-column answer of a query, as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = text ? text : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

ErrorCode Hive::validateOrCreate(bool write) {
  std::map<std::string, std::string> objects;
  if (int rc = readSchema(db_, objects); rc != SQLITE_OK) return mapRead(rc, write);
  if (objects.empty()) {
    if (!write) return kSuccess;  // a fresh file: reads see an empty hive
    useWriteAhead();
    // Another process may be creating the same hive: decide inside the write lock.
    if (int rc = execute(db_, "BEGIN IMMEDIATE"); rc != SQLITE_OK) return mapSqlite(rc, true);
    objects.clear();
    int rc = readSchema(db_, objects);
    if (rc == SQLITE_OK && objects.empty()) {
      for (const char* statement : kSchema)
        if (rc == SQLITE_OK) rc = execute(db_, statement);
      if (rc == SQLITE_OK) rc = execute(db_, "INSERT INTO hive_info(format) VALUES(1)");
      if (rc == SQLITE_OK) rc = execute(db_, "INSERT INTO keys(id, parent, name, folded) VALUES(1, 0, '', '')");
      if (rc == SQLITE_OK) rc = execute(db_, "COMMIT");
      if (rc != SQLITE_OK) {
        execute(db_, "ROLLBACK");
        return mapSqlite(rc, true);
      }
      initialized_ = true;
      recordStamp();
      return kSuccess;
    }
    execute(db_, "ROLLBACK");
    if (rc != SQLITE_OK) return mapSqlite(rc, true);
  }
  if (!isOurSchema(objects)) return kBadDatabase;
  std::string answer;
  if (int rc = queryText(db_, "SELECT format FROM hive_info", answer); rc != SQLITE_OK) return mapSqlite(rc, write);
  if (answer != std::to_string(kFormatVersion)) return kBadDatabase;
  if (int rc = queryText(db_, "PRAGMA quick_check", answer); rc != SQLITE_OK) return mapSqlite(rc, write);
  if (answer != "ok") return kBadDatabase;
  if (int rc = queryText(db_, "SELECT count(*) FROM keys WHERE id = 1 AND parent = 0", answer); rc != SQLITE_OK)
    return mapSqlite(rc, write);
  if (answer != "1") return kBadDatabase;
  useWriteAhead();
  initialized_ = true;
  recordStamp();
  return kSuccess;
}

void Hive::useWriteAhead() {
  if (!readWrite_) return;
  std::string mode;
  if (queryText(db_, "PRAGMA journal_mode", mode) == SQLITE_OK && mode != "wal")
    queryText(db_, "PRAGMA journal_mode=WAL", mode);  // busy now: the next writer converts it
}

ErrorCode Hive::begin(bool write, std::unique_ptr<Session>& out) {
  out.reset();
  std::unique_lock<std::mutex> lock(mutex_);
  bool missing = false;
  if (ErrorCode error = connect(write, missing); error != kSuccess) return error;
  std::unique_ptr<Session> session(new Session(*this, std::move(lock), write));
  if (missing) {
    session->empty_ = true;
    out = std::move(session);
    return kSuccess;
  }
  session->identity_ = identity_;
  int rc = execute(db_, write ? "BEGIN IMMEDIATE" : "BEGIN");
  if (rc != SQLITE_OK) return session->fail(rc);
  session->open_ = true;
  session->empty_ = !initialized_;  // a file nobody has set up yet reads as an empty hive
  out = std::move(session);
  return kSuccess;
}

void Hive::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  disconnect();
}

namespace {

struct HiveTable {
  std::mutex mutex;
  std::map<fs::path, std::shared_ptr<Hive>> hives;
};

HiveTable& hiveTable();

// SQLite keeps per-file lock and shared-memory state for the whole process; a child of fork()
// inherits it without the locks, and a connection it opens would share a mapping the parent
// may then truncate. So no connection is open across a fork: they are closed (waiting for a
// session in progress) before it, and each side connects again when it next needs to.
std::vector<std::shared_ptr<Hive>>* heldForFork = nullptr;

void closeBeforeFork() {
  HiveTable& table = hiveTable();
  auto* held = new std::vector<std::shared_ptr<Hive>>();
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    for (const auto& entry : table.hives) held->push_back(entry.second);  // in file order
  }
  for (const auto& hive : *held) hive->lockForFork();
  heldForFork = held;
}

void reopenAfterFork() {
  if (!heldForFork) return;
  for (const auto& hive : *heldForFork) hive->unlockAfterFork();
  delete heldForFork;
  heldForFork = nullptr;
}

// Never destroyed: hives may still be used while other objects are destroyed at exit.
HiveTable& hiveTable() {
  static HiveTable* table = [] {
    // A clean exit closes the connections, so the write-ahead files are moved into the hives
    // and emptied; a killed process leaves them for the next connection to use.
    std::atexit(closeAll);
    ::pthread_atfork(closeBeforeFork, reopenAfterFork, reopenAfterFork);
    return new HiveTable();
  }();
  return *table;
}

}  // namespace

void Hive::lockForFork() {
  mutex_.lock();
  disconnect();
}

void Hive::unlockAfterFork() { mutex_.unlock(); }

void closeAll() {
  HiveTable& table = hiveTable();
  std::vector<std::shared_ptr<Hive>> hives;
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    for (const auto& entry : table.hives) hives.push_back(entry.second);
  }
  for (const auto& hive : hives) hive->close();
}

std::shared_ptr<Hive> hiveAt(const fs::path& file, mode_t mode) {
  HiveTable& table = hiveTable();
  auto* hives = &table.hives;
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = hives->find(file);
  if (found != hives->end()) return found->second;
  // Forget hives of machine roots that are gone (each test has its own), unless still in use.
  for (auto it = hives->begin(); it != hives->end();) {
    std::error_code ec;
    if (it->second.use_count() == 1 && !fs::exists(it->first.parent_path(), ec))
      it = hives->erase(it);
    else
      ++it;
  }
  auto hive = std::make_shared<Hive>(file, mode);
  hives->emplace(file, hive);
  return hive;
}

}  // namespace platform::hive
