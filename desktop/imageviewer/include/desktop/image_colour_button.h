// A button that shows and edits one colour: a left click opens the colour dialog, a right click
// the quick picker of forty colours. Every change is announced by colourChanged.
#pragma once

#include <QPushButton>

#include "desktop/image_colour_button_model.h"

class QMenu;

namespace desk {

class ImageColourButton : public QPushButton {
  Q_OBJECT
 public:
  explicit ImageColourButton(const QString& text = {}, QWidget* parent = nullptr);
  ColourButtonModel& model() { return model_; }
  uint32_t colour() const { return model_.colour(); }
  void set_colour(uint32_t colour);
  // The picker's command for table colour i (108 + i).
  void choose_picker_command(uint32_t command);
  QMenu* picker() const { return picker_; }

 Q_SIGNALS:
  void colourChanged(uint32_t colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ColourButtonModel model_;
  QMenu* picker_;
};

}  // namespace desk
