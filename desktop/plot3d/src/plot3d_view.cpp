#include "desktop/plot3d_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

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
  spin_.setInterval(kSpinFrameMs);
  connect(&spin_, &QTimer::timeout, this, [this] {
    update();
    follow_spin();
  });
}

Plot3DView::~Plot3DView() = default;

bool Plot3DView::spinning() const { return host_->spinning(); }

void Plot3DView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterCanvas canvas(painter);
  if (!host_->draw(canvas, width(), height())) {
    canvas.fill_rect(0, 0, width(), height(), 0xFFFFFF);
    canvas.frame_rect(0, 0, width(), height(), 0);
  }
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

}  // namespace desk
