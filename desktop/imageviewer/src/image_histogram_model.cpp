#include "desktop/image_histogram_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desk {

namespace {
int hist_round(double x) { return static_cast<int>(std::floor(x + 0.5)); }
uint8_t hist_level_byte(double v) { return static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255)); }
}  // namespace

ImageHistogramModel::ImageHistogramModel(const HistogramRecord* record, double range_min, double range_max, double low,
                                         double high)
    : record_(record), low_(low), high_(high), first_level_(hist_level_byte(range_min)), last_level_(hist_level_byte(range_max)) {}

int ImageHistogramModel::x_of(double level) const { return hist_round((level - range_min_) * scale_ + margin_); }

HistogramPicture ImageHistogramModel::layout(int r, int b) {
  HistogramPicture pic;
  const HistogramRecord* h = record_;
  if (h == nullptr || h->counts == nullptr || h->bins <= 0 || h->kind != 1 || range_min_ >= range_max_) return pic;
  const int elements = std::clamp(h->elements, 0, h->bins);
  if (elements <= 0) return pic;
  const uint32_t largest = *std::max_element(h->counts, h->counts + elements);
  pic.drawn = true;
  const double yscale = largest > 0 ? (b - 35) / static_cast<double>(largest) : 0.0;
  pic.low_label = std::to_string(hist_round(low_));
  pic.high_label = std::to_string(hist_round(high_));
  const double xunit = (r - 20) / 255.0;
  double w = xunit * (last_level_ - first_level_) / elements;
  if (w == 0) w = 1;
  for (int i = 0; i < h->bins; ++i) {
    const uint32_t c = h->counts[i];
    if (c == 0) continue;
    const int height = std::max(1, hist_round(c * yscale));
    const int left = hist_round(first_level_ * xunit + i * w + 10);
    pic.bars.push_back({left, b - height - 10, hist_round(w), height});
  }
  margin_ = 10;
  scale_ = (r - 20) / (range_max_ - range_min_);
  low_ = std::max(std::min(low_, range_max_), range_min_);
  high_ = std::max(std::min(high_, range_max_), range_min_);
  pic.low_marker_x = x_of(low_);
  pic.high_marker_x = x_of(high_);
  pic.marker_top = 25;
  pic.marker_height = b - 35;
  pic.ramp = {{10, b - 25}, {pic.low_marker_x, b - 25}, {pic.high_marker_x, 40}, {r - 10, 40}};
  return pic;
}

void ImageHistogramModel::press(int x) {
  drag_mode_ = x < x_of((low_ + high_) / 2) ? 1 : 2;
  last_x_ = x;
}

bool ImageHistogramModel::move(int x) {
  if (drag_mode_ == 0) return false;
  const double d = scale_ != 0 ? (x - last_x_) / scale_ : 0.0;
  if (drag_mode_ == 1) {
    double candidate = low_ + d;
    if (candidate >= high_) candidate = high_;
    if (candidate <= range_min_) candidate = range_min_;
    if (candidate == low_) return false;
    low_ = candidate;
  } else {
    double candidate = high_ + d;
    if (candidate <= low_) candidate = low_;
    if (candidate > range_max_) candidate = range_max_;
    if (candidate == high_) return false;
    high_ = candidate;
  }
  last_x_ = x;
  return true;
}

bool ImageHistogramModel::release(int x) {
  if (drag_mode_ == 0) return false;
  const bool changed = move(x);
  drag_mode_ = 0;
  return changed;
}

std::optional<std::pair<double, double>> ImageHistogramDialogModel::on_marker_moved() const {
  if (!continuously_) return std::nullopt;
  return apply();
}

}  // namespace desk
