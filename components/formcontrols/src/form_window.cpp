#include "formcontrols/form_window.h"

#include <algorithm>
#include <cctype>

namespace form_window_text {

int compare_nocase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool starts_nocase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && compare_nocase(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace form_window_text

int32_t FormWindow::add_string(const std::string& text, bool sorted) {
  auto at = items.end();
  if (sorted)
    at = std::upper_bound(items.begin(), items.end(), text, [](const std::string& a, const std::string& b) {
      return form_window_text::compare_nocase(a, b) < 0;
    });
  const auto index = static_cast<int32_t>(at - items.begin());
  items.insert(at, text);
  if (cur_sel >= index) ++cur_sel;
  return index;
}

int32_t FormWindow::insert_string(int32_t index, const std::string& text) {
  if (index == -1) index = count();
  if (index < 0 || index > count()) return -1;
  items.insert(items.begin() + index, text);
  if (cur_sel >= index) ++cur_sel;
  return index;
}

int32_t FormWindow::delete_string(int32_t index) {
  if (index < 0 || index >= count()) return -1;
  items.erase(items.begin() + index);
  if (cur_sel == index) cur_sel = -1;
  else if (cur_sel > index) --cur_sel;
  top_index = std::clamp(top_index, 0, std::max(0, count() - 1));
  return count();
}

void FormWindow::reset_content() {
  items.clear();
  cur_sel = -1;
  top_index = 0;
}

std::string FormWindow::item_text(int32_t index) const {
  return index >= 0 && index < count() ? items[static_cast<size_t>(index)] : std::string();
}

int32_t FormWindow::find(int32_t start_after, const std::string& text, bool exact) const {
  const int32_t n = count();
  if (n == 0) return -1;
  const int32_t first = start_after < 0 || start_after >= n ? 0 : start_after + 1;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = (first + k) % n;
    const std::string& item = items[static_cast<size_t>(i)];
    const bool hit = exact ? form_window_text::compare_nocase(item, text) == 0
                           : form_window_text::starts_nocase(item, text);
    if (hit) return i;
  }
  return -1;
}

void FormWindow::set_position(int32_t value) {
  const int32_t low = std::min(range_min, range_max);
  const int32_t high = std::max(range_min, range_max);
  position = std::clamp(value, low, high);
}

int32_t FormWindow::tick_count(bool auto_ticks) const {
  if (ticks_cleared && !auto_ticks) return 2;
  const int64_t span = int64_t{range_max} - range_min;
  if (!auto_ticks || tick_frequency <= 0 || span <= 0) return 2;
  return static_cast<int32_t>(std::min<int64_t>(span / tick_frequency + 1, 1 << 16)) + (span % tick_frequency != 0 ? 1 : 0);
}
