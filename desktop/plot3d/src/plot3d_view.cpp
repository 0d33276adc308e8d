#include "desktop/plot3d_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <string>

#include "lwfc/control_interfaces.h"

namespace desk {
namespace {

constexpr int kSpinFrameMs = 33;
constexpr uintptr_t kLeftButtonFlag = 0x1, kShiftFlag = 0x4, kControlFlag = 0x8;
constexpr uint32_t kWheelMessage = 0x20A;

QColor qt_colour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The control's canvas over the window's painter.
class PainterCanvas final : public ILWCanvas {
 public:
  explicit PainterCanvas(QPainter& p) : p_(p) {}
  void FillRect(const LWRect& r, uint32_t colour) override {
    p_.fillRect(QRect(r.left, r.top, r.width(), r.height()), qt_colour(colour));
  }
  void FrameRect(const LWRect& r, uint32_t colour) override {
    p_.setPen(qt_colour(colour));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
  }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
    p_.setPen(qt_colour(colour));
    p_.drawLine(x0, y0, x1, y1);
  }
  void Text(int32_t x, int32_t y, const char* text, uint32_t colour) override {
    p_.setPen(qt_colour(colour));
    p_.drawText(QRect(x, y, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(text));
  }

 private:
  QPainter& p_;
};

uintptr_t key_flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  uintptr_t flags = 0;
  if (buttons & Qt::LeftButton) flags |= kLeftButtonFlag;
  if (modifiers & Qt::ShiftModifier) flags |= kShiftFlag;
  if (modifiers & Qt::ControlModifier) flags |= kControlFlag;
  return flags;
}

}  // namespace

Plot3DView::Plot3DView(IUnknown* control, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  if (control) {
    control->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(&view_));
    control->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&properties_));
  }
  if (view_) view_->DoVerb(LWVERB_INPLACEACTIVATE);
  spin_.setInterval(kSpinFrameMs);
  connect(&spin_, &QTimer::timeout, this, [this] {
    update();
    follow_spin();
  });
}

Plot3DView::~Plot3DView() {
  if (view_) {
    view_->DoVerb(LWVERB_HIDE);
    view_->Release();
  }
  if (properties_) properties_->Release();
}

bool Plot3DView::spinning() const {
  std::string value;
  return properties_ && SUCCEEDED(properties_->GetProperty("Spinning", &value)) && value == "1";
}

void Plot3DView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PainterCanvas canvas(painter);
  const LWRect bounds{0, 0, width(), height()};
  if (!view_ || FAILED(view_->Draw(&canvas, &bounds))) {
    canvas.FillRect(bounds, 0xFFFFFF);
    canvas.FrameRect(bounds, 0);
  }
}

void Plot3DView::send(uint32_t message, uintptr_t wparam, QPoint at) {
  if (!view_) return;
  if (view_->OnWindowMessage(message, wparam, at.x(), at.y()) == S_OK) update();
  follow_spin();
}

void Plot3DView::follow_spin() {
  const bool spin = spinning();
  if (spin && !spin_.isActive()) spin_.start();
  if (!spin && spin_.isActive()) spin_.stop();
}

void Plot3DView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  send(LWM_LBUTTONDOWN, key_flags(event->modifiers(), event->buttons()), event->position().toPoint());
}

void Plot3DView::mouseMoveEvent(QMouseEvent* event) {
  send(LWM_MOUSEMOVE, key_flags(event->modifiers(), event->buttons()), event->position().toPoint());
}

void Plot3DView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  send(LWM_LBUTTONUP, key_flags(event->modifiers(), event->buttons()), event->position().toPoint());
}

void Plot3DView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return;
  send(kWheelMessage, static_cast<uintptr_t>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16,
       event->position().toPoint());
}

}  // namespace desk
