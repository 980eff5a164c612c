// Little-endian access to fixed-layout records exchanged with the product's libraries.
// Records keep their documented byte layout; fields are read and written through these
// helpers at their byte offsets, never through packed structures.
#pragma once

#include <stddef.h>
#include <stdint.h>

static inline uint16_t recordGetU16(const uint8_t* record, size_t offset) {
  return (uint16_t)(record[offset] | (record[offset + 1] << 8));
}

static inline void recordPutU16(uint8_t* record, size_t offset, uint16_t v) {
  record[offset] = (uint8_t)v;
  record[offset + 1] = (uint8_t)(v >> 8);
}

static inline uint32_t recordGetU32(const uint8_t* record, size_t offset) {
  const uint8_t* p = record + offset;
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

static inline void recordPutU32(uint8_t* record, size_t offset, uint32_t v) {
  uint8_t* p = record + offset;
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
  p[2] = (uint8_t)(v >> 16);
  p[3] = (uint8_t)(v >> 24);
}

static inline uint64_t recordGetU64(const uint8_t* record, size_t offset) {
  return (uint64_t)recordGetU32(record, offset) | ((uint64_t)recordGetU32(record, offset + 4) << 32);
}

static inline void recordPutU64(uint8_t* record, size_t offset, uint64_t v) {
  recordPutU32(record, offset, (uint32_t)v);
  recordPutU32(record, offset + 4, (uint32_t)(v >> 32));
}
