// GUID, IID and CLSID: parsing, formatting, comparison and the 16-byte file order.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com_types.h"
#include "platform/hresult.h"

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

namespace ts {
namespace detail {

constexpr int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", optionally in braces; false on anything else.
constexpr bool parse_guid_text(std::string_view text, GUID& out) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return false;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return false;
  uint8_t bytes[16] = {};
  size_t n = 0;
  for (size_t i = 0; i < 36;) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return false;
      ++i;
      continue;
    }
    const int hi = hex_digit(text[i]);
    const int lo = hex_digit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
    i += 2;
  }
  // The text is big-endian throughout.
  out.Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
              bytes[3];
  out.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  out.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) out.Data4[i] = bytes[8 + i];
  return true;
}

}  // namespace detail

// A GUID from a literal at compile time; an invalid text does not compile.
consteval GUID make_guid(std::string_view text) {
  GUID g{};
  if (!detail::parse_guid_text(text, g)) throw "invalid GUID text";
  return g;
}

// Parses a GUID with or without braces, any case; nullopt for anything else.
std::optional<GUID> parse_guid(std::string_view text);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
std::string format_guid(const GUID& guid);

// The 16 bytes as Windows stores a GUID in files: Data1, Data2, Data3 little-endian, then Data4.
std::array<uint8_t, 16> guid_to_bytes(const GUID& guid);
GUID guid_from_bytes(const uint8_t* bytes);

}  // namespace ts

template <>
struct std::hash<GUID> {
  size_t operator()(const GUID& g) const noexcept;
};

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

// Win32-shaped text conversions (UTF-16). StringFromGUID2 answers the characters written
// including the NUL (39), or 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, OLECHAR* buffer, int size);
// S_OK, or CO_E_CLASSSTRING for text that is not a GUID (the ProgID form is not accepted here).
HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid);
HRESULT IIDFromString(const OLECHAR* text, IID* iid);
