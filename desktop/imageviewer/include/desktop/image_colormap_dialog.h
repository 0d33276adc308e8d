// The image viewer's colormap dialog: the two end colours, the number of colours, the grey
// window on the embedded histogram, the level read-out, and the strip previewing the ramp.
#pragma once

#include <QDialog>
#include <QWidget>

#include "desktop/image_colormap_model.h"

class QLineEdit;
class QSpinBox;

namespace desk {

class ImageColourButton;
class ImageHistogramWidget;

class ImageColourStrip : public QWidget {
  Q_OBJECT
 public:
  explicit ImageColourStrip(QWidget* parent = nullptr);
  void set_ramp(RampColour start, RampColour end, int count);
  QSize sizeHint() const override { return {256, 20}; }

 Q_SIGNALS:
  void positionChanged(int x, int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  RampColour start_ = 0x000000, end_ = 0xFFFFFF;
  int count_ = 256;
};

class ImageColormapDialog : public QDialog {
  Q_OBJECT
 public:
  ImageColormapDialog(const HistogramRecord& record, RampColour low, RampColour high, int colours, double window_low,
                      double window_high, QWidget* parent = nullptr);
  ImageColormapModel& model() { return model_; }
  ImageColourButton* low_button() const { return low_; }
  ImageColourButton* high_button() const { return high_; }
  QSpinBox* colours_box() const { return colours_; }
  QLineEdit* level_edit() const { return level_; }
  ImageColourStrip* strip() const { return strip_; }

 private:
  void refresh();
  HistogramRecord record_;
  ImageColormapModel model_;
  ImageColourButton* low_;
  ImageColourButton* high_;
  QSpinBox* colours_;
  QLineEdit* level_;
  ImageColourStrip* strip_;
  ImageHistogramWidget* histogram_;
};

}  // namespace desk
