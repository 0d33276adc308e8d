// Where top-level windows stand on the screen, with the window manager's frame around them:
// kept inside the available area, and a second window opened beside a first one instead of
// over it. Rectangles are the windows' own (inside their frames), in screen coordinates.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace desk {

// The window moved, then shrunk when it must, so that it stands inside `available` with its
// frame; a window no larger than `minimum` is not shrunk below it (its top-left corner, the
// title and the menus, then stays on the screen).
QRect kept_on_screen(const QRect& window, const QMargins& frame, const QRect& available, const QSize& minimum = {});

// A window of `wanted` size beside `owner`: on the side with more room when the room holds
// `narrowest`, else the owner gives up the room on its right. Neither frame covers the other.
struct SideBySide {
  QRect owner;
  QRect beside;
};
SideBySide side_by_side(const QRect& owner, const QSize& wanted, const QMargins& frame, const QRect& available,
                        int narrowest);

// The frame a shown top-level window has now; before the window manager framed it, the frame
// its style would draw.
QMargins window_frame_margins(const QWidget& window);

// Whether the X server holds a shown top-level window at another place or size than the toolkit
// has heard of: a move or resize by the window manager or the user is on its way, and a place
// worked out now from the window's geometry would undo it. False off X.
bool geometry_change_pending(const QWidget& window);

}  // namespace desk
