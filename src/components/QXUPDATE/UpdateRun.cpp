/*
 * Performs one update run. It checks the server address and public key, downloads the manifest and
 * its signature into memory under size limits, verifies and parses the manifest, and compares its
 * serial with the installed one. Each needed file must be known and must differ from the installed
 * one. These files are downloaded one by one into the staging folder and checked, the manifest
 * text is staged too, and install() replaces them all. Failures before the needed files are known
 * go to the signatures status and later ones to each needed kind; from the downloads on, recover()
 * is called first.
 */
#include "UpdateRun.h"

#include "ComponentFiles.h"
#include "Keys.h"
#include "KnownFiles.h"
#include "StagedFile.h"
#include "interfaces/QXUPDATE.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace fs = std::filesystem;

namespace qxupdate {

namespace {

// A signature file larger than 1024 bytes is refused while it downloads.
constexpr std::uint64_t kSignatureFileLimit = 1024;
// 1 MiB of free space is required beyond the download total.
constexpr std::uint64_t kSpaceMargin = 1 << 20;

std::int32_t fetchText(Transfer& transfer, const RunSettings& s, const RunControl& control, const std::string& url,
                       std::uint64_t limit, std::string& out) {
  out.clear();
  // The limit becomes the transfer's maxBytes, so an oversized body fails with
  // QXUPDATE_ERR_BAD_FILE.
  return transfer.fetch(
      url, s.proxy, TransferLimits{s.limits.connectSeconds, s.limits.stallSeconds, limit},
      [&out](const std::uint8_t* data, std::size_t size) {
        out.append(reinterpret_cast<const char*>(data), size);
        return 0;
      },
      [&control](std::uint64_t, std::uint64_t) { return control.cancelled && control.cancelled(); });
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as failure, so the loop cannot spin.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Downloads one file into `staged`, checking its size and digest.
std::int32_t fetchFile(Transfer& transfer, const RunSettings& s, const RunControl& control, const ManifestFile& file,
                       const fs::path& staged, bool executable, std::uint64_t alreadyDone) {
  StagedFile out(staged, executable);
  if (const std::int32_t code = out.failure()) return code;
  std::uint64_t received = 0;
  std::string url = s.server;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += "/files/" + file.name;
  // A body larger than declared is refused as soon as it passes the size (at least 1 byte).
  const std::uint64_t limit = std::max<std::uint64_t>(file.size, 1);
  std::int32_t code = transfer.fetch(
      url, s.proxy, TransferLimits{s.limits.connectSeconds, s.limits.stallSeconds, limit},
      [&](const std::uint8_t* data, std::size_t size) -> std::int32_t {
        received += size;
        // progress->done counts the whole run's bytes, offset by the files already downloaded.
        if (control.progress) control.progress->done = alreadyDone + received;
        return out.add(data, size);
      },
      [&control](std::uint64_t, std::uint64_t) { return control.cancelled && control.cancelled(); });
  Digest digest{};
  std::uint64_t written = 0;
  // finish() runs even after a failed transfer, so the writer thread is joined and the file
  // closed; the transfer's code wins over the close's.
  const std::int32_t closed = out.finish(digest, written);
  if (code == 0) code = closed;
  // A short body passes the transfer but fails here on size; a wrong body fails on the SHA-256.
  if (code == 0 && (written != file.size || digest != file.sha256)) code = QXUPDATE_ERR_BAD_FILE;
  return code;
}

std::int32_t writeStaged(const fs::path& staged, const std::string& text) {
  const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fileErrorCode(errno, QXUPDATE_ERR_STAGING);
  std::int32_t code = 0;
  // fsync makes the staged manifest durable before install.
  if (!writeAll(fd, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) || ::fsync(fd) != 0)
    code = fileErrorCode(errno, QXUPDATE_ERR_STAGING_WRITE);
  ::close(fd);
  return code;
}

std::int32_t& statusOf(RunStatuses& st, FileKind kind) {
  switch (kind) {
    case FileKind::Program: return st.program;
    case FileKind::Help: return st.help;
    // Signatures falls through to the signatures status, as does any value outside the enum.
    case FileKind::Signatures: break;
  }
  return st.signatures;
}

// The installed file is the one the manifest lists already.
bool unchanged(const std::optional<Manifest>& installed, const ManifestFile& file, const fs::path& target) {
  if (!installed) return false;
  for (const ManifestFile& old : installed->files) {
    // The first installed entry with the same name and kind decides. The file on disk must also be
    // a regular file of the declared size; its content is not hashed.
    if (old.name != file.name || old.kind != file.kind) continue;
    std::error_code ec;
    return old.sha256 == file.sha256 && old.size == file.size && fs::is_regular_file(target, ec) &&
           fs::file_size(target, ec) == file.size && !ec;
  }
  return false;
}

}  // namespace

RunStatuses runUpdate(const RunSettings& s, const RunControl& control) {
  RunStatuses st;
  // Puts the code in the signatures status alone, for failures before any needed file is known.
  auto failed = [&st](std::int32_t code) {
    st.signatures = code;
    return st;
  };
  if (control.progress) control.progress->phase = Phase::Connecting;
  if (s.server.empty() || !allowedAddress(s.server)) return failed(QXUPDATE_ERR_NO_SERVER);
  if (!cryptoReady()) return failed(QXUPDATE_ERR_NO_KEY);
  const std::optional<PublicKey> key = readPublicKey(s.publicKeyFile);
  if (!key) return failed(QXUPDATE_ERR_NO_KEY);

  std::string base = s.server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  Transfer transfer;
  std::string text, signature;
  if (const std::int32_t code = fetchText(transfer, s, control, base + "/manifest", kMaxManifestSize, text))
    return failed(code == QXUPDATE_ERR_BAD_FILE ? QXUPDATE_ERR_BAD_MANIFEST : code);
  if (const std::int32_t code = fetchText(transfer, s, control, base + "/manifest.sig", kSignatureFileLimit, signature))
    return failed(code == QXUPDATE_ERR_BAD_FILE ? QXUPDATE_ERR_BAD_SIGNATURE : code);
  // The signature is checked over the raw text before anything is parsed.
  if (!verify(text, signature, *key)) return failed(QXUPDATE_ERR_BAD_SIGNATURE);
  std::string why;
  const std::optional<Manifest> manifest = parseManifest(text, &why);
  if (!manifest) return failed(why == kNotAProductFile ? QXUPDATE_ERR_UNKNOWN_FILE : QXUPDATE_ERR_BAD_MANIFEST);

  const std::optional<Manifest> installed = installedManifest(s.workFolder);
  // An older serial is refused; an equal one returns with nothing fetched.
  if (installed && manifest->serial < installed->serial) return failed(QXUPDATE_ERR_OLDER_VERSION);
  if (installed && manifest->serial == installed->serial) return st;

  struct Needed {
    const ManifestFile* file;
    KnownFile known;
  };
  std::vector<Needed> needed;
  std::uint64_t total = 0;
  for (const ManifestFile& file : manifest->files) {
    const std::optional<KnownFile> known = knownFile(file.kind, file.name);
    // One unknown file fails the whole run before anything is downloaded.
    if (!known) return failed(QXUPDATE_ERR_UNKNOWN_FILE);
    // Unchanged files are neither counted nor downloaded.
    if (unchanged(installed, file, s.installFolder / known->relative)) continue;
    needed.push_back({&file, *known});
    total += file.size;
  }
  // Sets the code in the status of each kind that has a needed file; several files of one kind
  // write the same code, and with none needed it goes to signatures.
  auto failedKinds = [&](std::int32_t code) {
    bool any = false;
    for (const Needed& n : needed) {
      statusOf(st, n.file->kind) = code;
      any = true;
    }
    if (!any) st.signatures = code;
    return st;
  };

  Installer installer(s.installFolder, s.workFolder);
  if (const std::int32_t code = installer.recover()) return failedKinds(code);
  if (const std::int32_t code = installer.prepareStaging()) return failedKinds(code);
  struct statvfs space {};
  // f_bavail times f_frsize is the space free to unprivileged users, so 50 MiB to download needs
  // 51 MiB free. When statvfs itself fails, the check is skipped.
  if (::statvfs(installer.stagingFolder().c_str(), &space) == 0 &&
      static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize < total + kSpaceMargin)
    return failedKinds(QXUPDATE_ERR_DISK_FULL);

  if (control.progress) {
    control.progress->total = total;
    control.progress->done = 0;
    control.progress->phase = Phase::Downloading;
  }
  std::vector<Replacement> replacements;
  std::uint64_t done = 0;
  for (std::size_t i = 0; i < needed.size(); ++i) {
    // Staged files are named by their index in needed: 0, 1, 2 and so on.
    const fs::path staged = installer.stagingFolder() / std::to_string(i);
    const std::int32_t code =
        fetchFile(transfer, s, control, *needed[i].file, staged, needed[i].known.executable, done);
    if (code != 0) {
      installer.recover();
      return failedKinds(code);
    }
    done += needed[i].file->size;
    replacements.push_back({needed[i].known.relative, staged});
  }
  // A cancel that comes after the last byte still stops the run before install.
  if (control.cancelled && control.cancelled()) {
    installer.recover();
    return failedKinds(QXUPDATE_ERR_CANCELLED);
  }
  const fs::path stagedManifest = installer.stagingFolder() / "manifest";
  if (const std::int32_t code = writeStaged(stagedManifest, text)) {
    installer.recover();
    return failedKinds(code);
  }
  // With installFolder /opt/orv and workFolder /opt/orv/work, the staged manifest replaces "work"
  // joined with kInstalledManifest, relative to the install folder like the other replacements.
  replacements.push_back({s.workFolder.lexically_relative(s.installFolder) / kInstalledManifest, stagedManifest});

  if (control.progress) control.progress->phase = Phase::Installing;
  if (const std::int32_t code = installer.install(replacements, control.checkpoint)) {
    installer.recover();
    return failedKinds(code);
  }
  for (const Needed& n : needed) {
    statusOf(st, n.file->kind) =
        n.file->kind == FileKind::Program && manifest->restart ? QXUPDATE_PROGRAM_RESTART : QXUPDATE_UPDATED;
  }
  // The news address is passed on only when webAddress() accepts it.
  if (webAddress(manifest->news)) st.news = manifest->news;
  if (control.progress) control.progress->phase = Phase::Done;
  return st;
}

}  // namespace qxupdate
