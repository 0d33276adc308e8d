// A window that hosts a 3-D plot control: it paints the control's face, hands it the mouse
// (left-button drags turn the plot, Ctrl-drags and the wheel zoom), repaints a spinning plot 30
// times a second and hands it what is dropped onto it.
#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

#include "desktop/drop_feedback_frame.h"
#include "platform/unknown.h"

namespace plot3d {
class PlotHost;
struct IPlot3DAnnotations;
}

namespace desk {

class Plot3DView : public QWidget {
  Q_OBJECT
 public:
  // Holds a reference on the control, which it activates; null shows an empty frame.
  explicit Plot3DView(IUnknown* control, QWidget* parent = nullptr);
  ~Plot3DView() override;

  // Whether the control reports a running spin.
  bool spinning() const;
  bool spin_timer_active() const { return spin_.isActive(); }
  // The frame shown where a drop would place the dragged object (empty while none is shown).
  QRect drop_feedback() const { return frame_.rect(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Pictures and worksheet regions dropped onto the plot become its annotations.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void send(uint32_t message, uintptr_t wparam, QPoint at);
  void follow_spin();

  std::unique_ptr<plot3d::PlotHost> host_;
  plot3d::IPlot3DAnnotations* annotations_ = nullptr;
  QTimer spin_;
  DropFeedbackFrame frame_;
};

}  // namespace desk
