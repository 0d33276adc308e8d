// A scroll bar drawn as the application's style draws it, in bands of rows. Qt's raster engine
// hands a fill of many rows to its thread pool, and the style's groove and its outline are such
// fills on a tall bar: waking the pool costs far more than the drawing. Each band is drawn
// afresh into a scratch image, clipped to the band, and only its rows are shown, so every pixel
// gets what a whole paint gives it (the style's own clips may reach past a band: what they draw
// there is not shown). Bands outside what is being painted are not drawn.
#pragma once

#include <QRect>
#include <QScrollBar>
#include <algorithm>

namespace desk {

// The most rows one band draws: below what the raster engine splits across threads.
inline constexpr int kBandRows = 64;

// Calls `draw` with each band of `r`, top down.
template <class Draw>
void for_each_band(const QRect& r, Draw&& draw) {
  for (int top = r.top(); top <= r.bottom(); top += kBandRows)
    draw(QRect(r.left(), top, r.width(), std::min(kBandRows, r.bottom() + 1 - top)));
}

class BandedScrollBar final : public QScrollBar {
  Q_OBJECT

 public:
  explicit BandedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
};

}  // namespace desk
