#include "desktop/frame_geometry.h"

#include <QStringList>
#include <algorithm>

namespace desk {

QString placement_text(const QRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.left() + r.width()).arg(r.top() + r.height());
}

std::optional<QRect> saved_placement(const QString& text, const ScreenMetrics& m) {
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 4) return std::nullopt;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
  }
  const int left = v[0], top = v[1], right = v[2], bottom = v[3];
  if (right <= left || bottom <= top) return std::nullopt;
  if (top > m.screen.height() - m.icon.height() || left > m.screen.width() - m.icon.width()) return std::nullopt;
  return QRect(left, top, right - left, bottom - top);
}

QRect default_placement(const ScreenMetrics& m) {
  const QRect inside = m.available.marginsRemoved(m.frame);
  const int wanted = static_cast<int>(m.dots_per_inch * 6.25) + 2 * m.frame_border.width() + m.scroll_bar_width;
  const int width = std::max(1, std::min(wanted, inside.width()));
  const int height = std::max(1, inside.height());
  return QRect(inside.left() + (inside.width() - width) / 2, inside.top(), width, height);
}

QRect cascade_placement(int n, int caption_height, const QSize& area) {
  const int c = caption_height;
  const int k = (std::max(n, 1) - 1) % 4;
  const int edge = k * c + c / 3;
  return QRect(edge, edge, std::max(area.width() - (edge + c / 2), 1), std::max(area.height() - (edge + c / 2), 1));
}

}  // namespace desk
