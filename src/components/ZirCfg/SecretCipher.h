// Sealing of the texts the store keeps secret (the proxy password), with libsodium.
//
// Scheme: libsodium's crypto_secretbox (XSalsa20-Poly1305) with a 256-bit key chosen at
// random per install and kept in its own file beside the store, readable by its owner only;
// a fresh random 192-bit nonce per sealing. Sealed form: "ZSB1", the nonce (24 bytes), then the
// box (16-byte tag and the text). The tag tells a wrong key or any changed byte from the text.
//
// Entries written by earlier versions ("legacy": a 12-byte nonce, then the ChaCha20 (RFC 8439,
// block counter 1) encryption of the text's CRC-32 and the text) are still opened, through
// libsodium's ChaCha20, and reported as legacy so the store seals them again the new way.
//
// What it protects against: the password showing in clear to anyone who sees the store file
// without its key (copies, backups, support packages, a glance at the file), and a changed
// sealed entry being taken for a password. It does not protect against someone who may read
// the key file as well (its owner, an administrator).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zircfg {

using SecretKey = std::array<std::uint8_t, 32>;

// Empty when libsodium cannot start (no random generator): nothing is then sealed.
std::vector<std::uint8_t> sealSecret(const SecretKey& key, const std::string& text);

struct OpenedSecret {
  std::string text;
  bool legacy = false;  // sealed by an earlier version: to be sealed again
  bool operator==(const OpenedSecret&) const = default;
};
// nullopt when the sealed bytes do not open with this key.
std::optional<OpenedSecret> openSecret(const SecretKey& key, std::span<const std::uint8_t> sealed);

// Random bytes from libsodium's generator; false when it cannot start.
bool randomBytes(std::span<std::uint8_t> out);

}  // namespace zircfg
