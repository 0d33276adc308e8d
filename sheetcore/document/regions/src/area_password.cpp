#include "sheetcore/area_password.h"

#include "sheetcore/rc4.h"

namespace {
// How many bytes of built-in key material the area scramble schedules.
constexpr int kAreaKeyBytes = 16;
}  // namespace

std::string scramble_area_password(const std::string& text) {
  std::string out = text;
  if (out.empty()) return out;
  rc4_state state{};
  rc4_schedule_self_keyed(state, kAreaKeyBytes);
  auto* bytes = reinterpret_cast<uint8_t*>(out.data());
  rc4_crypt(state, bytes, bytes + out.size(), bytes);
  return out;
}
