// The secret sealing of earlier versions of the configuration store, made here as they made
// it: a 12-byte nonce, then ChaCha20 (RFC 8439, block counter 1) over the text's CRC-32
// (little-endian) and the text.
#pragma once

#include "SecretCipher.h"
#include "StoreFormat.h"
#include "interfaces/RecordBytes.h"

#include <sodium.h>

#include <string>
#include <vector>

inline std::vector<std::uint8_t> legacySeal(const zircfg::SecretKey& key, const std::string& text) {
  std::vector<std::uint8_t> sealed(12 + 4 + text.size());
  for (std::size_t i = 0; i < 12; ++i) sealed[i] = static_cast<std::uint8_t>(0xA0 + i);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  recordPutU32(sealed.data(), 12, zircfg::crc32({bytes, text.size()}));
  std::copy(text.begin(), text.end(), sealed.begin() + 16);
  crypto_stream_chacha20_ietf_xor_ic(sealed.data() + 12, sealed.data() + 12, sealed.size() - 12, sealed.data(), 1,
                                     key.data());
  return sealed;
}
