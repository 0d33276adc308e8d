#include "tsscript/scramble.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace tsscript {

void ScrambleString(std::string& text, size_t n) {
  const size_t k = std::max<size_t>(1, std::min(n, kScrambleKeyCap));
  std::array<uint8_t, 256> s{};
  for (size_t i = 0; i < 256; ++i) s[i] = static_cast<uint8_t>(i);
  uint8_t j = 0;
  for (size_t i = 0; i < 256; ++i) {
    j = static_cast<uint8_t>(j + s[i] + s[i % k]);
    std::swap(s[i], s[j]);
  }
  uint8_t a = 0, b = 0;
  // The characters, then the terminating zero's position (XORed and cut off again).
  for (size_t p = 0; p <= text.size(); ++p) {
    a = static_cast<uint8_t>(a + 1);
    b = static_cast<uint8_t>(b + s[a]);
    std::swap(s[a], s[b]);
    const uint8_t key = s[static_cast<uint8_t>(s[a] + s[b])];
    if (p < text.size()) text[p] = static_cast<char>(static_cast<uint8_t>(text[p]) ^ key);
  }
}

}  // namespace tsscript
