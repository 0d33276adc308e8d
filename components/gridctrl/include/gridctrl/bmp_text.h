// The face of a component that shows a picture with a caption: its natural size, picture and
// caption laid out in any rectangle, the caption's font fitted to its area, and drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gridctrl/grid_font.h"

class CBmpText {
 public:
  // Draws the picture into a rectangle of the canvas.
  using PictureDraw = std::function<void(ILWCanvas&, const LWRect&)>;

  CBmpText();

  // Takes a picture of that size (pixels); true when one was given (a size above 0).
  bool SetPicture(LWSize size, PictureDraw draw);
  // 0 left of the caption, 1 above, 2 right of it, 3 below; returns the previous placement.
  int32_t SetPlacement(int32_t placement);
  void SetCaption(const std::string& text);
  // With `stored_only` the stored rectangle; otherwise the natural one, stored.
  LWRect NaturalRect(bool stored_only = false);
  int32_t Draw(ILWCanvas& canvas, const LWRect& rect);

  void set_text_measure(const GridTextMeasure* measure) { measure_ = measure != nullptr ? measure : &fixed_pitch_measure(); }
  const GridFont& caption_font() const { return font_; }
  const std::string& caption() const { return caption_; }
  LWRect CaptionArea() const;
  LWRect PictureRect() const;
  const LWRect& rect() const { return rect_; }

 private:
  void fit_font();
  bool has_picture() const { return picture_.cx > 0 && picture_.cy > 0; }

  GridFont font_;
  LWSize picture_{0, 0};
  PictureDraw draw_;
  std::string caption_;
  int32_t placement_ = 0;
  LWRect rect_{};
  const GridTextMeasure* measure_;
};
