#include "desktop/plot3d_view.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "desktop/plot3d_drop_data.h"
#include "plot3d/plot_host.h"

namespace desk {
namespace {

constexpr int kSpinFrameMs = 33;
using plot3d::PlotHost;

QColor qt_colour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The control's canvas over the window's painter.
class PainterCanvas final : public plot3d::HostCanvas {
 public:
  explicit PainterCanvas(QPainter& p) : p_(p) {}
  void fill_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) override {
    p_.fillRect(QRect(l, t, r - l, b - t), qt_colour(colour));
  }
  void frame_rect(int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour) override {
    p_.setPen(qt_colour(colour));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRect(l, t, r - l - 1, b - t - 1));
  }
  void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
    p_.setPen(qt_colour(colour));
    p_.drawLine(x0, y0, x1, y1);
  }
  void text(int32_t x, int32_t y, const char* text, uint32_t colour) override {
    p_.setPen(qt_colour(colour));
    p_.drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(text));
  }

 private:
  QPainter& p_;
};

uintptr_t key_flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  uintptr_t flags = 0;
  if (buttons & Qt::LeftButton) flags |= PlotHost::kLeftButtonFlag;
  if (modifiers & Qt::ShiftModifier) flags |= PlotHost::kShiftFlag;
  if (modifiers & Qt::ControlModifier) flags |= PlotHost::kControlFlag;
  return flags;
}

}  // namespace

Plot3DView::Plot3DView(IUnknown* control, QWidget* parent)
    : QWidget(parent), host_(std::make_unique<PlotHost>(control)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (control != nullptr &&
      SUCCEEDED(control->QueryInterface(plot3d::IPlot3DAnnotations::iid, reinterpret_cast<void**>(&annotations_))))
    setAcceptDrops(true);
  spin_.setInterval(kSpinFrameMs);
  connect(&spin_, &QTimer::timeout, this, [this] {
    update();
    follow_spin();
  });
}

Plot3DView::~Plot3DView() {
  if (annotations_ != nullptr) annotations_->Release();
}

bool Plot3DView::spinning() const { return host_->spinning(); }

void Plot3DView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterCanvas canvas(painter);
  if (!host_->draw(canvas, width(), height())) {
    canvas.fill_rect(0, 0, width(), height(), 0xFFFFFF);
    canvas.frame_rect(0, 0, width(), height(), 0);
  }
  paint_drop_feedback_frame(painter, frame_.rect());
}

void Plot3DView::send(uint32_t message, uintptr_t wparam, QPoint at) {
  if (host_->send(message, wparam, at.x(), at.y())) update();
  follow_spin();
}

void Plot3DView::follow_spin() {
  const bool spin = spinning();
  if (spin && !spin_.isActive()) spin_.start();
  if (!spin && spin_.isActive()) spin_.stop();
}

void Plot3DView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  send(PlotHost::kLeftButtonDown, key_flags(event->modifiers(), event->buttons()), event->position().toPoint());
}

void Plot3DView::mouseMoveEvent(QMouseEvent* event) {
  send(PlotHost::kMouseMove, key_flags(event->modifiers(), event->buttons()), event->position().toPoint());
}

void Plot3DView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  send(PlotHost::kLeftButtonUp, key_flags(event->modifiers(), event->buttons()), event->position().toPoint());
}

void Plot3DView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  const QPoint at = event->position().toPoint();
  if (host_->wheel(delta, at.x(), at.y())) update();
}

void Plot3DView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The control's pixels are the window's: annotations keep their places relative to its size.
  host_->set_size(width(), height());
}

namespace {

// The control's drop effects: 1 copy, 2 move, 4 link.
Qt::DropAction plot3d_drop_action(int32_t effect) {
  switch (effect) {
    case 1: return Qt::CopyAction;
    case 2: return Qt::MoveAction;
    case 4: return Qt::LinkAction;
    default: return Qt::IgnoreAction;
  }
}

}  // namespace

void Plot3DView::dragEnterEvent(QDragEnterEvent* event) {
  if (frame_.hide()) update();
  frame_.begin(plot3d_annotation_data(*event->mimeData()));
  dragMoveEvent(event);
}

void Plot3DView::dragMoveEvent(QDragMoveEvent* event) {
  int32_t effect = 0;
  const plot3d::AnnotationData data = plot3d_annotation_data(*event->mimeData());
  if (annotations_ == nullptr || FAILED(annotations_->DragOver(&data, key_flags(event->modifiers(), {}), &effect)))
    effect = 0;
  const QPoint at = event->position().toPoint();
  if (frame_.follow(at.x(), at.y(), effect)) update();
  if (effect == 0) return event->ignore();
  event->setDropAction(plot3d_drop_action(effect));
  event->accept();
}

void Plot3DView::dragLeaveEvent(QDragLeaveEvent*) {
  if (annotations_ != nullptr) annotations_->DragLeave();
  if (frame_.hide()) update();
}

void Plot3DView::dropEvent(QDropEvent* event) {
  if (frame_.hide()) update();
  const plot3d::AnnotationData data = plot3d_annotation_data(*event->mimeData());
  const QPoint at = event->position().toPoint();
  if (annotations_ == nullptr || annotations_->Drop(&data, at.x(), at.y()) != S_OK) return event->ignore();
  event->acceptProposedAction();
  update();
}

}  // namespace desk
