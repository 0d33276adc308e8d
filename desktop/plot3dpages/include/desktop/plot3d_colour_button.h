// The colour button of the 3-D plot's pages: a swatch and a caption; a left click opens the
// colour dialog, a right click the quick colour picker (40 fixed and 8 custom colours).
#pragma once

#include <QFrame>
#include <QPushButton>
#include <memory>

#include "plot3d/pages/colour_picker.h"

namespace desk {

class Plot3DQuickColourPicker;

class Plot3DColourButton : public QPushButton {
  Q_OBJECT
 public:
  explicit Plot3DColourButton(const QString& caption = {}, QWidget* parent = nullptr);
  plot3d::pages::ColouredButton& model() { return model_; }
  void set_colour(plot3d::pages::Colour c) { model_.set_colour(c); }
  plot3d::pages::Colour colour() const { return model_.colour(); }
  // Opens the quick colour picker at a global position (also what a right click does).
  Plot3DQuickColourPicker* open_picker(const QPoint& global);

 Q_SIGNALS:
  // "ColoredButtonUpdate": the colour changed.
  void colourChanged(plot3d::pages::Colour colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  plot3d::pages::ColouredButton model_;
};

class Plot3DQuickColourPicker : public QFrame {
  Q_OBJECT
 public:
  Plot3DQuickColourPicker(std::function<void(plot3d::pages::Colour)> listener, QWidget* parent);
  plot3d::pages::QuickColourPicker& model() { return model_; }
  QAbstractButton* swatch(int i) const;
  QPushButton* more_button() const { return more_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void close_when_done();
  plot3d::pages::QuickColourPicker model_;
  std::vector<QAbstractButton*> swatches_;
  QPushButton* more_ = nullptr;
};

}  // namespace desk
