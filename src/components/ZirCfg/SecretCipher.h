// Encryption of the texts the store keeps secret (the proxy password).
//
// Scheme: ChaCha20 (RFC 8439) with a 256-bit key chosen at random per install and kept in
// its own file beside the store, readable by its owner only; a fresh random 96-bit nonce per
// sealing. Sealed form: nonce (12 bytes) then the encryption of (CRC-32 of the text, 4 bytes
// little-endian, followed by the text). The CRC tells a wrong key or damaged bytes from the
// right text; it is no authentication against someone who may write the store.
//
// What it protects against: the password showing in clear to anyone who sees the store file
// without its key (copies, backups, support packages, a glance at the file). It does not
// protect against someone who may read the key file as well (its owner, an administrator).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zircfg {

using SecretKey = std::array<std::uint8_t, 32>;
using Nonce = std::array<std::uint8_t, 12>;

// The raw ChaCha20 keystream XOR, block counter starting at `counter`.
void chacha20Xor(const SecretKey& key, const Nonce& nonce, std::uint32_t counter,
                 std::span<std::uint8_t> data);

std::vector<std::uint8_t> sealSecret(const SecretKey& key, const std::string& text);
// nullopt when the sealed bytes do not open with this key.
std::optional<std::string> openSecret(const SecretKey& key, std::span<const std::uint8_t> sealed);

// Random bytes from the system's generator.
void randomBytes(std::span<std::uint8_t> out);

}  // namespace zircfg
