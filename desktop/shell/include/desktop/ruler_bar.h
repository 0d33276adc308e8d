// The text ruler over a worksheet window: marks in the document's ruler units, following the
// view's horizontal scroll and zoom; the indent markers of the paragraph at a text region's
// selection, or the worksheet's tab stops, dragged with the mouse and written back at once.
#pragma once

#include <QWidget>

#include "sheettext/ruler_model.h"

class docDocument;
class QTimer;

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
  // The worksheet whose paragraphs or tab stops the markers show (null: none).
  void set_document(docDocument* doc);
  const RulerModel& model() const { return model_; }
  // The ruler's x of a position in twips, and the reverse.
  int x_of(int32_t twips) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();
  int model_x(int x) const;

  RulerModel model_;
  docDocument* doc_ = nullptr;
  QTimer* idle_ = nullptr;
  RulerUnits units_ = RulerUnits::inches;
  int left_ = 0;
  int zoom_ = 100;
};

}  // namespace desk
