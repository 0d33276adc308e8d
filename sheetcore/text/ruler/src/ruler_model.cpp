#include "sheettext/ruler_model.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

constexpr RulerUnit kUnits[] = {
    {1440, 180, 720, 1440, 90, 8169, 0},  {568, 142, 284, 568, 142, 8173, 1}, {20, 120, 720, 720, 100, 8174, 1},
    {240, 240, 1440, 1440, 120, 8175, 1}, {1440, 180, 720, 1440, 90, 8170, 0}, {1440, 180, 720, 1440, 90, 8171, 0},
    {1440, 180, 720, 1440, 90, 8172, 0},
};
constexpr int kDefaultTabStep = 720;

// a * b / c rounded to nearest, as the window system's MulDiv.
int32_t mul_div(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return -1;
  const int64_t p = a * b;
  return static_cast<int32_t>((p >= 0) == (c > 0) ? (p + std::llabs(c) / 2) / c : (p - std::llabs(c) / 2) / c);
}

enum { kLeft = 0, kFirst = 1, kRight = 2 };

}  // namespace

const RulerUnit& ruler_unit(int index) { return kUnits[index >= 0 && index < 7 ? index : 0]; }

RulerModel::RulerModel() : unit_(kUnits[0]) { right_ = print_width(); }

bool RulerModel::set_unit(int index) {
  const int i = index >= 0 && index < 4 ? index : 0;
  const bool changed = i != unit_index_ || unit_.twips_per_unit != kUnits[i].twips_per_unit;
  unit_index_ = i;
  unit_ = kUnits[i];
  return changed;
}

bool RulerModel::set_pixels_per_inch(int pixels) {
  if (pixels <= 0 || pixels == pixels_per_inch_) return false;
  pixels_per_inch_ = pixels;
  return true;
}

bool RulerModel::update_page(int32_t width, int32_t height, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (width == page_width_ && height == page_height_ && left == margin_left_ && top == margin_top_ &&
      right == margin_right_ && bottom == margin_bottom_)
    return false;
  page_width_ = width;
  page_height_ = height;
  margin_left_ = left;
  margin_top_ = top;
  margin_right_ = right;
  margin_bottom_ = bottom;
  return true;
}

void RulerModel::update_format(const RulerFormat& f) {
  left_ = f.start_indent + f.offset;
  first_ = f.start_indent;
  right_ = print_width() - f.right_indent;
  const int n = std::min<int>(static_cast<int>(f.tabs.size()), kTabs);
  for (int i = 0; i < kTabs; ++i) {
    tabs_[i] = i < n ? std::abs(f.tabs[i]) : 0;
    guides_[i] = i < n && i < static_cast<int>(f.guides.size()) ? f.guides[i] : 0;
  }
}

int32_t RulerModel::position(RulerItem item, int tab) const {
  switch (item) {
    case RulerItem::left_indent: return left_;
    case RulerItem::first_line: return first_;
    case RulerItem::right_indent: return right_;
    case RulerItem::tab: return tab >= 0 && tab < kTabs ? tabs_[tab] : 0;
    case RulerItem::none: break;
  }
  return 0;
}

int RulerModel::twips_to_ruler(int32_t twips) const { return mul_div(twips, pixels_per_inch_, 1440); }
int32_t RulerModel::ruler_to_twips(int pixels) const { return mul_div(pixels, 1440, pixels_per_inch_); }

RulerModel::Box RulerModel::box_of(RulerItem item, int tab, bool own_part) const {
  const int x = twips_to_ruler(position(item, tab));
  const int centred = x - kMarkerWidth / 2;
  switch (item) {
    case RulerItem::first_line: return {centred, 0, centred + kMarkerWidth, kMarkerHeight};
    case RulerItem::left_indent:
      return own_part ? Box{centred, 9 + kMarkerHeight, centred + kMarkerWidth, 9 + kMarkerHeight + 5}
                      : Box{centred, 9, centred + kMarkerWidth, 9 + kMarkerHeight};
    case RulerItem::right_indent: return {centred, 9, centred + kMarkerWidth, 9 + kMarkerHeight};
    case RulerItem::tab: return {x, 8, x + kTabWidth, 8 + kMarkerHeight - 2};
    case RulerItem::none: break;
  }
  return {0, 0, 0, 0};
}

int RulerModel::tab_at(int x, int y) const {
  for (int i = 0; i < kTabs; ++i)
    if (tabs_[i] != 0 && box_of(RulerItem::tab, i).contains(x, y)) return i;
  return -1;
}

bool RulerModel::toggle_guide(int tab) {
  if (tab < 0 || tab >= kTabs || text_context_) return false;
  guides_[tab] = guides_[tab] ? 0 : 1;
  return true;
}

void RulerModel::set_limits() {
  min_[kLeft] = min_[kFirst] = 0;
  max_[kLeft] = max_[kFirst] = right_;
  min_[kRight] = std::max(first_, left_);
  max_[kRight] = print_width();
}

int32_t RulerModel::snapped(int x) const {
  const int32_t twips = ruler_to_twips(x);
  const int32_t snap = unit_.snap > 0 ? unit_.snap : 1;
  const int32_t down = twips >= 0 ? twips / snap : -((-twips + snap - 1) / snap);
  const int32_t rest = twips - down * snap;
  return (down + (2 * rest >= snap ? 1 : 0)) * snap;
}

bool RulerModel::press(int x, int y) {
  if (tracking_) return false;
  tracked_ = RulerItem::none;
  tracked_tab_ = -1;
  own_part_ = false;
  if (text_context_) {
    if (box_of(RulerItem::left_indent, 0).contains(x, y)) {
      tracked_ = RulerItem::left_indent;
    } else if (box_of(RulerItem::left_indent, 0, true).contains(x, y)) {
      tracked_ = RulerItem::left_indent;
      own_part_ = true;
    } else if (box_of(RulerItem::first_line, 0).contains(x, y)) {
      tracked_ = RulerItem::first_line;
    } else if (box_of(RulerItem::right_indent, 0).contains(x, y)) {
      tracked_ = RulerItem::right_indent;
    }
  }
  if (tracked_ == RulerItem::none) {
    tracked_tab_ = tab_at(x, y);
    if (tracked_tab_ < 0) {
      const int32_t* free = std::find(tabs_, tabs_ + kTabs, 0);
      if (free == tabs_ + kTabs) return false;
      tracked_tab_ = static_cast<int>(free - tabs_);
    }
    tracked_ = RulerItem::tab;
  }
  tracking_ = true;
  set_limits();
  move(x, y);
  return true;
}

void RulerModel::move(int x, int y) {
  if (!tracking_) return;
  const bool inside = x >= 0 && x < twips_to_ruler(print_width()) && y >= 0 && y < kBandHeight;
  const int32_t to = snapped(x);
  auto clamp = [&](int which, int32_t value) { return std::clamp(value, min_[which], std::max(min_[which], max_[which])); };
  switch (tracked_) {
    case RulerItem::first_line: first_ = clamp(kFirst, to); break;
    case RulerItem::right_indent: right_ = clamp(kRight, to); break;
    case RulerItem::left_indent:
      if (own_part_) {
        // Both markers move by the same amount, each within its own limits.
        const int32_t lowest = std::max(min_[kLeft] - left_, min_[kFirst] - first_);
        const int32_t highest = std::min(max_[kLeft] - left_, max_[kFirst] - first_);
        const int32_t delta = std::clamp(to - left_, std::min(lowest, highest), std::max(lowest, highest));
        left_ += delta;
        first_ += delta;
      } else {
        left_ = clamp(kLeft, to);
      }
      break;
    case RulerItem::tab: tabs_[tracked_tab_] = inside ? std::clamp(to, 0, std::max(0, print_width())) : 0; break;
    case RulerItem::none: break;
  }
}

bool RulerModel::release(int x, int y) {
  if (!tracking_) return false;
  move(x, y);
  tracking_ = false;
  return true;
}

RulerFormat RulerModel::fill() const {
  RulerFormat f;
  f.start_indent = first_;
  f.offset = left_ - first_;
  f.right_indent = print_width() - right_;
  int order[kTabs];
  std::iota(order, order + kTabs, 0);
  std::stable_sort(order, order + kTabs, [this](int a, int b) { return tabs_[a] < tabs_[b]; });
  int32_t before = 0;
  for (int i : order) {
    if (tabs_[i] == before) continue;
    before = tabs_[i];
    f.tabs.push_back(tabs_[i]);
    f.guides.push_back(guides_[i]);
  }
  return f;
}

std::vector<std::pair<int32_t, int>> RulerModel::ticks() const {
  std::vector<std::pair<int32_t, int>> out;
  const int32_t width = print_width();
  for (auto [step, length] : {std::pair{unit_.small_tick, 2}, {unit_.medium_tick, 5}}) {
    if (step <= 0) continue;
    for (int32_t t = step; t < width; t += step)
      if (unit_.number_step <= 0 || t % unit_.number_step != 0) out.emplace_back(t, length);
  }
  return out;
}

std::vector<std::pair<int32_t, int>> RulerModel::numbers() const {
  std::vector<std::pair<int32_t, int>> out;
  if (unit_.number_step <= 0 || unit_.twips_per_unit <= 0) return out;
  for (int32_t t = 0; t < print_width(); t += unit_.number_step) out.emplace_back(t, t / unit_.twips_per_unit);
  return out;
}

std::vector<int32_t> RulerModel::default_tab_marks() const {
  std::vector<int32_t> out;
  const int32_t last = *std::max_element(tabs_, tabs_ + kTabs);
  for (int32_t t = (last / kDefaultTabStep + 1) * kDefaultTabStep; t < print_width(); t += kDefaultTabStep)
    out.push_back(t);
  return out;
}
