// The text ruler over a worksheet window: marks in the document's ruler units, following the
// view's horizontal scroll and zoom; the indent markers of the paragraph at a text region's
// selection, or the worksheet's tab stops, dragged with the mouse and written back at once.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "sheettext/ruler_model.h"

class docDocument;
class QMenu;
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
  // The widget over which a dragged marker's guide line shows (the view's client area).
  void set_guide_view(QWidget* view);
  // The guide line while a marker is dragged: shown at a nonzero position, else hidden.
  const QWidget* guide_line() const { return guide_.data(); }
  // The context menu at a point of the ruler: the units (the current one checked) and the
  // guide flag of the tab under the point (greyed without one, and in a text region).
  std::unique_ptr<QMenu> make_context_menu(QPoint at);
  // The commands of that menu.
  void choose_units(int index);
  void toggle_guide_at(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void refresh();
  int model_x(int x) const;
  void update_guide();

  RulerModel model_;
  docDocument* doc_ = nullptr;
  QTimer* idle_ = nullptr;
  RulerUnits units_ = RulerUnits::inches;
  int left_ = 0;
  int zoom_ = 100;
  QPointer<QWidget> guide_view_;
  QPointer<QWidget> guide_;  // a child of the guide view
};

}  // namespace desk
