#include "desktop/plot3d_float_spin.h"

#include <QLineEdit>

namespace desk {

Plot3DFloatSpin::Plot3DFloatSpin(QWidget* parent) : QAbstractSpinBox(parent) {}

void Plot3DFloatSpin::set_text(const QString& text) { lineEdit()->setText(text); }

void Plot3DFloatSpin::stepBy(int steps) {
  const auto step = model_.delta(position_, steps, lineEdit()->text().toStdString());
  if (!step) return;
  position_ = step->position;
  lineEdit()->setText(QString::fromStdString(step->text));
  Q_EMIT editingFinished();
}

}  // namespace desk
