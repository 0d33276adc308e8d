#include "platform/utf.h"

#include "utf_codec.h"

namespace ts {

using detail::BAD_SEQUENCE;

std::u16string utf8_to_utf16(std::string_view utf8, bool* replaced) {
  std::u16string out;
  out.reserve(utf8.size());
  bool bad = false;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = detail::decode_utf8(utf8, i);
    if (c == BAD_SEQUENCE) {
      c = REPLACEMENT_CHARACTER;
      bad = true;
    }
    detail::append_utf16(out, c);
  }
  if (replaced) *replaced = bad;
  return out;
}

std::string utf16_to_utf8(std::u16string_view utf16, bool* replaced) {
  std::string out;
  out.reserve(utf16.size());
  bool bad = false;
  for (std::size_t i = 0; i < utf16.size();) {
    char32_t c = detail::decode_utf16(utf16, i);
    if (c == BAD_SEQUENCE) {
      c = REPLACEMENT_CHARACTER;
      bad = true;
    }
    detail::append_utf8(out, c);
  }
  if (replaced) *replaced = bad;
  return out;
}

char32_t decode_utf8_at(std::string_view s, std::size_t& i) noexcept {
  static_assert(BAD_UTF8_SEQUENCE == BAD_SEQUENCE);
  return detail::decode_utf8(s, i);
}

bool is_valid_utf8(std::string_view bytes) noexcept {
  for (std::size_t i = 0; i < bytes.size();)
    if (detail::decode_utf8(bytes, i) == BAD_SEQUENCE) return false;
  return true;
}

}  // namespace ts
