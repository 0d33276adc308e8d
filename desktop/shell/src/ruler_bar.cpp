#include "desktop/ruler_bar.h"

#include <QPainter>
#include <cmath>

namespace desk {

RulerScale ruler_scale(RulerUnits units) {
  switch (units) {
    case RulerUnits::centimetres: return {96.0 / 2.54, 2, 1};
    case RulerUnits::points: return {96.0 * 72.0 / 72.0, 4, 72};
    case RulerUnits::picas: return {96.0, 6, 6};
    case RulerUnits::inches: break;
  }
  return {96.0, 8, 1};
}

RulerBar::RulerBar(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void RulerBar::set_units(RulerUnits units) {
  units_ = units;
  update();
}

void RulerBar::set_origin(int left, int zoom_percent) {
  if (left == left_ && zoom_percent == zoom_) return;
  left_ = left;
  zoom_ = zoom_percent > 0 ? zoom_percent : 100;
  update();
}

QSize RulerBar::sizeHint() const { return {200, fontMetrics().height() + 10}; }

void RulerBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().windowText().color());
  const RulerScale scale = ruler_scale(units_);
  const double zoom = zoom_ / 100.0;
  const double step = scale.pixels_per_label * zoom / scale.steps_per_label;
  if (step < 1.0) return;
  const int bottom = height() - 1;
  p.drawLine(0, bottom, width(), bottom);
  const long first = static_cast<long>(std::floor(left_ * zoom / step));
  for (long i = first;; ++i) {
    const int x = static_cast<int>(std::lround(i * step - left_ * zoom));
    if (x > width()) break;
    if (i % scale.steps_per_label == 0) {
      p.drawLine(x, bottom - 6, x, bottom);
      p.drawText(x + 2, bottom - 6, QString::number(i / scale.steps_per_label * scale.label_step));
    } else {
      p.drawLine(x, bottom - 3, x, bottom);
    }
  }
}

}  // namespace desk
