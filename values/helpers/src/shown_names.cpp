#include "valuehelpers/shown_names.h"

#include "platform/symbol_font.h"

#include <string_view>

namespace ts {
namespace {

std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// The name a user wrote, without the marks the engine appends to a name to read it in another
// way ("f-f-" is f read as a function, "gg-rf-" gg in a range loop).
std::string without_marks(std::string name) {
  static constexpr std::string_view MARKS[] = {"-s-", "-f-", "-r-", "-rf-", "-rhs-", "-re-", "-md-"};
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (std::string_view mark : MARKS) {
      if (name.size() > mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0) {
        name.resize(name.size() - mark.size());
        stripped = true;
      }
    }
  }
  return name;
}

}  // namespace

std::string display_name(std::string_view engine_name) {
  std::string out;
  for (size_t i = 0; i < engine_name.size(); ++i) {
    if (engine_name[i] == '\\' && i + 1 < engine_name.size()) {
      const char32_t cp = symbol_to_unicode(static_cast<unsigned char>(engine_name[i + 1]));
      if (cp >= 0x80) {
        out += utf8(cp);
        ++i;
        continue;
      }
    }
    const auto u = static_cast<unsigned char>(engine_name[i]);
    if (u < 0x20 || u >= 0x7F) {
      static constexpr char HEX[] = "0123456789abcdef";
      out += "\\x";
      out += HEX[u >> 4];
      out += HEX[u & 15];
    } else {
      out += engine_name[i];
    }
  }
  return out;
}

std::string written_name(std::string_view engine_name) { return display_name(without_marks(std::string(engine_name))); }

}  // namespace ts
