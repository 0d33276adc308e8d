#include "desktop/drop_feedback_frame.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace desk {
namespace feedback_frame {

constexpr const char* kDescriptorName = "Object Descriptor";
// The descriptor's size at 24 and grab point at 32 (32-bit little-endian each).
constexpr size_t kSizeAt = 24, kGrabAt = 32, kReadEnd = 40;

// A descriptor's value as a distance: its absolute value, kept within 24 bits.
int32_t distance_at(const std::vector<uint8_t>& d, size_t at) {
  const auto v = static_cast<int32_t>(static_cast<uint32_t>(d[at]) | static_cast<uint32_t>(d[at + 1]) << 8 |
                                      static_cast<uint32_t>(d[at + 2]) << 16 | static_cast<uint32_t>(d[at + 3]) << 24);
  return std::abs(std::clamp(v, -0xFFFFFF, 0xFFFFFF));
}

}  // namespace feedback_frame

void DropFeedbackFrame::begin(const plot3d::AnnotationData& data) {
  using namespace feedback_frame;
  *this = {};
  const auto d = data.find(kDescriptorName);
  if (d == data.end() || d->second.size() < kReadEnd) return;
  width_ = distance_at(d->second, kSizeAt);
  height_ = distance_at(d->second, kSizeAt + 4);
  grab_x_ = distance_at(d->second, kGrabAt);
  grab_y_ = distance_at(d->second, kGrabAt + 4);
}

bool DropFeedbackFrame::follow(int32_t x, int32_t y, int32_t effect) {
  const int32_t left = x - grab_x_, top = y - grab_y_;
  if (left == x_ && top == y_ && effect == effect_) return false;
  const bool was_shown = shown();
  effect_ = effect;
  if (effect == 0) return was_shown;
  x_ = left;
  y_ = top;
  return true;
}

bool DropFeedbackFrame::hide() {
  const bool was_shown = shown();
  effect_ = 0;
  return was_shown;
}

void paint_drop_feedback_frame(QPainter& painter, const QRect& frame) {
  if (frame.isEmpty()) return;
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.restore();
}

}  // namespace desk
