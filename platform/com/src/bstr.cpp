#include "platform/bstr.h"

#include <cstdlib>
#include <cstring>

#include "platform/utf.h"

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);
constexpr uint64_t kMaxBytes = 0xFFFFFFF0u;

char* base_of(BSTR b) { return reinterpret_cast<char*>(b) - kPrefix; }

// A BSTR of `bytes` bytes copied from `data` (zeros when null), NUL-terminated.
BSTR allocate(const void* data, uint64_t bytes) {
  if (bytes > kMaxBytes) return nullptr;
  char* base = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!base) return nullptr;
  const uint32_t count = static_cast<uint32_t>(bytes);
  std::memcpy(base, &count, kPrefix);
  char* text = base + kPrefix;
  if (data)
    std::memcpy(text, data, bytes);
  else
    std::memset(text, 0, bytes);
  std::memset(text + bytes, 0, sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(text);
}

size_t wide_length(const OLECHAR* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return allocate(text, uint64_t{wide_length(text)} * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length) {
  return allocate(text, uint64_t{length} * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, uint32_t length) { return allocate(bytes, length); }

int SysReAllocString(BSTR* bstr, const OLECHAR* text) {
  if (!bstr) return 0;
  BSTR fresh = text ? SysAllocString(text) : nullptr;
  if (text && !fresh) return 0;
  SysFreeString(*bstr);
  *bstr = fresh;
  return 1;
}

int SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, uint32_t length) {
  if (!bstr) return 0;
  BSTR fresh = SysAllocStringLen(text, length);
  if (!fresh) return 0;
  SysFreeString(*bstr);
  *bstr = fresh;
  return 1;
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(base_of(bstr));
}

uint32_t SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  uint32_t count;
  std::memcpy(&count, base_of(bstr), kPrefix);
  return count;
}

uint32_t SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / sizeof(OLECHAR); }

namespace ts {

BSTR bstr_from_utf8(std::string_view text) {
  const std::u16string wide = utf8_to_utf16(text);
  if (wide.size() > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return SysAllocStringLen(wide.data(), static_cast<uint32_t>(wide.size()));
}

std::u16string_view bstr_view(BSTR bstr) {
  return bstr ? std::u16string_view(bstr, SysStringLen(bstr)) : std::u16string_view();
}

std::string utf8_from_bstr(BSTR bstr) { return utf16_to_utf8(bstr_view(bstr)); }

}  // namespace ts
