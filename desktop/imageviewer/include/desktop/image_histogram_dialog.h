// The image viewer's histogram window: the histogram with its two window markers, and the dialog
// that sends the window to the viewer while dragging or on Apply.
#pragma once

#include <QDialog>
#include <QWidget>

#include "desktop/image_histogram_model.h"

class QCheckBox;
class QPushButton;

namespace desk {

class ImageHistogramWidget : public QWidget {
  Q_OBJECT
 public:
  ImageHistogramWidget(ImageHistogramModel& model, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {300, 160}; }

 Q_SIGNALS:
  // A drag moved a marker.
  void windowDragged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ImageHistogramModel& model_;
};

class ImageHistogramDialog : public QDialog {
  Q_OBJECT
 public:
  ImageHistogramDialog(const HistogramRecord& record, double low, double high, QWidget* parent = nullptr);
  ~ImageHistogramDialog() override;
  ImageHistogramDialogModel& model() { return model_; }
  ImageHistogramWidget* histogram() const { return histogram_; }
  QCheckBox* continuous_box() const { return continuous_; }
  QPushButton* apply_button() const { return apply_; }

 Q_SIGNALS:
  // The grey window to apply to the picture.
  void setWinLevel(double low, double high);
  // The dialog is going away.
  void histClosing();

 private:
  void sync_apply();
  HistogramRecord record_;
  ImageHistogramDialogModel model_;
  ImageHistogramWidget* histogram_;
  QCheckBox* continuous_;
  QPushButton* apply_;
};

}  // namespace desk
