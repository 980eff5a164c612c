#include "SecretCipher.h"

#include "StoreFormat.h"
#include "interfaces/RecordBytes.h"

#include <cstring>
#include <random>

namespace zircfg {

namespace {

std::uint32_t rotl(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

void quarterRound(std::uint32_t* s, int a, int b, int c, int d) {
  s[a] += s[b]; s[d] ^= s[a]; s[d] = rotl(s[d], 16);
  s[c] += s[d]; s[b] ^= s[c]; s[b] = rotl(s[b], 12);
  s[a] += s[b]; s[d] ^= s[a]; s[d] = rotl(s[d], 8);
  s[c] += s[d]; s[b] ^= s[c]; s[b] = rotl(s[b], 7);
}

void block(const SecretKey& key, const Nonce& nonce, std::uint32_t counter, std::uint8_t out[64]) {
  std::uint32_t state[16] = {0x61707865u, 0x3320646eu, 0x79622d32u, 0x6b206574u};
  for (int i = 0; i < 8; ++i) state[4 + i] = recordGetU32(key.data(), 4 * i);
  state[12] = counter;
  for (int i = 0; i < 3; ++i) state[13 + i] = recordGetU32(nonce.data(), 4 * i);
  std::uint32_t w[16];
  std::memcpy(w, state, sizeof w);
  for (int round = 0; round < 10; ++round) {
    quarterRound(w, 0, 4, 8, 12);
    quarterRound(w, 1, 5, 9, 13);
    quarterRound(w, 2, 6, 10, 14);
    quarterRound(w, 3, 7, 11, 15);
    quarterRound(w, 0, 5, 10, 15);
    quarterRound(w, 1, 6, 11, 12);
    quarterRound(w, 2, 7, 8, 13);
    quarterRound(w, 3, 4, 9, 14);
  }
  for (int i = 0; i < 16; ++i) recordPutU32(out, 4 * i, w[i] + state[i]);
}

}  // namespace

void chacha20Xor(const SecretKey& key, const Nonce& nonce, std::uint32_t counter,
                 std::span<std::uint8_t> data) {
  std::uint8_t stream[64];
  for (std::size_t at = 0; at < data.size(); at += 64, ++counter) {
    block(key, nonce, counter, stream);
    const std::size_t n = std::min<std::size_t>(64, data.size() - at);
    for (std::size_t i = 0; i < n; ++i) data[at + i] ^= stream[i];
  }
}

void randomBytes(std::span<std::uint8_t> out) {
  std::random_device device;  // the system's generator (getrandom) on this platform
  for (std::size_t i = 0; i < out.size(); i += 4) {
    const std::uint32_t r = device();
    for (std::size_t k = 0; k < 4 && i + k < out.size(); ++k)
      out[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
  }
}

std::vector<std::uint8_t> sealSecret(const SecretKey& key, const std::string& text) {
  Nonce nonce{};
  randomBytes(nonce);
  std::vector<std::uint8_t> sealed(nonce.begin(), nonce.end());
  sealed.resize(nonce.size() + 4 + text.size());
  const auto* textBytes = reinterpret_cast<const std::uint8_t*>(text.data());
  recordPutU32(sealed.data(), nonce.size(), crc32({textBytes, text.size()}));
  std::memcpy(sealed.data() + nonce.size() + 4, text.data(), text.size());
  chacha20Xor(key, nonce, 1, std::span(sealed).subspan(nonce.size()));
  return sealed;
}

std::optional<std::string> openSecret(const SecretKey& key, std::span<const std::uint8_t> sealed) {
  Nonce nonce{};
  if (sealed.size() < nonce.size() + 4) return std::nullopt;
  std::memcpy(nonce.data(), sealed.data(), nonce.size());
  std::vector<std::uint8_t> plain(sealed.begin() + nonce.size(), sealed.end());
  chacha20Xor(key, nonce, 1, plain);
  const std::span<const std::uint8_t> text(plain.data() + 4, plain.size() - 4);
  if (crc32(text) != recordGetU32(plain.data(), 0)) return std::nullopt;
  for (std::uint8_t c : text)
    if (c == 0) return std::nullopt;
  return std::string(text.begin(), text.end());
}

}  // namespace zircfg
