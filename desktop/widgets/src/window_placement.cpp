#include "desktop/window_placement.h"

#include <QGuiApplication>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cmath>

#include "x11_window_geometry.h"

namespace desk {

QRect kept_on_screen(const QRect& window, const QMargins& frame, const QRect& available, const QSize& minimum) {
  const QRect inside = available.marginsRemoved(frame);
  const int width = std::max(std::min(window.width(), inside.width()), std::min(window.width(), minimum.width()));
  const int height =
      std::max(std::min(window.height(), inside.height()), std::min(window.height(), minimum.height()));
  const int left = std::max(inside.left(), std::min(window.left(), inside.right() + 1 - width));
  const int top = std::max(inside.top(), std::min(window.top(), inside.bottom() + 1 - height));
  return QRect(left, top, std::max(width, 1), std::max(height, 1));
}

SideBySide side_by_side(const QRect& owner, const QSize& wanted, const QMargins& frame, const QRect& available,
                        int narrowest) {
  const int frame_width = frame.left() + frame.right();
  const QRect owner_frame = owner.marginsAdded(frame);
  const int right_room = available.right() - owner_frame.right() - frame_width;
  const int left_room = owner_frame.left() - available.left() - frame_width;
  SideBySide placed{owner, {}};
  const int room = std::max(right_room, left_room);
  int width = 0;
  bool on_right = right_room >= left_room;
  if (room >= narrowest) {
    width = std::min(wanted.width(), room);
  } else {
    // No room either side: the owner makes room on its right.
    on_right = true;
    width = std::max(narrowest, std::min(wanted.width(), available.width() / 2 - frame_width));
    const int owner_width = std::max(1, available.width() - width - 2 * frame_width);
    placed.owner = QRect(available.left() + frame.left(), owner.top(), owner_width, owner.height());
  }
  const QRect inside = available.marginsRemoved(frame);
  const int height = std::max(1, std::min(wanted.height(), inside.height()));
  const int top = std::max(inside.top(), std::min(placed.owner.top(), inside.bottom() + 1 - height));
  const QRect owner_now = placed.owner.marginsAdded(frame);
  const int left = on_right ? owner_now.right() + 1 + frame.left() : owner_now.left() - frame.right() - width;
  placed.beside = QRect(left, top, std::max(width, 1), height);
  return placed;
}

QMargins window_frame_margins(const QWidget& window) {
  const QRect inside = window.geometry(), outside = window.frameGeometry();
  const QMargins shown(inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
                       outside.bottom() - inside.bottom());
  if (!shown.isNull()) return shown;
  const QStyle* style = window.style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  return QMargins(border, style->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
}

bool geometry_change_pending(const QWidget& window) {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  const QWindow* handle = window.windowHandle();
  if (x11 == nullptr || x11->display() == nullptr || handle == nullptr || !window.isVisible()) return false;
  ServerGeometry server;
  if (!read_server_geometry(x11->display(), handle->winId(), server)) return false;
  // The toolkit's geometry is in its own pixels; a scaled screen rounds them.
  const double ratio = handle->devicePixelRatio();
  const QRect known = window.geometry();
  const double slack = std::ceil(ratio);
  const auto apart = [&](int own, int shown) { return std::abs(own * ratio - shown) > slack; };
  return apart(known.x(), server.x) || apart(known.y(), server.y) || apart(known.width(), server.width) ||
         apart(known.height(), server.height);
}

}  // namespace desk
