// Resizing an active hosted control by the handles of its selection box: the hit code of a
// point, and the drag from a press on a handle to the release, which moves the edges the handle
// names and keeps the control at least 10 pixels wide and high.
#pragma once

#include "sheetcore/geometry.h"

class CLWItem;

namespace control_sizing {

// Hit codes: outside, body, the eight handles and the border band.
enum HitCode : int {
  HIT_NOWHERE = 0, HIT_BODY = 1, HIT_LEFT = 10, HIT_RIGHT = 11, HIT_TOP = 12, HIT_TOP_LEFT = 13,
  HIT_TOP_RIGHT = 14, HIT_BOTTOM = 15, HIT_BOTTOM_LEFT = 16, HIT_BOTTOM_RIGHT = 17, HIT_BORDER = 18,
};

// Width of the band around the control that holds its handles, and the handles' side.
constexpr int kBand = 5;
constexpr int kMinimumSide = 10;

// The hit code of `p` for a control placed at `position`; `active` when its handles show.
int hit_code(const shpRect& position, shpPoint p, bool active);
bool is_handle(int code);
// The hit code of a size handle (HANDLE_* of the geometry); HIT_NOWHERE for anything else.
int handle_hit_code(int32_t handle);
// The sizing pointer (ItemPointer) of a handle's code; POINTER_NONE for any other code.
int handle_pointer(int code);
// The handle's number as a control's own size tracking counts it (0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left); -1 for another code.
int tracker_handle(int code);

// One sizing drag; idle until started on a handle.
class Drag {
 public:
  bool active() const { return code_ != HIT_NOWHERE; }
  int code() const { return code_; }
  // Starts on a handle code (anything else leaves the drag idle); true when started.
  bool start(int code, const shpRect& position, shpPoint p);
  // The pointer moved: the named edges follow it, stopped at the minimum size.
  void move(shpPoint p);
  // Ends the drag: the rectangle the control takes.
  shpRect finish();
  const shpRect& proposed() const { return proposed_; }

 private:
  int code_ = HIT_NOWHERE;
  shpRect proposed_;
  shpPoint last_;
};

// The user's resizing of a hosted control. A control that takes only some sizes (a table of
// whole cells) snaps the rectangle a drag by a handle code proposes and fits the final size
// itself; any other control takes the size as it is.
shpRect snapped(const CLWItem& item, int code, const shpRect& proposed);
void resize(CLWItem& item, shpPoint size);

}  // namespace control_sizing
