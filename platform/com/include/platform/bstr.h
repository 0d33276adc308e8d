// BSTR: UTF-16 text with its length. Memory layout as on Windows: a 4-byte byte count, the
// characters, then a NUL character. Embedded NULs are allowed; a null BSTR is empty text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/com_types.h"

// Copies a NUL-terminated text; null gives null.
BSTR SysAllocString(const OLECHAR* text);
// `length` characters from `text` (zeros when text is null). Null when out of memory.
BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length);
// `length` bytes from `bytes` (zeros when bytes is null), followed by a NUL character.
BSTR SysAllocStringByteLen(const char* bytes, uint32_t length);
// Replace *bstr by a copy of `text` (which may point into *bstr). Non-zero on success.
int SysReAllocString(BSTR* bstr, const OLECHAR* text);
int SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, uint32_t length);
void SysFreeString(BSTR bstr);
// Length in characters / bytes (0 for null).
uint32_t SysStringLen(BSTR bstr);
uint32_t SysStringByteLen(BSTR bstr);

namespace ts {

// UTF-8 text in and out (platform/utf.h converts; ill-formed input becomes U+FFFD).
// A new BSTR (the caller frees it); null only when out of memory.
BSTR bstr_from_utf8(std::string_view text);
// The whole text of a BSTR, embedded NULs included; "" for null.
std::string utf8_from_bstr(BSTR bstr);
std::u16string_view bstr_view(BSTR bstr);

// Owns one BSTR.
class Bstr {
 public:
  Bstr() noexcept = default;
  explicit Bstr(std::string_view utf8) : b_(bstr_from_utf8(utf8)) {}
  explicit Bstr(std::u16string_view text)
      : b_(SysAllocStringLen(text.data(), static_cast<uint32_t>(text.size()))) {}
  Bstr(const Bstr& other) : b_(copy(other.b_)) {}
  Bstr(Bstr&& other) noexcept : b_(std::exchange(other.b_, nullptr)) {}
  ~Bstr() { SysFreeString(b_); }
  Bstr& operator=(Bstr other) noexcept {
    std::swap(b_, other.b_);
    return *this;
  }

  BSTR get() const noexcept { return b_; }
  uint32_t length() const noexcept { return SysStringLen(b_); }
  bool empty() const noexcept { return length() == 0; }
  std::string utf8() const { return utf8_from_bstr(b_); }
  std::u16string_view view() const noexcept { return bstr_view(b_); }

  // For out-parameters: frees the current text and hands out its address.
  BSTR* operator&() noexcept {
    reset();
    return &b_;
  }
  void attach(BSTR b) noexcept {
    SysFreeString(b_);
    b_ = b;
  }
  [[nodiscard]] BSTR detach() noexcept { return std::exchange(b_, nullptr); }
  void reset() noexcept { attach(nullptr); }

  // A copy with the same byte length.
  static BSTR copy(BSTR b) {
    return b ? SysAllocStringByteLen(reinterpret_cast<const char*>(b), SysStringByteLen(b))
             : nullptr;
  }

 private:
  BSTR b_ = nullptr;
};

}  // namespace ts
