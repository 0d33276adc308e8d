// The text ruler over a worksheet window: marks in the document's ruler units, following the
// view's horizontal scroll and zoom.
#pragma once

#include <QWidget>

namespace desk {

enum class RulerUnits { inches = 0, centimetres = 1, points = 2, picas = 3 };

// Pixels at 96 dots per inch and 100 % between two numbered marks, and the small steps between.
struct RulerScale {
  double pixels_per_label;
  int steps_per_label;
  int label_step;  // the number the labels advance by
};
RulerScale ruler_scale(RulerUnits units);

class RulerBar : public QWidget {
  Q_OBJECT

 public:
  explicit RulerBar(QWidget* parent = nullptr);

  RulerUnits units() const { return units_; }
  void set_units(RulerUnits units);
  // The view's left edge in document pixels and its zoom percentage.
  void set_origin(int left, int zoom_percent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RulerUnits units_ = RulerUnits::inches;
  int left_ = 0;
  int zoom_ = 100;
};

}  // namespace desk
