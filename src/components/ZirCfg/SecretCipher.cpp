/*
 * Seals texts with libsodium's secretbox under a fresh random nonce, and opens both that form and
 * an older ChaCha20 form checked by CRC-32. openSecret tries the box first and falls back to the
 * older form whenever the box does not open, flagging that result as legacy. Both openers refuse a
 * text that contains a NUL byte. Each of the three public functions first makes sure libsodium has
 * started.
 */
#include "SecretCipher.h"

#include "StoreFormat.h"
#include "interfaces/RecordBytes.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace zircfg {

namespace {

constexpr std::uint8_t kMarker[4] = {'Z', 'S', 'B', '1'};
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kHeaderSize = sizeof kMarker + kNonceSize;
constexpr std::size_t kLegacyNonceSize = crypto_stream_chacha20_ietf_NONCEBYTES;
static_assert(sizeof(SecretKey) == crypto_secretbox_KEYBYTES);
static_assert(sizeof(SecretKey) == crypto_stream_chacha20_ietf_KEYBYTES);

bool ready() { return sodium_init() >= 0; }

bool plainText(std::span<const std::uint8_t> text) { return std::find(text.begin(), text.end(), 0) == text.end(); }

std::optional<std::string> openBox(const SecretKey& key, std::span<const std::uint8_t> sealed) {
  // Needs at least 4 + 24 + 16 = 44 bytes (marker, nonce and tag). The nonce is read from just
  // after the marker.
  if (sealed.size() < kHeaderSize + crypto_secretbox_MACBYTES ||
      !std::equal(std::begin(kMarker), std::end(kMarker), sealed.begin()))
    return std::nullopt;
  const std::span<const std::uint8_t> box = sealed.subspan(kHeaderSize);
  std::vector<std::uint8_t> text(box.size() - crypto_secretbox_MACBYTES);
  if (crypto_secretbox_open_easy(text.data(), box.data(), box.size(), sealed.data() + sizeof kMarker, key.data()) !=
          0 ||
      !plainText(text))
    return std::nullopt;
  return std::string(text.begin(), text.end());
}

std::optional<std::string> openLegacy(const SecretKey& key, std::span<const std::uint8_t> sealed) {
  if (sealed.size() < kLegacyNonceSize + 4) return std::nullopt;
  // The first 4 decrypted bytes hold the CRC-32 of the rest. The IETF stream is started at block
  // counter 1.
  std::vector<std::uint8_t> plain(sealed.begin() + kLegacyNonceSize, sealed.end());
  crypto_stream_chacha20_ietf_xor_ic(plain.data(), plain.data(), plain.size(), sealed.data(), 1, key.data());
  const std::span<const std::uint8_t> text(plain.data() + 4, plain.size() - 4);
  if (crc32(text) != recordGetU32(plain.data(), 0) || !plainText(text)) return std::nullopt;
  return std::string(text.begin(), text.end());
}

}  // namespace

bool randomBytes(std::span<std::uint8_t> out) {
  if (!ready()) return false;
  randombytes_buf(out.data(), out.size());
  return true;
}

std::vector<std::uint8_t> sealSecret(const SecretKey& key, const std::string& text) {
  // Sized for marker, nonce, tag and text: an 8-byte text gives 4 + 24 + 16 + 8 = 52 bytes, with
  // the tag and ciphertext written from offset 28.
  std::vector<std::uint8_t> sealed(kHeaderSize + crypto_secretbox_MACBYTES + text.size());
  std::copy(std::begin(kMarker), std::end(kMarker), sealed.begin());
  if (!randomBytes(std::span(sealed).subspan(sizeof kMarker, kNonceSize))) return {};
  crypto_secretbox_easy(sealed.data() + kHeaderSize, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                        sealed.data() + sizeof kMarker, key.data());
  return sealed;
}

std::optional<OpenedSecret> openSecret(const SecretKey& key, std::span<const std::uint8_t> sealed) {
  if (!ready()) return std::nullopt;
  if (auto text = openBox(key, sealed)) return OpenedSecret{std::move(*text), false};
  if (auto text = openLegacy(key, sealed)) return OpenedSecret{std::move(*text), true};
  return std::nullopt;
}

}  // namespace zircfg
