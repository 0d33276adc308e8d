// Stored component properties: the reader never crashes, and whatever it accepts saves to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "compbase/prop_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPropExchange px(false);
  if (!CPropExchange::Load(std::span(data, size), px)) return 0;
  // Saving repeats what was loaded: rebuild a saving exchange from the loaded properties.
  CPropExchange out(false, px.GetVersion());
  for (auto [name, value] : px.properties()) out.PX_String(name.c_str(), value);
  const std::vector<uint8_t> again = out.Save();
  bool names_plain = true;
  for (const auto& [name, value] : px.properties())
    if (name.find('\0') != std::string::npos) names_plain = false;
  if (names_plain && (again.size() != size || !std::equal(again.begin(), again.end(), data))) {
    std::fprintf(stderr, "accepted properties save differently\n");
    std::abort();
  }
  int32_t n = 0;
  bool b = false;
  std::string s;
  for (const auto& [name, value] : px.properties()) {
    px.PX_Long(name.c_str(), n);
    px.PX_Bool(name.c_str(), b);
    px.PX_String(name.c_str(), s);
  }
  return 0;
}
