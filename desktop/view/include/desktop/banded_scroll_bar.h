// Painting in bands of rows. Qt's raster engine hands a fill or copy of many rows to its thread
// pool, and waking the pool costs far more than the work: the view copies its image in bands, and
// its scroll bars draw a tall bar in bands. A bar is drawn as the application's style draws it:
// each band afresh into a scratch image, clipped to the band, only its rows kept, so every pixel
// gets what a whole paint gives it (the style's own clips may reach past a band: what they draw
// there is not kept). The bar drawn last is kept too: when only its thumb moved, a style whose
// groove does not depend on the thumb's place (Fusion) draws again only where the thumb was and is.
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
