#include "gridctrl/bmp_text.h"

#include <algorithm>
#include <cmath>

namespace bmptext {

GridFont caption_font(int32_t height) {
  GridFont f;
  f.height = height;
  f.weight = 400;
  return f;
}

constexpr uint32_t kWindow = lw_rgb(255, 255, 255);
constexpr uint32_t kText = lw_rgb(0, 0, 0);

}  // namespace bmptext

CBmpText::CBmpText() : font_(bmptext::caption_font(16)), measure_(&fixed_pitch_measure()) {}

bool CBmpText::SetPicture(LWSize size, PictureDraw draw) {
  picture_ = size;
  draw_ = std::move(draw);
  return has_picture();
}

int32_t CBmpText::SetPlacement(int32_t placement) {
  const int32_t previous = placement_;
  placement_ = placement;
  return previous;
}

void CBmpText::SetCaption(const std::string& text) {
  caption_ = text;
  fit_font();
}

LWRect CBmpText::NaturalRect(bool stored_only) {
  if (stored_only) return rect_;
  const LWSize text = caption_.empty() ? LWSize{0, 0} : measure_->extent(font_, caption_);
  int32_t w = text.cx, h = text.cy;
  if (has_picture()) {
    if (placement_ == 1 || placement_ == 3) {
      w = std::max(text.cx, picture_.cx);
      h = text.cy + picture_.cy + 8;
    } else {
      w = text.cx + picture_.cx + 8;
      h = std::max(text.cy, picture_.cy);
    }
  }
  rect_ = {0, 0, w + 8, h + 8};
  return rect_;
}

LWRect CBmpText::CaptionArea() const {
  LWRect a = rect_;
  if (has_picture()) {
    switch (placement_) {
      case 0: a.left += picture_.cx + 8; break;
      case 1: a.top += picture_.cy + 8; break;
      case 2: a.right -= picture_.cx + 8; break;
      case 3: a.bottom -= picture_.cy + 8; break;
      default: break;
    }
  }
  return {a.left + 4, a.top + 4, a.right - 4, a.bottom - 4};
}

LWRect CBmpText::PictureRect() const {
  const LWRect in{rect_.left + 4, rect_.top + 4, rect_.right - 4, rect_.bottom - 4};
  int32_t x = in.left + (in.width() - picture_.cx) / 2, y = in.top + (in.height() - picture_.cy) / 2;
  switch (placement_) {
    case 0: x = in.left; break;
    case 2: x = in.right - picture_.cx; break;
    case 1: y = in.top; break;
    case 3: y = in.bottom - picture_.cy; break;
    default: break;
  }
  return {x, y, x + picture_.cx, y + picture_.cy};
}

void CBmpText::fit_font() {
  if (rect_.width() <= 0 || rect_.height() <= 0 || caption_.empty()) return;
  const LWRect area = CaptionArea();
  const LWSize extent = measure_->extent(font_, caption_);
  const double scale_x = area.width() == 0 || extent.cx == 0 ? 1.0 : static_cast<double>(area.width()) / extent.cx;
  const double scale_y = area.height() == 0 || extent.cy == 0 ? 1.0 : static_cast<double>(area.height()) / extent.cy;
  const double scale = std::min(scale_x, scale_y);
  if (scale == 1.0) return;
  const double height = std::fabs(static_cast<double>(font_.height)) * scale - 0.5;
  font_ = bmptext::caption_font(static_cast<int32_t>(std::max(height, 6.0)));
}

int32_t CBmpText::Draw(ILWCanvas& canvas, const LWRect& rect) {
  if (rect.left != rect_.left || rect.top != rect_.top || rect.right != rect_.right || rect.bottom != rect_.bottom) {
    rect_ = rect;
    fit_font();
  }
  canvas.FillRect(rect, bmptext::kWindow);
  if (has_picture() && draw_) draw_(canvas, PictureRect());
  if (!caption_.empty()) {
    const LWRect area = CaptionArea();
    std::string shown = caption_;
    // Cut with an ellipsis at the end when it does not fit: characters go from the end until
    // what is left fits with the ellipsis.
    if (measure_->extent(font_, shown).cx > area.width()) {
      while (!shown.empty() && measure_->extent(font_, shown + "...").cx > area.width()) {
        shown.pop_back();
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
      }
      shown += "...";
    }
    const LWSize e = measure_->extent(font_, shown);
    LWFont font;
    font.face = font_.face;
    font.height = font_.height < 0 ? -font_.height : font_.height;
    font.bold = font_.weight >= 700;
    canvas.SetFont(font);
    canvas.Text(area.left + (area.width() - e.cx) / 2, area.top + (area.height() - e.cy) / 2, shown.c_str(),
                bmptext::kText);
  }
  return 1;
}
