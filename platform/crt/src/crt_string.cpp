#include "platform/crt_string.h"

namespace ts {
namespace {

inline int fold(char c) noexcept {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
}

}  // namespace

int crt_strnicmp(const char* a, const char* b, std::size_t count) noexcept {
  for (std::size_t i = 0; i < count; ++i) {
    const int d = fold(a[i]) - fold(b[i]);
    if (d != 0 || a[i] == '\0') return d;
  }
  return 0;
}

int crt_stricmp(const char* a, const char* b) noexcept {
  return crt_strnicmp(a, b, static_cast<std::size_t>(-1));
}

}  // namespace ts
