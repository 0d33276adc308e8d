#include "sheetgraph/graph_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "display/font_styles.h"
#include "draw/graphics_context.h"
#include "draw/tick_labels.h"

namespace graph_text_cpp {

// The font style (and its variant) selected for a scope; the previous font, style and text
// colour come back at its end.
class TextFontScope {
 public:
  TextFontScope(dspIC* ic, int style, int variant)
      : ic_(ic), gc_(dynamic_cast<dspGraphicsContext*>(ic)), id_(ic->dGetCurrentFont()), font_(ic->current_font()) {
    if (gc_ != nullptr) colour_ = gc_->current_text_color();
    ic_->dSetCurrentFont(static_cast<FontID>(style), variant ? 0 : 1);
  }
  ~TextFontScope() {
    ic_->dspSelectFont(font_);
    ic_->set_current_font_id(id_);
    if (gc_ != nullptr) gc_->dspSetTextColor(colour_);
  }
  TextFontScope(const TextFontScope&) = delete;
  TextFontScope& operator=(const TextFontScope&) = delete;

 private:
  dspIC* ic_;
  dspGraphicsContext* gc_;
  int id_;
  tsFont* font_;
  tsryRGBcolor colour_;
};

}  // namespace graph_text_cpp

grfText::grfText(dspIC* ic, double value, shpPoint anchor, int alignment, int digits)
    : value_(value), anchor_(anchor), alignment_(alignment), digits_(digits) {
  TickLabelFormat format;
  format.digits = digits;
  std::string text;
  format_tick_label(value, text, format);
  set_text(text.empty() ? "0" : text.c_str());
  if (ic != nullptr) measure(ic);
}

grfText::grfText(dspIC* ic, const char* text, int font_style, int variant)
    : value_(kPlain), numeric_(false), font_style_(font_style), variant_(variant) {
  set_text(text);
  if (ic != nullptr) measure(ic);
}

void grfText::set_text(const char* text) {
  const size_t n = text != nullptr ? strnlen(text, kCapacity - 1) : 0;
  if (n > 0) std::memcpy(text_, text, n);
  text_[n] = '\0';
}

void grfText::set_anchor(dspIC* ic, shpPoint anchor) {
  anchor_ = anchor;
  if (ic != nullptr) measure(ic);
}

void grfText::measure(dspIC* ic) {
  const int length = static_cast<int>(std::strlen(text_));
  int a = 0, leading = 0;
  {
    graph_text_cpp::TextFontScope font(ic, font_style_, variant_);
    leading = ic->CharPixelsInternalLeading();
    if (font_style_ == kVerticalFont) {
      width_ = ic->CurrentTextHeight(text_, length);
      height_ = ic->CurrentTextWidth(text_, length);
      a = height_;
    } else {
      width_ = ic->CurrentTextWidth(text_, length);
      a = ic->CharPixelsAscent();
      height_ = a - leading;
    }
    exponent_ = false;
    if (numeric_) {
      if (std::strchr(text_, TICK_TIMES) != nullptr) {
        exponent_ = true;
        width_ -= ic->CurrentTextWidth(text_, 1);
      }
      if (std::strchr(text_, '-') != nullptr)
        width_ += 6 * std::max(1, ic->CharPixelsHigh() / 16) - ic->CharPixelsWide();
    }
  }
  const int half_width = static_cast<int>((width_ + 1) * 0.5), half_height = static_cast<int>((height_ + 1) * 0.5);
  const int ax = anchor_.x, ay = anchor_.y;
  const bool vertical = font_style_ == kVerticalFont;
  switch (alignment_) {
    case ALIGN_LEFT: position_ = {ax, ay + half_height}; break;
    case ALIGN_RIGHT: position_ = {ax - width_, ay + half_height}; break;
    case ALIGN_CENTRE: position_ = {vertical ? ax + half_width : ax - half_width, ay + half_height}; break;
    case ALIGN_TOP: position_ = {ax - half_width, ay + height_}; break;
    case ALIGN_BASELINE: position_ = {ax - half_width, ay}; break;
    default: position_ = {ax - half_width, ay + half_height};
  }
  const int x = position_.x, y = position_.y;
  if (vertical) {
    box_ = shpRect(x - width_, y - height_, x, y);
    position_ = {x + 1 - leading, y - 1};
  } else {
    box_ = shpRect(x, y - (exponent_ ? 2 * height_ : a), x + width_, y + leading);
    position_ = {x + 1, y + leading - 1};
  }
}

void grfText::show(dspGraphicsContext* gc) const {
  if (gc == nullptr) return;
  graph_text_cpp::TextFontScope font(gc, font_style_, variant_);
  if (numeric_) draw_tick_label(gc, position_.y, position_.x, text_, false);
  else gc->dspTextOut(position_.x, position_.y, text_);
}

bool grfText::contains(shpPoint p) const {
  return box_.width() > 0 && p.x >= box_.left() && p.x <= box_.right() && p.y >= box_.top() && p.y <= box_.bottom();
}
