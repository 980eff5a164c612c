/*
 * Maps registry calls onto hive sessions. Each public call resolves a root and a backslash path to
 * a Place (the hive file for that root plus the path parts, with HKEY_CLASSES_ROOT prefixed by
 * SOFTWARE\Classes), begins a session on that hive, works through it and commits when it writes.
 * An open RegKey keeps the hive, the key's id and the identity of the file it was found in, so
 * later calls can answer kKeyDeleted once the key or its file has gone. regApply checks a whole
 * batch, begins one write session per hive file in sorted order, applies every change and only
 * then commits each session.
 */
#include "platform/registry.h"

#include "platform/hive.h"
#include "platform/machine.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace platform {

using hive::Hive;
using hive::KeyId;
using hive::Session;

namespace {

constexpr const char* kHiveFileName = "registry.hive";
// HKEY_CLASSES_ROOT is this key of the machine hive.
const std::vector<std::string> kClassesPrefix = {"SOFTWARE", "Classes"};

// Records a failure as the last error and passes the code through, so public functions can wrap
// each failing return in result(...).
ErrorCode result(ErrorCode code) {
  if (code != kSuccess) setLastError(code);
  return code;
}

// A key path resolved to its hive: the parts below the hive's root key.
struct Place {
  std::shared_ptr<Hive> hive;
  std::vector<std::string> parts;
  std::string path;  // normalised path as shown to the caller, below its root
};

// Empty parts are dropped, so "\A\\B\" gives parts {A, B} and joined "A\B", and an empty path
// gives no parts and kSuccess, which stands for the root key. The first length check rejects input
// over four times the path limit before any splitting; the last applies kMaxKeyPathLength to the
// normalised path.
ErrorCode splitPath(std::string_view path, std::vector<std::string>& parts, std::string& joined) {
  parts.clear();
  joined.clear();
  if (path.size() > kMaxKeyPathLength * 4) return kInvalidParameter;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (!part.empty()) {
      if (part.size() > kMaxKeyNameLength || part.find('\0') != std::string_view::npos) return kInvalidParameter;
      if (!joined.empty()) joined += '\\';
      joined += part;
      parts.emplace_back(part);
    }
    // When the last part reaches the end, end equals the size and start becomes size + 1, which
    // ends the loop.
    start = end + 1;
  }
  return joined.size() > kMaxKeyPathLength ? kInvalidParameter : kSuccess;
}

// Empty when the machine's folders are refused (lastError() says why).
std::filesystem::path hiveFile(RegRoot root) {
  const std::filesystem::path folder = root == RegRoot::CurrentUser ? userFolder() : machineFolder();
  // An empty folder is returned as it is, because the empty path is the failure signal resolve
  // checks.
  return folder.empty() ? folder : folder / kHiveFileName;
}

// place.path keeps the caller's normalised path, while place.parts gets the SOFTWARE\Classes
// prefix for ClassesRoot: HKCR\.txt becomes parts {SOFTWARE, Classes, .txt}. That lookup goes to
// the machine hive, because hiveFile picks userFolder only for CurrentUser.
ErrorCode resolve(RegRoot root, std::string_view path, Place& place) {
  std::vector<std::string> parts;
  if (ErrorCode e = splitPath(path, parts, place.path); e != kSuccess) return e;
  place.parts.clear();
  if (root == RegRoot::ClassesRoot) place.parts = kClassesPrefix;
  place.parts.insert(place.parts.end(), parts.begin(), parts.end());
  const std::filesystem::path file = hiveFile(root);
  // If the folder lookup failed without setting a last error, kAccessDenied is returned instead,
  // so a failure is never reported as kSuccess.
  if (file.empty()) return lastError() == kSuccess ? kAccessDenied : lastError();
  // The user's hive is the user's alone; the machine hive is read by every user.
  place.hive = hive::hiveAt(file, root == RegRoot::CurrentUser ? 0600 : 0644);
  return kSuccess;
}

// Only the name and the size of the data are checked, not the type; a name holding a NUL is
// refused.
ErrorCode checkValue(const RegValue& value) {
  if (value.name.size() > kMaxValueNameLength || value.data.size() > kMaxValueSize ||
      value.name.find('\0') != std::string::npos)
    return kInvalidParameter;
  return kSuccess;
}

// Tests the caller's normalised path, not the parts, so the SOFTWARE\Classes key reached as the
// HKCR root also counts as a root.
bool isRoot(const Place& place) { return place.path.empty(); }

// The path below the caller's root in the case the keys were created with.
std::string storedPath(RegRoot root, const std::vector<std::string>& names) {
  // names are the key names the session reported for the path; for ClassesRoot the first
  // kClassesPrefix.size() of them are skipped so the result stays relative to HKEY_CLASSES_ROOT.
  std::string path;
  const std::size_t skip = root == RegRoot::ClassesRoot ? kClassesPrefix.size() : 0;
  for (std::size_t i = skip; i < names.size(); ++i) {
    if (!path.empty()) path += '\\';
    path += names[i];
  }
  return path;
}

}  // namespace

struct RegKey::Impl {
  RegRoot root = RegRoot::LocalMachine;
  std::string path;
  std::shared_ptr<Hive> hive;
  KeyId id = hive::kNoKey;
  // Identity of the hive file the key was found in; sessions on a file with another identity no
  // longer see this key.
  hive::FileIdentity identity;
  RegAccess access = RegAccess::Read;

  // Starts a session on the key's hive and checks the key is still there.
  ErrorCode begin(bool write, std::unique_ptr<Session>& session) const {
    // A handle opened for Read is refused a write before any session is begun.
    if (write && access != RegAccess::Write) return kAccessDenied;
    if (ErrorCode e = hive->begin(write, session); e != kSuccess) return e;
    // The root key outlives its file; any other key belongs to the file it was opened in.
    if (id != hive::kRootKey && session->identity() != identity) return kKeyDeleted;
    // Even when the file matches, the key may have been deleted since it was opened, so its
    // existence is checked on every session.
    bool exists = false;
    if (ErrorCode e = session->keyExists(id, exists); e != kSuccess) return e;
    return exists ? kSuccess : kKeyDeleted;
  }

  // Unlike begin, a file whose identity differs is not refused at once: the lookup is skipped,
  // exists stays false and the result is kKeyDeleted. A present key with no such value gives
  // kFileNotFound. No access check is made, so Write handles read too.
  ErrorCode read(std::string_view name, RegValue& out) const {
    if (name.size() > kMaxValueNameLength) return kInvalidParameter;
    std::unique_ptr<Session> session;
    if (ErrorCode e = hive->begin(false, session); e != kSuccess) return e;
    bool found = false;
    if (id == hive::kRootKey || session->identity() == identity) {
      if (ErrorCode e = session->getValue(id, name, out, found); e != kSuccess) return e;
      if (found) return kSuccess;
    }
    // Missing: tell a deleted key from a missing value.
    bool exists = false;
    if (id == hive::kRootKey || session->identity() == identity)
      if (ErrorCode e = session->keyExists(id, exists); e != kSuccess) return e;
    return exists ? kFileNotFound : kKeyDeleted;
  }
};

RegKey::RegKey() = default;
RegKey::~RegKey() = default;
RegKey::RegKey(RegKey&&) noexcept = default;
RegKey& RegKey::operator=(RegKey&&) noexcept = default;

bool RegKey::isOpen() const { return impl_ != nullptr; }

RegRoot RegKey::root() const { return impl_ ? impl_->root : RegRoot::LocalMachine; }

const std::string& RegKey::path() const {
  // A static empty string keeps the returned reference valid for a key that is not open.
  static const std::string kNone;
  return impl_ ? impl_->path : kNone;
}

ErrorCode RegKey::open(RegRoot root, std::string_view path, RegAccess access, RegKey& out) {
  // Resetting first leaves out closed on every failure path.
  out.impl_.reset();
  Place place;
  if (ErrorCode e = resolve(root, path, place); e != kSuccess) return result(e);
  // Write access is decided once, from whether the file is writable at open time; the lookup
  // itself uses a read session.
  if (access == RegAccess::Write && !hive::hiveWritable(place.hive->file())) return result(kAccessDenied);
  std::unique_ptr<Session> session;
  if (ErrorCode e = place.hive->begin(false, session); e != kSuccess) return result(e);
  KeyId id = hive::kNoKey;
  std::vector<std::string> names;
  if (ErrorCode e = session->findPath(place.parts, id, &names); e != kSuccess) return result(e);
  if (id == hive::kNoKey) return result(kFileNotFound);
  auto impl = std::make_unique<Impl>();
  impl->root = root;
  impl->path = storedPath(root, names);
  impl->hive = std::move(place.hive);
  impl->id = id;
  // Capturing the identity of the session the key was found in ties the handle to that file for
  // Impl::begin and Impl::read.
  impl->identity = session->identity();
  impl->access = access;
  out.impl_ = std::move(impl);
  return kSuccess;
}

ErrorCode RegKey::create(RegRoot root, std::string_view path, RegKey& out, bool* created) {
  out.impl_.reset();
  // *created stays false on every failure, even when some keys of the path were already made
  // before the failure.
  if (created) *created = false;
  Place place;
  if (ErrorCode e = resolve(root, path, place); e != kSuccess) return result(e);
  if (!hive::hiveWritable(place.hive->file())) return result(kAccessDenied);
  std::unique_ptr<Session> session;
  if (ErrorCode e = place.hive->begin(true, session); e != kSuccess) return result(e);
  KeyId id = hive::kNoKey;
  bool isNew = false;
  std::vector<std::string> names;
  if (ErrorCode e = session->createPath(place.parts, id, isNew, &names); e != kSuccess) return result(e);
  // The new keys are committed before the handle is built, so a failed commit yields no handle.
  if (ErrorCode e = session->commit(); e != kSuccess) return result(e);
  auto impl = std::make_unique<Impl>();
  impl->root = root;
  impl->path = storedPath(root, names);
  impl->hive = std::move(place.hive);
  impl->id = id;
  impl->identity = session->identity();
  impl->access = RegAccess::Write;
  out.impl_ = std::move(impl);
  if (created) *created = isNew;
  return kSuccess;
}

ErrorCode RegKey::readString(std::string_view name, std::string& out, std::size_t maxBytes) const {
  out.clear();
  if (!impl_) return result(kInvalidHandle);
  RegValue value;
  if (ErrorCode e = impl_->read(name, value); e != kSuccess) return result(e);
  if (value.type != RegType::String) return result(kFileNotFound);
  const auto* text = reinterpret_cast<const char*>(value.data.data());
  // strnlen stops at the first NUL or at the end of the data, so data without a terminator is read
  // whole.
  const std::size_t length = value.data.empty() ? 0 : strnlen(text, value.data.size());
  // The caller's buffer needs room for the whole data and for a terminating NUL. For "abc" with no
  // NUL, 4 bytes are needed, so maxBytes 3 fails. For "ab\0cd", max(5, 3) = 5, so maxBytes 4 fails
  // although only "ab" would be returned.
  if (std::max(value.data.size(), length + 1) > maxBytes) return result(kFileNotFound);
  out.assign(text, length);
  return kSuccess;
}

ErrorCode RegKey::readDword(std::string_view name, std::uint32_t& out) const {
  out = 0;
  if (!impl_) return result(kInvalidHandle);
  RegValue value;
  if (ErrorCode e = impl_->read(name, value); e != kSuccess) return result(e);
  if (value.type != RegType::Dword || value.data.size() != 4) return result(kFileNotFound);
  // Little-endian: data bytes 78 56 34 12 give 0x12345678.
  out = static_cast<std::uint32_t>(value.data[0]) | static_cast<std::uint32_t>(value.data[1]) << 8 |
        static_cast<std::uint32_t>(value.data[2]) << 16 | static_cast<std::uint32_t>(value.data[3]) << 24;
  return kSuccess;
}

ErrorCode RegKey::readBinary(std::string_view name, std::vector<std::uint8_t>& out, std::size_t maxBytes) const {
  out.clear();
  if (!impl_) return result(kInvalidHandle);
  RegValue value;
  if (ErrorCode e = impl_->read(name, value); e != kSuccess) return result(e);
  // Too large answers kFileNotFound, as the typed reads do; the type is not checked.
  if (value.data.size() > maxBytes) return result(kFileNotFound);
  out = std::move(value.data);
  return kSuccess;
}

ErrorCode RegKey::readValue(std::string_view name, RegValue& out) const {
  // Cleared first so a failed read leaves an empty value with type None.
  out = RegValue{};
  if (!impl_) return result(kInvalidHandle);
  return result(impl_->read(name, out));
}

ErrorCode RegKey::writeString(std::string_view name, std::string_view text) {
  RegValue value{std::string(name), RegType::String, {}};
  value.data.reserve(text.size() + 1);
  value.data.assign(text.begin(), text.end());
  // The terminator is stored as part of the data, so the size limit in checkValue counts it; text
  // holding NULs is stored whole, but readString stops at the first one.
  value.data.push_back(0);
  return writeValue(value);
}

ErrorCode RegKey::writeDword(std::string_view name, std::uint32_t number) {
  // Little-endian byte order, the same one readDword decodes.
  RegValue value{std::string(name),
                 RegType::Dword,
                 {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                  static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
  return writeValue(value);
}

ErrorCode RegKey::writeBinary(std::string_view name, const void* data, std::size_t size) {
  // A null pointer is accepted only with size 0; the size is checked before any copy.
  if (size > kMaxValueSize || (size > 0 && !data)) return result(kInvalidParameter);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  RegValue value{std::string(name), RegType::Binary, {}};
  if (size > 0) value.data.assign(bytes, bytes + size);
  return writeValue(value);
}

ErrorCode RegKey::writeValue(const RegValue& value) {
  if (!impl_) return result(kInvalidHandle);
  // The value is checked before a session is begun, so a bad value never opens the hive for
  // writing.
  if (ErrorCode e = checkValue(value); e != kSuccess) return result(e);
  std::unique_ptr<Session> session;
  if (ErrorCode e = impl_->begin(true, session); e != kSuccess) return result(e);
  if (ErrorCode e = session->setValue(impl_->id, value); e != kSuccess) return result(e);
  return result(session->commit());
}

ErrorCode RegKey::deleteValue(std::string_view name) {
  if (!impl_) return result(kInvalidHandle);
  if (name.size() > kMaxValueNameLength) return result(kInvalidParameter);
  std::unique_ptr<Session> session;
  if (ErrorCode e = impl_->begin(true, session); e != kSuccess) return result(e);
  bool found = false;
  if (ErrorCode e = session->deleteValue(impl_->id, name, found); e != kSuccess) return result(e);
  // A missing value returns before commit, so nothing is committed for it.
  if (!found) return result(kFileNotFound);
  return result(session->commit());
}

ErrorCode RegKey::subKeys(std::vector<std::string>& out) const {
  out.clear();
  if (!impl_) return result(kInvalidHandle);
  std::unique_ptr<Session> session;
  // begin checks the key still exists, so a deleted key lists as kKeyDeleted, not as empty.
  if (ErrorCode e = impl_->begin(false, session); e != kSuccess) return result(e);
  return result(session->subKeys(impl_->id, out));
}

ErrorCode RegKey::values(std::vector<RegValue>& out) const {
  out.clear();
  if (!impl_) return result(kInvalidHandle);
  std::unique_ptr<Session> session;
  if (ErrorCode e = impl_->begin(false, session); e != kSuccess) return result(e);
  return result(session->values(impl_->id, out));
}

ErrorCode regDeleteKey(RegRoot root, std::string_view path) {
  Place place;
  if (ErrorCode e = resolve(root, path, place); e != kSuccess) return result(e);
  // Uses the normalised path, so an empty path or one of only backslashes is refused here for
  // every root.
  if (isRoot(place)) return result(kAccessDenied);  // a root key cannot be deleted
  if (!hive::hiveWritable(place.hive->file())) return result(kAccessDenied);
  std::unique_ptr<Session> session;
  if (ErrorCode e = place.hive->begin(true, session); e != kSuccess) return result(e);
  KeyId id = hive::kNoKey;
  if (ErrorCode e = session->findPath(place.parts, id); e != kSuccess) return result(e);
  if (id == hive::kNoKey) return result(kFileNotFound);
  if (ErrorCode e = session->deleteKey(id); e != kSuccess) return result(e);
  return result(session->commit());
}

bool regKeyExists(RegRoot root, std::string_view path) {
  RegKey key;
  // Any failure counts as missing, including a malformed path or a folder that cannot be reached.
  return RegKey::open(root, path, RegAccess::Read, key) == kSuccess;
}

namespace {

// SetValue and AddValue first create every missing key of the path. DeleteKey and DeleteValue on a
// missing key succeed without change, and DeleteValue ignores found, so a missing value is no
// error either.
ErrorCode applyOne(Session& session, const Place& place, const RegChange& change) {
  KeyId id = hive::kNoKey;
  bool created = false;
  bool found = false;
  switch (change.kind) {
    case RegChange::Kind::CreateKey: return session.createPath(place.parts, id, created);
    case RegChange::Kind::DeleteKey:
      if (ErrorCode e = session.findPath(place.parts, id); e != kSuccess) return e;
      return id == hive::kNoKey ? kSuccess : session.deleteKey(id);
    case RegChange::Kind::SetValue:
      if (ErrorCode e = session.createPath(place.parts, id, created); e != kSuccess) return e;
      return session.setValue(id, change.value);
    case RegChange::Kind::AddValue: {
      if (ErrorCode e = session.createPath(place.parts, id, created); e != kSuccess) return e;
      RegValue existing;
      if (ErrorCode e = session.getValue(id, change.value.name, existing, found); e != kSuccess) return e;
      return found ? kSuccess : session.setValue(id, change.value);
    }
    case RegChange::Kind::DeleteValue:
      if (ErrorCode e = session.findPath(place.parts, id); e != kSuccess) return e;
      return id == hive::kNoKey ? kSuccess : session.deleteValue(id, change.value.name, found);
  }
  // Reached only for a kind outside the enum.
  return kInvalidParameter;
}

}  // namespace

void regCloseHives() { hive::closeAll(); }

ErrorCode regApply(const std::vector<RegChange>& changes) {
  // Check everything first, then open one write transaction per hive, always in the order of
  // the hive files so that two batches never wait for each other the wrong way round.
  std::vector<Place> places(changes.size());
  // std::map keeps the files sorted, which gives the fixed order of session begins.
  std::map<std::filesystem::path, std::unique_ptr<Session>> sessions;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const RegChange& change = changes[i];
    if (ErrorCode e = resolve(change.root, change.path, places[i]); e != kSuccess) return result(e);
    if (change.kind == RegChange::Kind::DeleteKey && isRoot(places[i])) return result(kAccessDenied);
    if (change.kind == RegChange::Kind::SetValue || change.kind == RegChange::Kind::AddValue ||
        change.kind == RegChange::Kind::DeleteValue)
      if (ErrorCode e = checkValue(change.value); e != kSuccess) return result(e);
    // Adds an empty entry once per distinct hive file; the next loop begins the sessions for these
    // entries.
    sessions[places[i].hive->file()];
  }
  for (auto& [file, session] : sessions) {
    if (!hive::hiveWritable(file)) return result(kAccessDenied);
    // Any failure here returns before a change is applied, and the sessions already begun are
    // destroyed with the map uncommitted.
    if (ErrorCode e = hive::hiveAt(file)->begin(true, session); e != kSuccess) return result(e);
  }
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Every file was entered in the first loop, so this lookup always finds a begun session.
    Session& session = *sessions[places[i].hive->file()];
    if (ErrorCode e = applyOne(session, places[i], changes[i]); e != kSuccess) return result(e);
  }
  // An empty batch reaches here with no sessions and returns kSuccess without touching any hive.
  for (auto& [file, session] : sessions)
    if (ErrorCode e = session->commit(); e != kSuccess) return result(e);
  return kSuccess;
}

std::optional<RegRoot> parseRegRoot(std::string_view name) {
  // Compared against lowercase spellings after folding, which is how any case is accepted.
  const std::string folded = hive::foldName(name);
  if (folded == "hklm" || folded == "hkey_local_machine") return RegRoot::LocalMachine;
  if (folded == "hkcu" || folded == "hkey_current_user") return RegRoot::CurrentUser;
  if (folded == "hkcr" || folded == "hkey_classes_root") return RegRoot::ClassesRoot;
  return std::nullopt;
}

std::string regRootName(RegRoot root) {
  switch (root) {
    case RegRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
  }
  // Reached only for a root outside the enum, which gets an empty name.
  return {};
}

}  // namespace platform
