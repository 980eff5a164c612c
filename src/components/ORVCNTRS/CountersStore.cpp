/*
 * Finds, reads and rewrites the counters file. loadCounters reads at most one byte more than the
 * largest valid file and hands the bytes to CountersFile::parse. updateCounters holds the
 * machine-wide mutex for the whole read-modify-write: it deletes leftover temporaries, loads the
 * file (moving a damaged one aside), applies the caller's change, prunes, bumps the generation and
 * replaces the file. Nothing is written unless both the load and the change return ORVCOUNT_OK.
 */
#include "CountersStore.h"

#include "platform/folders.h"
#include "platform/machine.h"
#include "platform/sync.h"

#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace orvcount {

namespace {

// Milliseconds updateCounters waits for the writer mutex; running out gives ORVCOUNT_BUSY rather
// than an error.
constexpr std::uint32_t kLockTimeoutMs = 10000;

// Every user reads the counters; only those who may write the folder (the monitor, an
// administrator) change them.
constexpr mode_t kCountersFileMode = 0644;

// Every writer holds the lock while its temporary file exists, so one found under the lock
// was left by a writer that died.
void removeStaleTemporaries(const fs::path& path) {
  // For a counters file named OrvCntrs.dat the prefix is ".OrvCntrs.dat.", and isTempName decides
  // which names with it are temporaries.
  const std::string prefix = "." + path.filename().string() + ".";
  std::error_code ec;
  // An error while listing stops the sweep without failing the update, and a failed removal is
  // ignored too.
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (platform::TempFile::isTempName(it->path().filename().string(), prefix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

Day today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon is stored as is, so January is month 0 here; only the year is shifted to a full year.
  return {local.tm_year + 1900, local.tm_mon, local.tm_mday};
}

fs::path countersFilePath() {
  const fs::path common = platform::specialFolder(platform::SpecialFolder::CommonAppData);
  // With no common folder the path is empty, which loadCounters reports as ORVCOUNT_READ_ERROR and
  // updateCounters as ORVCOUNT_WRITE_ERROR.
  return common.empty() ? common : common / kOrvCountFileFolder / kOrvCountFileName;
}

std::int32_t loadCounters(const fs::path& path, std::optional<CountersFile>& out) {
  out.reset();
  if (path.empty()) return ORVCOUNT_READ_ERROR;
  std::error_code ec;
  const auto status = fs::status(path, ec);
  // A not_found type means a missing file whether or not ec is set; any other status error is a
  // read failure.
  if (ec || status.type() == fs::file_type::not_found) {
    if (status.type() != fs::file_type::not_found) return ORVCOUNT_READ_ERROR;
    out.emplace(today());
    return ORVCOUNT_OK;
  }
  if (status.type() != fs::file_type::regular) return ORVCOUNT_BAD_FILE;

  std::ifstream in(path, std::ios::binary);
  if (!in) return ORVCOUNT_READ_ERROR;
  // One byte more than the largest valid file tells an oversized file apart.
  const std::size_t limit = kOrvCountHeaderBytes + kOrvCountMaxBodyBytes + 1;
  std::vector<std::uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  if (in.bad()) return ORVCOUNT_READ_ERROR;
  // gcount is the number of bytes actually read, so a short file shrinks the buffer to its true
  // length before parsing.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  out = CountersFile::parse(bytes.data(), bytes.size());
  return out ? ORVCOUNT_OK : ORVCOUNT_BAD_FILE;
}

std::int32_t updateCounters(const fs::path& path, const std::function<std::int32_t(CountersFile&)>& change) {
  std::error_code ec;
  if (path.empty() || !platform::ensureFolder(path.parent_path(), 0755)) return ORVCOUNT_WRITE_ERROR;

  platform::Mutex lock = platform::createMutex(kOrvCountLockName, false, true);
  if (!lock) return ORVCOUNT_WRITE_ERROR;
  const platform::WaitResult waited = lock.wait(kLockTimeoutMs);
  if (waited == platform::WaitResult::Timeout) return ORVCOUNT_BUSY;
  if (waited == platform::WaitResult::Failed) return ORVCOUNT_WRITE_ERROR;

  removeStaleTemporaries(path);
  std::optional<CountersFile> file;
  std::int32_t result = loadCounters(path, file);
  // The damaged file is renamed rather than overwritten, so its bytes survive; if the rename fails
  // nothing is written.
  if (result == ORVCOUNT_BAD_FILE) {
    fs::path aside = path;
    aside.replace_filename("OrvCntrs.bad");
    fs::rename(path, aside, ec);
    if (ec)
      result = ORVCOUNT_WRITE_ERROR;
    else {
      file.emplace(today());
      result = ORVCOUNT_OK;
    }
  }
  if (result == ORVCOUNT_OK) {
    result = change(*file);
    if (result == ORVCOUNT_OK) {
      // Pruning against today before each write drops rows that have left the kept period.
      file->prune(today());
      // Each successful write raises the generation by one.
      file->setGeneration(file->generation() + 1);
      if (platform::replaceFile(path, file->serialize(), kCountersFileMode) != platform::kSuccess)
        result = ORVCOUNT_WRITE_ERROR;
    }
  }
  // Reached on every path after a successful wait, so the mutex is not left held by a failed
  // change or write.
  lock.release();
  return result;
}

}  // namespace orvcount
