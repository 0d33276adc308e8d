// The image viewer's colormap dialog: the two end colours, the number of colours, the grey
// window on the embedded histogram, the level read-out, and the strip previewing the ramp
// (named Low, High, Colours, Level and Strip).
#pragma once

#include <QDialog>
#include <QWidget>

#include "desktop/image_colormap_model.h"

namespace desk {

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

 private:
  HistogramRecord record_;
  ImageColormapModel model_;
};

}  // namespace desk
