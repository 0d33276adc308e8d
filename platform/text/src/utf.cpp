#include "platform/utf.h"

#include "utf_codec.h"

namespace ts {

using detail::BAD_SEQUENCE;

namespace {

// Decodes `in` code point by code point and appends each in the other form; a bad sequence
// becomes U+FFFD and sets *replaced.
template <class Out, class In, class Decode, class Append>
Out transcode_utf(In in, Decode decode, Append append, bool* replaced) {
  Out out;
  out.reserve(in.size());
  bool bad = false;
  for (std::size_t i = 0; i < in.size();) {
    char32_t c = decode(in, i);
    if (c == BAD_SEQUENCE) {
      c = REPLACEMENT_CHARACTER;
      bad = true;
    }
    append(out, c);
  }
  if (replaced) *replaced = bad;
  return out;
}

}  // namespace

std::u16string utf8_to_utf16(std::string_view utf8, bool* replaced) {
  return transcode_utf<std::u16string>(utf8, detail::decode_utf8, detail::append_utf16, replaced);
}

std::string utf16_to_utf8(std::u16string_view utf16, bool* replaced) {
  return transcode_utf<std::string>(utf16, detail::decode_utf16, detail::append_utf8, replaced);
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
