// The frame a control that takes drops shows where a drop would place the dragged object: the
// object's size and grab point come from the drag's object descriptor, the frame follows the
// pointer while the drag shows an effect and goes when it shows none.
#pragma once

#include <QRect>

#include <cstdint>

#include "plot3d/plot_window_services.h"

class QPainter;

namespace desk {

class DropFeedbackFrame {
 public:
  // A new drag's data: the size and grab point of its "Object Descriptor" (absolute values; 0
  // without one). The frame is hidden.
  void begin(const plot3d::AnnotationData& data);
  // The pointer at (x, y) shown with `effect` (0: none): true when what is shown changed. A frame
  // at the same place with the same effect is left as it is; with no effect it keeps its place.
  bool follow(int32_t x, int32_t y, int32_t effect);
  // True when a frame was shown.
  bool hide();

  bool shown() const { return effect_ != 0; }
  // Where the frame lies, in the units of the points given (empty while hidden).
  QRect rect() const { return shown() ? QRect(x_, y_, width_, height_) : QRect(); }

 private:
  int32_t width_ = 0, height_ = 0, grab_x_ = 0, grab_y_ = 0;
  int32_t x_ = 0, y_ = 0;
  int32_t effect_ = 0;
};

// Draws a frame (window units) dotted and inverted over what is painted.
void paint_drop_feedback_frame(QPainter& painter, const QRect& frame);

}  // namespace desk
