// Signing keys and detached signatures of updates through libsodium (Ed25519), and the
// SHA-256 digests of their files through OpenSSL's EVP, which uses the processor's SHA
// instructions (four times libsodium's portable SHA-256 here, which would make hashing alone
// slower than downloading). Key files are one line of text:
//   ORVAN-UPDATE-PUBLIC-KEY <64 hex digits>
//   ORVAN-UPDATE-SECRET-KEY <128 hex digits>     (created 0600, never printed)
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <openssl/types.h>
#include <sodium.h>

namespace qxupdate {

using PublicKey = std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES>;
using SecretKey = std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES>;
using Signature = std::array<std::uint8_t, crypto_sign_BYTES>;
using Digest = std::array<std::uint8_t, 32>;

// Initialises libsodium once; false when it cannot be used.
bool cryptoReady();

std::string toHex(std::span<const std::uint8_t> bytes);

// Makes a key pair; the secret key is wiped by the caller with sodium_memzero.
bool makeKeyPair(PublicKey& publicKey, SecretKey& secretKey);
std::string publicKeyText(const PublicKey& key);
// Reads a key file of at most 4 KiB; nullopt when it is missing or malformed.
std::optional<PublicKey> readPublicKey(const std::filesystem::path& file);
// The secret key file must not be readable by group or others.
std::optional<SecretKey> readSecretKey(const std::filesystem::path& file, std::string& why);
// Writes the secret key to a new file, mode 0600 (never over an existing one).
bool writeSecretKey(const std::filesystem::path& file, const SecretKey& key, std::string& why);

Signature sign(std::string_view message, const SecretKey& key);
std::string signatureText(const Signature& signature);
// True only when `signatureText` is a well-formed signature of `message` by `key`.
bool verify(std::string_view message, std::string_view signatureText, const PublicKey& key);

// SHA-256 fed in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void add(const std::uint8_t* data, std::size_t size);
  Digest finish();

 private:
  EVP_MD_CTX* context_;
};

// Digest of a whole file; nullopt when it cannot be read.
std::optional<Digest> fileDigest(const std::filesystem::path& file, std::uint64_t* size = nullptr);

}  // namespace qxupdate
