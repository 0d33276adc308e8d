#include "sheetdialogs/view_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/message_texts.h"

namespace viewdlg {

namespace view_dialogs {

struct Memory {
  int page = 1;  // 1000: the last page
  int order = 6;
  int digits = 20;
  std::array<uint32_t, 16> colors;
  Memory() { colors.fill(0xFFFFFF); }
};

Memory& memory() {
  static Memory m;
  return m;
}

constexpr int kLastPage = 1000;

// A whole decimal number (sign allowed, spaces around it), or none.
std::optional<long> whole_number(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return std::nullopt;
  return v;
}

std::string formatted(const char* key, int a, int b) {
  char text[256];
  std::snprintf(text, sizeof text, Msg(key), a, b);
  return text;
}

constexpr uint32_t kBasicColors[] = {
    0x000000, 0x000040, 0x000080, 0x0000FF, 0x004000, 0x004080, 0x008000, 0x008080, 0x0080FF, 0x00FF00,
    0x00FF80, 0x00FFFF, 0x400000, 0x400040, 0x400080, 0x404000, 0x404080, 0x408000, 0x408080, 0x4080FF,
    0x40FF00, 0x800000, 0x800040, 0x800080, 0x8000FF, 0x804000, 0x808000, 0x808040, 0x808080, 0x8080FF,
    0x80FF00, 0x80FF80, 0x80FFFF, 0xA00000, 0xC08000, 0xC08080, 0xC080FF, 0xC0C0C0, 0xFF0000, 0xFF0080,
    0xFF00FF, 0xFF8000, 0xFF8080, 0xFF80FF, 0xFFFF00, 0xFFFF80, 0xFFFFFF};

}  // namespace view_dialogs

void reset_view_dialog_memory() { view_dialogs::memory() = view_dialogs::Memory(); }

ZoomDialog::ZoomDialog(int opening_percent) : opening_(opening_percent) {
  const auto* preset = std::find(kPresets.begin(), kPresets.end(), opening_percent);
  radio = preset != kPresets.end() ? static_cast<int>(preset - kPresets.begin()) : kCustom;
  entry = std::to_string(opening_percent);
}

void ZoomDialog::choose(int r) {
  radio = r;
  if (r >= 0 && r < kCustom) entry = std::to_string(kPresets[static_cast<size_t>(r)]);
}

std::string ZoomDialog::confirm() {
  std::optional<long> v;
  if (radio >= 0 && radio < kCustom)
    v = kPresets[static_cast<size_t>(radio)];
  else
    v = view_dialogs::whole_number(entry.substr(0, 40));
  if (!v || *v < 10 || *v > 400) {
    entry = std::to_string(opening_);
    return Msg("ZoomLimits");
  }
  chosen_ = *v != opening_ ? static_cast<int>(*v) : 0;
  return {};
}

GotoPageDialog::GotoPageDialog(int page_count, int current_page) : count_(page_count), current_(current_page) {
  if (view_dialogs::memory().page == view_dialogs::kLastPage) view_dialogs::memory().page = count_;
  entry = std::to_string(view_dialogs::memory().page);
}

void GotoPageDialog::choose(int r) {
  radio = r;
  if (r == first) entry = "1";
  if (r == last) entry = std::to_string(count_);
}

std::string GotoPageDialog::confirm() {
  int& remembered = view_dialogs::memory().page;
  std::optional<long> v = radio == first ? 1 : radio == last ? count_ : view_dialogs::whole_number(entry.substr(0, 40));
  if (!v || *v < 1 || *v > count_) {
    entry = std::to_string(remembered);
    return view_dialogs::formatted("DlgPageRange", 1, count_);
  }
  const int page = static_cast<int>(*v);
  if (page == remembered && page == current_) {
    chosen_ = 0;
    return {};
  }
  remembered = page == count_ ? view_dialogs::kLastPage : page;
  chosen_ = page;
  return {};
}

NumberDialog::NumberDialog(Kind kind) : kind_(kind) {
  const auto& m = view_dialogs::memory();
  entry = std::to_string(kind == series_order ? m.order : m.digits);
}

std::string NumberDialog::confirm() {
  int& setting = kind_ == series_order ? view_dialogs::memory().order : view_dialogs::memory().digits;
  const std::optional<long> v = view_dialogs::whole_number(entry);
  const bool valid = v && (kind_ == series_order ? *v > 0 && *v <= std::numeric_limits<int>::max() : *v >= 1 && *v <= 4000);
  if (!valid) {
    entry = std::to_string(setting);
    return kind_ == series_order ? "The order must be a whole number above 0."
                                 : "The number of digits must be a whole number from 1 to 4000.";
  }
  setting = static_cast<int>(*v);
  char text[40];
  std::snprintf(text, sizeof text, kind_ == series_order ? "Order := %d" : "Digits:=%d", setting);
  result_ = text;
  return {};
}

void remember_custom_color(uint32_t color) {
  color &= 0xFFFFFF;
  for (uint32_t basic : view_dialogs::kBasicColors)
    if (basic == color) return;
  auto& colors = view_dialogs::memory().colors;
  if (std::find(colors.begin(), colors.end(), color) != colors.end()) return;
  const auto white = std::find(colors.begin(), colors.end(), 0xFFFFFFu);
  if (white != colors.end()) *white = color;
}

const std::array<uint32_t, 16>& custom_colors() { return view_dialogs::memory().colors; }

void set_custom_color(int index, uint32_t color) {
  auto& colors = view_dialogs::memory().colors;
  if (index >= 0 && static_cast<size_t>(index) < colors.size()) colors[static_cast<size_t>(index)] = color & 0xFFFFFF;
}

}  // namespace viewdlg
