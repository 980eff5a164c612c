/*
 * Handles the keys and signatures that vouch for updates, plus SHA-256 digests of files. A key is
 * stored as one text line, a tag followed by hex, and a signature as hex with a newline.
 * libsodium's crypto_sign functions make and check detached signatures, and OpenSSL's EVP
 * interface computes digests. Secret key text is wiped with sodium_memzero once parsed or written,
 * and the secret key file must be readable only by its owner.
 */
#include "Keys.h"

#include "ComponentFiles.h"
#include "platform/folders.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace qxupdate {

namespace {

constexpr std::string_view kPublicTag = "ORVAN-UPDATE-PUBLIC-KEY ";
constexpr std::string_view kSecretTag = "ORVAN-UPDATE-SECRET-KEY ";
constexpr std::size_t kMaxKeyFile = 4096;

template <std::size_t N>
bool fromHex(std::string_view text, std::array<std::uint8_t, N>& out) {
  // Accepts exactly 2N hex digits and nothing else. For N = 4, "0a1b2c3d" fills the array, while
  // "0a1b2c3" and "0a1b2c3dx" fail.
  std::size_t written = 0;
  const char* end = nullptr;
  return text.size() == 2 * N &&
         sodium_hex2bin(out.data(), N, text.data(), text.size(), nullptr, &written, &end) == 0 && written == N &&
         end == text.data() + text.size();
}

// The text after `tag` on the file's single line.
std::optional<std::string> keyLine(const std::filesystem::path& file, std::string_view tag) {
  std::vector<std::uint8_t> bytes;
  if (componentfiles::readFile(file, kMaxKeyFile, bytes) != platform::kSuccess) return std::nullopt;
  std::string text(bytes.begin(), bytes.end());
  sodium_memzero(bytes.data(), bytes.size());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.rfind(tag, 0) != 0) return std::nullopt;
  return text.substr(tag.size());
}

}  // namespace

bool cryptoReady() {
  // As a function-local static, sodium_init runs once. It returns 1 when already initialized,
  // which also counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string toHex(std::span<const std::uint8_t> bytes) {
  // sodium_bin2hex writes a terminating zero; that is why one extra byte is allocated and why
  // pop_back removes it.
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes.data(), bytes.size());
  out.pop_back();
  return out;
}

bool makeKeyPair(PublicKey& publicKey, SecretKey& secretKey) {
  return cryptoReady() && crypto_sign_keypair(publicKey.data(), secretKey.data()) == 0;
}

std::string publicKeyText(const PublicKey& key) { return std::string(kPublicTag) + toHex(key) + "\n"; }

std::optional<PublicKey> readPublicKey(const std::filesystem::path& file) {
  const auto line = keyLine(file, kPublicTag);
  PublicKey key{};
  if (!line || !fromHex(*line, key)) return std::nullopt;
  return key;
}

std::optional<SecretKey> readSecretKey(const std::filesystem::path& file, std::string& why) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    why = "cannot read the secret key file";
    return std::nullopt;
  }
  // Any group or other permission bit refuses the key: 0600 and 0400 pass, 0640 does not.
  if ((st.st_mode & 077) != 0) {
    why = "the secret key file may be read by others (it must be 0600)";
    return std::nullopt;
  }
  auto line = keyLine(file, kSecretTag);
  SecretKey key{};
  const bool ok = line && fromHex(*line, key);
  // The hex text is wiped whether or not it parsed.
  if (line) sodium_memzero(line->data(), line->size());
  if (!ok) {
    why = "the secret key file is damaged";
    return std::nullopt;
  }
  return key;
}

bool writeSecretKey(const std::filesystem::path& file, const SecretKey& key, std::string& why) {
  std::string text = std::string(kSecretTag) + toHex(key) + "\n";
  // createFileOnce does not overwrite, so an existing key file yields kFileExists and a message
  // saying so.
  const platform::ErrorCode result =
      platform::createFileOnce(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0600);
  sodium_memzero(text.data(), text.size());
  if (result == platform::kSuccess) return true;
  why = result == platform::kFileExists ? "the file exists already" : "cannot write the file";
  return false;
}

Signature sign(std::string_view message, const SecretKey& key) {
  Signature signature{};
  crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), key.data());
  return signature;
}

std::string signatureText(const Signature& signature) { return toHex(signature) + "\n"; }

bool verify(std::string_view message, std::string_view text, const PublicKey& key) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  Signature signature{};
  return cryptoReady() && fromHex(text, signature) &&
         crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size(), key.data()) == 0;
}

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  // A null context_ marks a failed hash from here on: add then does nothing, and finish returns
  // zeros.
  if (context_ && EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
    EVP_MD_CTX_free(context_);
    context_ = nullptr;
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::add(const std::uint8_t* data, std::size_t size) {
  if (context_ && EVP_DigestUpdate(context_, data, size) != 1) {
    EVP_MD_CTX_free(context_);
    context_ = nullptr;
  }
}

// A context that failed gives an all-zero digest, which no file's digest matches in practice;
// the caller compares it with the manifest's and refuses the file.
Digest Sha256::finish() {
  Digest digest{};
  unsigned int size = 0;
  if (context_ && (EVP_DigestFinal_ex(context_, digest.data(), &size) != 1 || size != digest.size())) digest.fill(0);
  return digest;
}

std::optional<Digest> fileDigest(const std::filesystem::path& file, std::uint64_t* size) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a link.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  Sha256 hash;
  std::vector<std::uint8_t> buffer(1 << 20);
  std::uint64_t total = 0;
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    hash.add(buffer.data(), static_cast<std::size_t>(n));
    total += static_cast<std::uint64_t>(n);
  }
  ::close(fd);
  // size is set only once the whole file has been read.
  if (size) *size = total;
  return hash.finish();
}

}  // namespace qxupdate
