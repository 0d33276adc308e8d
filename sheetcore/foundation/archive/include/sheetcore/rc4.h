// The published RC4 stream cipher.
#pragma once

#include <cstddef>
#include <cstdint>

struct rc4_state {
  uint8_t S[256];
  uint8_t i;
  uint8_t j;
};

void rc4_schedule(rc4_state& state, const uint8_t* key_begin, const uint8_t* key_end);
// XORs each byte with the keystream; input and output may be the same place.
void rc4_crypt(rc4_state& state, const uint8_t* begin, const uint8_t* end, uint8_t* out);
// The fixed permutation behind the scramble of lock-area passwords: scheduled with the key
// material of the setting "LockAreaKeyMaterial" (Preferences, binary, 1 to 256 bytes) or,
// without it, the built-in material: the bytes 0, 1, ..., n - 1 (n clamped to 1 to 256).
void rc4_schedule_self_keyed(rc4_state& state, int n);
