// Constants shared by the matrix stream writer and reader.
#pragma once

#include <cstdint>

namespace collector::matrix_stream {

inline constexpr uint32_t KIND_STRING = 3;
inline constexpr uint32_t KIND_MATRIX = 5;

// A real element whose upper word is all ones refers to the entry whose identity is its lower
// word. Identities are entry numbers (1..N), never addresses.
inline constexpr uint32_t REFERENCE_WORD = 0xFFFFFFFFu;
inline constexpr uint64_t reference_bits(uint32_t identity) {
  return uint64_t{REFERENCE_WORD} << 32 | identity;
}

// Bytes of the smallest entry: kind and identity, then a string body of length 0.
inline constexpr uint64_t MIN_ENTRY_BYTES = 12;
// Entries a reader accepts at most, whatever the stream's length.
inline constexpr uint32_t MAX_ENTRIES = 1u << 24;

}  // namespace collector::matrix_stream
