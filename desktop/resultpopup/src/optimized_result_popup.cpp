#include "desktop/optimized_result_popup.h"

#include <QGuiApplication>
#include <QScreen>

#include "desktop/popup_windows.h"

namespace desk {

OptimizedResultPopupWindows::OptimizedResultPopupWindows(CPopupWindows& popups, QObject* parent)
    : QObject(parent), popups_(popups) {
  connect_optimized_result_listener(this);
}

OptimizedResultPopupWindows::~OptimizedResultPopupWindows() { disconnect_optimized_result_listener(this); }

void OptimizedResultPopupWindows::show_optimized_result(const OptimizedResultPopup& popup) {
  const QByteArray worksheet(reinterpret_cast<const char*>(popup.worksheet.data()),
                             static_cast<qsizetype>(popup.worksheet.size()));
  const QSize least(popup.width, popup.height);
  QMetaObject::invokeMethod(this, [this, worksheet, least] { show_now(worksheet, least); }, Qt::QueuedConnection);
}

void OptimizedResultPopupWindows::close_optimized_result() {
  QMetaObject::invokeMethod(this, [this] { close_now(); }, Qt::QueuedConnection);
}

void OptimizedResultPopupWindows::show_now(const QByteArray& worksheet, QSize least) {
  QPoint place(0, 0);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    place = screen->availableGeometry().topLeft() +
            QPoint(screen->availableGeometry().width() / 3, screen->availableGeometry().height() / 3);
  CPopupFrame* frame = popups_.show_data(worksheet, place, true);
  if (frame == nullptr) {
    optimized_result_popup_closed();
    return;
  }
  if (frame->width() < least.width() || frame->height() < least.height())
    frame->resize(frame->size().expandedTo(least));
  if (frame != shown_.data()) {
    shown_ = frame;
    // Closed by hand, or replaced by another popup: the result no longer shows.
    connect(frame, &QObject::destroyed, this, [] { optimized_result_popup_closed(); });
  }
}

void OptimizedResultPopupWindows::close_now() {
  // Only the result's own popup; a popup of another kind stays.
  CPopupFrame* frame = popups_.current_frame();
  if (frame != nullptr && frame == shown_.data() && frame->is_shadow()) popups_.destroy_popup();
}

void install_optimized_result_popup(CPopupWindows& popups) {
  // Owned by the popups, whose end ends it.
  static QPointer<OptimizedResultPopupWindows> installed;
  if (installed.isNull()) installed = new OptimizedResultPopupWindows(popups, &popups);
}

}  // namespace desk
