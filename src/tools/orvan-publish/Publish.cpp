/*
 * Publishes product files into an update repository signed with a secret key. makeKeys creates a
 * key pair, writes the secret key, wipes it from memory and stores the public key as text.
 * publishRepository builds a manifest from the known product files found under o.from, numbering
 * it one past the manifest already in o.to. It checks that the manifest reads back, then copies
 * each file into o.to/files through a temporary name. Only then does it write the signature and
 * the manifest, and last it deletes files the new manifest no longer lists, adding a line for each
 * published file and a summary to report.
 */
#include "Publish.h"

#include "ComponentFiles.h"
#include "Keys.h"
#include "KnownFiles.h"
#include "Manifest.h"
#include "SignatureFile.h"
#include "platform/folders.h"

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <set>

namespace fs = std::filesystem;

namespace publish {

namespace {

// 256 << 20 is 268,435,456 bytes, the largest signature file read to count identifiers.
constexpr std::size_t kMaxSignatureFile = 256u << 20;

bool writeText(const fs::path& file, const std::string& text, unsigned mode = 0644) {
  return platform::replaceFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                               mode) == platform::kSuccess;
}

// A file that readFile cannot read within max comes back as an empty string, so a missing manifest
// or signature file reads as empty text.
std::string readText(const fs::path& file, std::size_t max) {
  std::vector<std::uint8_t> bytes;
  if (componentfiles::readFile(file, max, bytes) != platform::kSuccess) return {};
  return std::string(bytes.begin(), bytes.end());
}

// Today's date in UTC, such as 2024-01-31 in the %Y-%m-%d pattern.
std::string today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  char text[16] = {};
  gmtime_r(&now, &utc);
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// Copies a file into the repository through a temporary name, so a reader never sees half.
bool copyInto(const fs::path& source, const fs::path& target) {
  // The temporary file sits in the same folder as a hidden name: files/a.dat gets
  // files/.a.dat.tmp. A leftover one is removed first, because copy_file with default options
  // fails when the target exists.
  const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
  std::error_code ec;
  fs::remove(temp, ec);
  if (!fs::copy_file(source, temp, ec) || ec) return false;
  fs::rename(temp, target, ec);
  return !ec;
}

}  // namespace

bool makeKeys(const fs::path& secretKey, const fs::path& publicKey, std::string& why) {
  qxupdate::PublicKey pk{};
  qxupdate::SecretKey sk{};
  if (!qxupdate::makeKeyPair(pk, sk)) {
    why = "cannot make a key pair";
    return false;
  }
  const bool saved = qxupdate::writeSecretKey(secretKey, sk, why);
  // The secret key is wiped whether or not it was saved.
  sodium_memzero(sk.data(), sk.size());
  if (!saved) {
    why = secretKey.string() + ": " + why;
    return false;
  }
  if (!writeText(publicKey, qxupdate::publicKeyText(pk))) {
    why = publicKey.string() + ": cannot write the public key";
    return false;
  }
  return true;
}

bool publishRepository(const Options& o, std::string& report, std::string& why) {
  if (!qxupdate::cryptoReady()) {
    why = "the cryptographic library cannot be used";
    return false;
  }
  auto key = qxupdate::readSecretKey(o.secretKey, why);
  if (!key) {
    why = o.secretKey.string() + ": " + why;
    return false;
  }
  // The guard wipes the secret key when the function returns, on every path.
  struct Wipe {
    qxupdate::SecretKey& k;
    ~Wipe() { sodium_memzero(k.data(), k.size()); }
  } wipe{*key};

  std::error_code ec;
  const fs::path files = o.to / "files";
  fs::create_directories(files, ec);
  if (ec) {
    why = files.string() + ": " + ec.message();
    return false;
  }
  // With no readable previous manifest, the serial starts at 1 and both versions default to
  // ORVAN_PRODUCT_VERSION.
  const std::optional<qxupdate::Manifest> previous =
      qxupdate::parseManifest(readText(o.to / "manifest", qxupdate::kMaxManifestSize));

  qxupdate::Manifest m;
  // A previous serial of 41 gives 42.
  m.serial = previous ? previous->serial + 1 : 1;
  m.date = o.date.value_or(today());
  // An option given on the command line wins, then the previous manifest's value, then the
  // built-in product version.
  m.programVersion = o.programVersion.value_or(previous ? previous->programVersion : ORVAN_PRODUCT_VERSION);
  m.helpVersion = o.helpVersion.value_or(previous ? previous->helpVersion : ORVAN_PRODUCT_VERSION);
  m.news = o.news.value_or("");
  m.restart = o.restart;

  for (const qxupdate::KnownName& known : qxupdate::knownFiles()) {
    const auto where = qxupdate::knownFile(known.kind, known.name);
    const fs::path source = o.from / where->relative;
    struct stat st {};
    // Files that do not exist under o.from are skipped. lstat does not follow links, so a symbolic
    // link counts as not a plain file and stops the run.
    if (::lstat(source.c_str(), &st) != 0) continue;
    if (!S_ISREG(st.st_mode)) {
      why = source.string() + ": not a plain file";
      return false;
    }
    qxupdate::ManifestFile file;
    file.kind = known.kind;
    file.name = std::string(known.name);
    const auto digest = qxupdate::fileDigest(source, &file.size);
    if (!digest) {
      why = source.string() + ": cannot read";
      return false;
    }
    file.sha256 = *digest;
    // totalCount is the number of identifiers in the new file, and newCount is those missing from
    // the copy already published. Old A B and new B C D give 3 in total, 2 new.
    if (known.kind == qxupdate::FileKind::Signatures) {
      const auto ids = qxupdate::signatureIds(readText(source, kMaxSignatureFile));
      const auto oldIds = qxupdate::signatureIds(readText(files / file.name, kMaxSignatureFile));
      const std::set<std::string> old(oldIds.begin(), oldIds.end());
      m.totalCount = static_cast<std::uint32_t>(ids.size());
      for (const std::string& id : ids) m.newCount += old.count(id) ? 0 : 1;
    }
    m.files.push_back(std::move(file));
  }
  if (m.files.empty()) {
    why = o.from.string() + ": no product files to publish";
    return false;
  }
  const std::string text = qxupdate::writeManifest(m);
  // The manifest is checked by reading it back before anything in the repository changes.
  if (!qxupdate::parseManifest(text, &why)) {
    why = "the manifest does not read back: " + why;
    return false;
  }

  std::set<std::string> published;
  // Files are copied before the signature and manifest are written, so a manifest never names a
  // file that is not yet in place.
  for (const qxupdate::ManifestFile& file : m.files) {
    const fs::path source = o.from / qxupdate::knownFile(file.kind, file.name)->relative;
    if (!copyInto(source, files / file.name)) {
      why = (files / file.name).string() + ": cannot write";
      return false;
    }
    published.insert(file.name);
    report += std::string(qxupdate::kindName(file.kind)) + "\t" + file.name + "\t" + std::to_string(file.size) + "\n";
  }
  // The signature goes first: a reader between the two writes sees a mismatch and retries
  // later, never an unsigned manifest.
  if (!writeText(o.to / "manifest.sig", qxupdate::signatureText(qxupdate::sign(text, *key))) ||
      !writeText(o.to / "manifest", text)) {
    why = o.to.string() + ": cannot write the manifest";
    return false;
  }
  // Files the new manifest does not list are deleted only after it is written. Removal errors are
  // ignored, and an iteration error ends the sweep.
  for (fs::directory_iterator it(files, ec), end; !ec && it != end; it.increment(ec)) {
    if (!published.count(it->path().filename().string())) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
  report += "serial\t" + std::to_string(m.serial) + "\nidentifiers\t" + std::to_string(m.newCount) + " new, " +
            std::to_string(m.totalCount) + " in total\n";
  return true;
}

}  // namespace publish
