// A spin box whose edit holds a floating-point number stepped by a fixed fraction of a range
// (the plot pages' line weights: 0.1 to 10 in 100 steps).
#pragma once

#include <QAbstractSpinBox>

#include "plot3d/pages/float_spin.h"

namespace desk {

class Plot3DFloatSpin : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit Plot3DFloatSpin(QWidget* parent = nullptr);
  plot3d::pages::FloatSpin& model() { return model_; }
  int position() const { return position_; }
  void set_position(int p) { position_ = p; }
  // The edit's text (text() reads it).
  void set_text(const QString& text);
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  plot3d::pages::FloatSpin model_;
  int position_ = 0;
};

}  // namespace desk
