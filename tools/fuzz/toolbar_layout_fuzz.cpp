// A toolbar layout read back from the settings, then edited as the customise dialog does.
// Input: the saved text, a NUL, then edit steps of three bytes (operation, two positions).
// A parsed layout, once sanitised, holds only the bar's buttons, each once, and a bounded
// number of separators; every edit keeps that.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/toolbar_layout.h"

namespace {

constexpr int kAvailable[] = {57600, 57601, 0, 57603, 507, 15019};
constexpr std::size_t kButtons = 5;

void require(bool ok) {
  if (!ok) std::abort();
}

void check(const std::vector<int>& layout) {
  std::size_t separators = 0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] == 0) {
      ++separators;
      continue;
    }
    require(std::find(std::begin(kAvailable), std::end(kAvailable), layout[i]) != std::end(kAvailable));
    require(std::count(layout.begin(), layout.end(), layout[i]) == 1);
  }
  require(layout.size() - separators <= kButtons);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const auto parsed = desk::ToolbarLayout::parse(input.substr(0, nul));
  if (!parsed) return 0;
  const std::vector<int> layout = desk::ToolbarLayout::sanitize(kAvailable, *parsed);
  check(layout);
  require(std::count(layout.begin(), layout.end(), 0) <= static_cast<std::ptrdiff_t>(kButtons + 1));

  desk::ToolbarLayout edit(kAvailable, layout);
  std::string_view steps = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  for (; steps.size() >= 3; steps.remove_prefix(3)) {
    const auto a = static_cast<std::size_t>(static_cast<uint8_t>(steps[1]));
    const auto b = static_cast<std::size_t>(static_cast<uint8_t>(steps[2]));
    switch (static_cast<uint8_t>(steps[0]) % 4) {
      case 0: {
        const std::vector<int> addable = edit.addable();
        edit.insert(addable[a % addable.size()], b);
        break;
      }
      case 1: edit.remove(a); break;
      case 2: edit.move(a, b); break;
      default: edit.reset(); break;
    }
    std::vector<int> buttons;
    for (int c : edit.current())
      if (c != 0) buttons.push_back(c);
    check(buttons);
  }
  return 0;
}
