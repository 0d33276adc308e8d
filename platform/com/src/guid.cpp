#include "platform/guid.h"

#include <cstdio>

#include "platform/bstr.h"

namespace ts {

std::optional<GUID> parse_guid(std::string_view text) {
  GUID g{};
  if (!detail::parse_guid_text(text, g)) return std::nullopt;
  return g;
}

std::string format_guid(const GUID& g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

std::array<uint8_t, 16> guid_to_bytes(const GUID& g) {
  std::array<uint8_t, 16> b{};
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(g.Data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) b[4 + i] = static_cast<uint8_t>(g.Data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) b[6 + i] = static_cast<uint8_t>(g.Data3 >> (8 * i));
  for (int i = 0; i < 8; ++i) b[8 + i] = g.Data4[i];
  return b;
}

GUID guid_from_bytes(const uint8_t* b) {
  GUID g{};
  g.Data1 =
      uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
  g.Data2 = static_cast<uint16_t>(b[4] | (b[5] << 8));
  g.Data3 = static_cast<uint16_t>(b[6] | (b[7] << 8));
  for (int i = 0; i < 8; ++i) g.Data4[i] = b[8 + i];
  return g;
}

}  // namespace ts

size_t std::hash<GUID>::operator()(const GUID& g) const noexcept {
  // FNV-1a over the 16 bytes.
  uint64_t h = 1469598103934665603ull;
  for (uint8_t byte : ts::guid_to_bytes(g)) {
    h ^= byte;
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

int StringFromGUID2(REFGUID guid, OLECHAR* buffer, int size) {
  const std::string text = ts::format_guid(guid);
  const int needed = static_cast<int>(text.size()) + 1;
  if (!buffer || size < needed) return 0;
  for (size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
  buffer[text.size()] = 0;
  return needed;
}

namespace {

HRESULT guid_from_wide(const OLECHAR* text, GUID* out, HRESULT bad) {
  if (!out) return E_POINTER;
  if (!text) return bad;
  std::string narrow;
  for (const OLECHAR* p = text; *p; ++p) {
    if (*p > 0x7F || narrow.size() > 38) return bad;
    narrow.push_back(static_cast<char>(*p));
  }
  std::optional<GUID> g = ts::parse_guid(narrow);
  if (!g) return bad;
  *out = *g;
  return S_OK;
}

}  // namespace

HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid) {
  return guid_from_wide(text, clsid, CO_E_CLASSSTRING);
}

HRESULT IIDFromString(const OLECHAR* text, IID* iid) {
  return guid_from_wide(text, iid, CO_E_IIDSTRING);
}
