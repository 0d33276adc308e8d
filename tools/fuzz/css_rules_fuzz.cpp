// The CSS rule reader of page style sheets and inline styles over any text: it ends, keeps to
// its rule limit and gives no empty selector or property name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "htmlimport/css_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rules = read_css_rules(text, 64);
  if (rules.size() > 64) std::abort();
  for (const CssRule& r : rules) {
    if (r.selector.empty()) std::abort();
    for (const auto& [name, value] : r.declarations)
      if (name.empty()) std::abort();
  }
  for (const auto& [name, value] : read_css_declarations(text))
    if (name.empty()) std::abort();
  return 0;
}
