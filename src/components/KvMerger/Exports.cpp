// The five exports of "KvMerger.dll".
#include "PoliciesFile.h"

#include "interfaces/KvMerger.h"
#include "interfaces/RecordBytes.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/sync.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using kvmerger::Policies;

namespace {

// How long updatePolicies waits for the policies lock before it gives up with KVM_BUSY.
constexpr std::uint32_t kLockTimeoutMs = 5000;
constexpr std::uint32_t kFormatVersion = 1;

// Per-handle state behind a KvMergerHandle; every export that gets a non-null handle stores its
// result here through finish.
struct Merger {
  int lastResult = KVM_OK;
};

// Records result as the handle's last result and returns it, so an export can end with return
// finish(merger, code); the handle must be non-null.
int finish(KvMergerHandle handle, int result) {
  static_cast<Merger*>(handle)->lastResult = result;
  return result;
}

// Reads a policies file whole; a file that is not regular or too long is refused.
int readPolicies(const fs::path& path, Policies& out) {
  // The error_code overloads keep these checks from throwing; a failed exists check reads as file
  // not found.
  std::error_code ec;
  if (!fs::exists(path, ec)) return KVM_FILE_NOT_FOUND;
  if (!fs::is_regular_file(path, ec)) return KVM_READ_ERROR;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return KVM_READ_ERROR;
  if (size > KVM_MAX_FILE) return KVM_BAD_FILE;
  std::ifstream in(path, std::ios::binary);
  if (!in) return KVM_READ_ERROR;
  // One byte more than the file had: a file that grows while it is read is refused.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return KVM_READ_ERROR;
  // The text is trimmed to what was really read, so a file that shrank meanwhile is parsed at its
  // shorter length.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.gcount() > static_cast<std::streamsize>(size)) return KVM_BAD_FILE;
  std::optional<Policies> policies = kvmerger::parsePolicies(text);
  if (!policies) return KVM_BAD_FILE;
  out = std::move(*policies);
  return KVM_OK;
}

// Current time in UTC; tm_year counts years since 1900 and tm_mon starts at 0, hence the +1900 and
// +1.
kvmerger::Date now() {
  const std::time_t t = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&t, &utc);
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

// Reads the file (a missing one is empty), lets `change` edit it and writes it back when the
// change says so, all under the policies lock.
int updatePolicies(const fs::path& path, const std::function<int(Policies&, bool& changed)>& change) {
  // A named lock taken by every call of updatePolicies, so two read-modify-write passes on the
  // file never interleave; if it cannot be created the call reports a write error.
  platform::Mutex lock = platform::createMutex(KVM_LOCK_NAME, false, true);
  if (!lock) return KVM_WRITE_ERROR;
  const platform::WaitResult waited = lock.wait(kLockTimeoutMs);
  if (waited == platform::WaitResult::Timeout) return KVM_BUSY;
  if (waited == platform::WaitResult::Failed) return KVM_WRITE_ERROR;
  Policies policies;
  int result = readPolicies(path, policies);
  // A missing file starts empty and stamped with the current time, which lets Merge and
  // AddApplicationToGroup create it; any other read error skips the change and is returned.
  if (result == KVM_FILE_NOT_FOUND) {
    policies.date = now();
    result = KVM_OK;
  }
  bool changed = false;
  if (result == KVM_OK) result = change(policies, changed);
  // Writes only when the change succeeded and reported an edit, so an unchanged file keeps its
  // bytes on disk.
  if (result == KVM_OK && changed) {
    const std::string text = kvmerger::serializePolicies(policies);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (platform::replaceFile(path, {bytes, text.size()}, 0644) != platform::kSuccess) result = KVM_WRITE_ERROR;
  }
  // Reached on every path once the wait succeeded, including after a failed change or write.
  lock.release();
  return result;
}

bool validPath(const char* path) { return path && *path; }

}  // namespace

// The handle starts with lastResult KVM_OK and is freed by ReleaseKvMerger.
ORVAN_EXPORT KvMergerHandle GetKvMerger() { return new Merger; }

ORVAN_EXPORT void ReleaseKvMerger(KvMergerHandle merger) { delete static_cast<Merger*>(merger); }

ORVAN_EXPORT int GetKvShieldInfo(KvMergerHandle merger, const char* policiesPath, unsigned char* info) {
  // A null handle is refused without recording, since finish has nowhere to store the result.
  if (!merger) return KVM_INVALID_ARGUMENT;
  // The caller states the record's size in its first four bytes; only KVM_INFO_SIZE is accepted.
  if (!validPath(policiesPath) || !info || recordGetU32(info, 0) != KVM_INFO_SIZE)
    return finish(merger, KVM_INVALID_ARGUMENT);
  Policies policies;
  const int result = readPolicies(policiesPath, policies);
  if (result != KVM_OK) return finish(merger, result);
  // Everything after the size field is cleared first, so bytes not written below read as zero.
  std::fill(info + 4, info + KVM_INFO_SIZE, 0);
  recordPutU32(info, 4, kFormatVersion);
  recordPutU32(info, 8, static_cast<std::uint32_t>(policies.groupCount()));
  recordPutU32(info, 12, static_cast<std::uint32_t>(policies.entries.size()));
  componentfiles::putSystemTime(policies.date, info + KVM_INFO_DATE_OFFSET);
  return finish(merger, KVM_OK);
}

ORVAN_EXPORT int Merge(KvMergerHandle merger, const char* sourcePath, const char* targetPath) {
  if (!merger) return KVM_INVALID_ARGUMENT;
  if (!validPath(sourcePath) || !validPath(targetPath)) return finish(merger, KVM_INVALID_ARGUMENT);
  Policies source;
  // The source is read before the target's lock is taken and is not under that lock.
  const int read = readPolicies(sourcePath, source);
  if (read != KVM_OK) return finish(merger, read);
  return finish(merger, updatePolicies(targetPath, [&source](Policies& target, bool& changed) {
                  // Set union: entries already in the target stay as they are, and changed turns
                  // true once any insert succeeds; source {(a,x),(b,y)} into target {(a,x)} adds
                  // only (b,y).
                  for (const auto& entry : source.entries) changed = target.entries.insert(entry).second || changed;
                  // The newer of the two dates wins.
                  if (source.date > target.date) {
                    target.date = source.date;
                    changed = true;
                  }
                  return KVM_OK;
                }));
}

ORVAN_EXPORT int AddApplicationToGroup(KvMergerHandle merger, const char* policiesPath, const char* group,
                                       const char* application) {
  if (!merger) return KVM_INVALID_ARGUMENT;
  // Group, a TAB and the application must fit in KVM_MAX_LINE, the parser's line limit, so the
  // written file parses again.
  if (!validPath(policiesPath) || !group || !application || !Policies::validName(group) ||
      !Policies::validName(application) ||
      std::char_traits<char>::length(group) + 1 + std::char_traits<char>::length(application) > KVM_MAX_LINE)
    return finish(merger, KVM_INVALID_ARGUMENT);
  return finish(merger, updatePolicies(policiesPath, [&](Policies& policies, bool& changed) {
                  // A pair already present leaves the file and its date untouched.
                  changed = policies.entries.emplace(group, application).second;
                  if (changed) policies.date = now();
                  return KVM_OK;
                }));
}
