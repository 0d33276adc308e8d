// Where the main frame and its worksheet windows go: the saved placement and its checks, the
// default rectangle of a first start and the cascade of new worksheet windows. Rectangles are the window's own (inside the window manager's frame).
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace desk {

struct ScreenMetrics {
  QSize screen;           // the whole screen in pixels
  QRect available;        // the screen less the panels, in screen coordinates
  QMargins frame;         // what the window manager adds around a window (title bar, borders)
  QSize icon{32, 32};     // an icon's size
  int dots_per_inch = 96;  // horizontal
  QSize frame_border{4, 4};  // a worksheet window's border
  int scroll_bar_width = 16;
};

// "left,top,right,bottom" of a normal frame rectangle, as the settings keep it.
QString placement_text(const QRect& r);
// The saved rectangle when all four numbers read and its top-left corner leaves at least an
// icon's size of the screen; otherwise nothing.
std::optional<QRect> saved_placement(const QString& text, const ScreenMetrics& m);
// A first start: six and a quarter inches of worksheet wide plus the worksheet window's border
// and a scroll bar, the available area's height; centred, with the window manager's frame
// inside the available area.
QRect default_placement(const ScreenMetrics& m);
// The n-th worksheet window (1 for the first) in an MDI area: four steps of one caption
// height down and right, then the first place again.
QRect cascade_placement(int n, int caption_height, const QSize& area);

}  // namespace desk
