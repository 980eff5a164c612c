#include "CountersStore.h"

#include "platform/folders.h"
#include "platform/sync.h"

#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace orvcount {

namespace {

constexpr std::uint32_t kLockTimeoutMs = 10000;

bool writeWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  const fs::path temp = platform::uniqueTempFile(path.parent_path(), "OrvCntrs");
  if (temp.empty()) return false;
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    ok = out.good();
  }
  std::error_code ec;
  if (ok) fs::rename(temp, path, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

// Every writer holds the lock while its temporary file exists, so one found under the lock
// was left by a writer that died.
void removeStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == 16 && name.rfind("OrvCntrs", 0) == 0 && name.ends_with(".tmp")) {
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
  return {local.tm_year + 1900, local.tm_mon, local.tm_mday};
}

fs::path countersFilePath() {
  return platform::specialFolder(platform::SpecialFolder::CommonAppData) / kOrvCountFileFolder /
         kOrvCountFileName;
}

std::int32_t loadCounters(const fs::path& path, std::optional<CountersFile>& out) {
  out.reset();
  std::error_code ec;
  const auto status = fs::status(path, ec);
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
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  out = CountersFile::parse(bytes.data(), bytes.size());
  return out ? ORVCOUNT_OK : ORVCOUNT_BAD_FILE;
}

std::int32_t updateCounters(const fs::path& path,
                            const std::function<std::int32_t(CountersFile&)>& change) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);

  platform::Mutex lock = platform::createMutex(kOrvCountLockName, false, true);
  if (!lock) return ORVCOUNT_WRITE_ERROR;
  const platform::WaitResult waited = lock.wait(kLockTimeoutMs);
  if (waited == platform::WaitResult::Timeout) return ORVCOUNT_BUSY;
  if (waited == platform::WaitResult::Failed) return ORVCOUNT_WRITE_ERROR;

  removeStaleTemporaries(path.parent_path());
  std::optional<CountersFile> file;
  std::int32_t result = loadCounters(path, file);
  if (result == ORVCOUNT_BAD_FILE) {
    fs::path aside = path;
    aside.replace_filename("OrvCntrs.bad");
    fs::rename(path, aside, ec);
    if (ec) result = ORVCOUNT_WRITE_ERROR;
    else {
      file.emplace(today());
      result = ORVCOUNT_OK;
    }
  }
  if (result == ORVCOUNT_OK) {
    result = change(*file);
    if (result == ORVCOUNT_OK) {
      file->prune(today());
      file->setGeneration(file->generation() + 1);
      if (!writeWhole(path, file->serialize())) result = ORVCOUNT_WRITE_ERROR;
    }
  }
  lock.release();
  return result;
}

}  // namespace orvcount
