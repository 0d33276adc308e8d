#include "platform/hresult.h"

#include <cstdio>

namespace ts {

namespace {

struct NamedCode {
  HRESULT code;
  const char* name;
};

#define TS_HRESULT_ENTRY(name, value) {name, #name},
constexpr NamedCode kCodes[] = {TS_HRESULT_CODES(TS_HRESULT_ENTRY)};
#undef TS_HRESULT_ENTRY

}  // namespace

const char* hresult_name(HRESULT hr) {
  for (const NamedCode& c : kCodes)
    if (c.code == hr) return c.name;  // the first of codes that share a value
  return nullptr;
}

std::string hresult_text(HRESULT hr) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(hr));
  const char* name = hresult_name(hr);
  return name ? std::string(name) + " (" + hex + ")" : std::string(hex);
}

}  // namespace ts
