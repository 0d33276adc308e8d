#include "sheetcore/rc4.h"

#include <utility>

#include "valuehelpers/registry_dword.h"

void rc4_schedule(rc4_state& state, const uint8_t* key_begin, const uint8_t* key_end) {
  const size_t length = static_cast<size_t>(key_end - key_begin);
  for (int k = 0; k < 256; ++k) state.S[k] = static_cast<uint8_t>(k);
  uint8_t j = 0;
  for (int k = 0; k < 256; ++k) {
    j = static_cast<uint8_t>(j + state.S[k] + (length > 0 ? key_begin[k % length] : 0));
    std::swap(state.S[k], state.S[j]);
  }
  state.i = state.j = 0;
}

void rc4_crypt(rc4_state& state, const uint8_t* begin, const uint8_t* end, uint8_t* out) {
  uint8_t i = state.i, j = state.j;
  for (; begin != end; ++begin, ++out) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + state.S[i]);
    std::swap(state.S[i], state.S[j]);
    *out = static_cast<uint8_t>(*begin ^ state.S[static_cast<uint8_t>(state.S[i] + state.S[j])]);
  }
  state.i = i;
  state.j = j;
}

void rc4_schedule_self_keyed(rc4_state& state, int n) {
  uint8_t material[256];
  size_t length = read_registry_value("Preferences", "LockAreaKeyMaterial", material, sizeof material);
  if (length == 0) {
    length = static_cast<size_t>(n < 1 ? 1 : n > 256 ? 256 : n);
    for (size_t k = 0; k < length; ++k) material[k] = static_cast<uint8_t>(k);
  }
  rc4_schedule(state, material, material + length);
}
