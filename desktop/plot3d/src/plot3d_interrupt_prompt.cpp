#include "desktop/plot3d_interrupt_prompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "platform/message_texts.h"
#include "platform/com_object.h"

namespace desk {
namespace {

// The window's pending events are looked at no more often than this while a plot draws.
constexpr qint64 kEscapePollMs = 40;

// While a plot draws, repaints of other windows wait: the drawing holds the off-screen context
// and the region being painted. Update requests are held and asked again once the filter goes
// (the window system waits for each one it posted before it posts another); updates with their
// regions and exposures draw their windows whole then (events are not copied: not every event
// type copies what it carries). Keys are dropped (Escape remembered) and so are mouse presses,
// unless they are for `open` (the prompt itself). Releases go through: a press taken before the
// drawing (the one that started a plot's drag) ends as the user ended it.
class DrawingEventHold final : public QObject {
 public:
  explicit DrawingEventHold(QWidget* open = nullptr) : open_(open) { qApp->installEventFilter(this); }
  ~DrawingEventHold() override {
    qApp->removeEventFilter(this);
    for (const QPointer<QObject>& target : requests_)
      if (!target.isNull()) QCoreApplication::postEvent(target.data(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    for (const QPointer<QObject>& target : held_) {
      if (target.isNull()) continue;
      if (auto* widget = qobject_cast<QWidget*>(target.data())) {
        widget->update();
      } else if (auto* window = qobject_cast<QWindow*>(target.data())) {
        if (QWidget* top = widget_of(window)) top->update();
        else window->requestUpdate();
      }
    }
  }
  DrawingEventHold(const DrawingEventHold&) = delete;
  DrawingEventHold& operator=(const DrawingEventHold&) = delete;

  bool escape_pressed() const { return escape_; }

  bool eventFilter(QObject* target, QEvent* e) override {
    if (for_open_window(target)) return false;
    switch (e->type()) {
      case QEvent::UpdateRequest:
        hold(requests_, target);
        return true;
      case QEvent::UpdateLater:
      case QEvent::Expose:
        hold(held_, target);
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) escape_ = true;
        return true;
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }

 private:
  bool for_open_window(QObject* target) const {
    if (!open_) return false;
    if (auto* w = qobject_cast<QWidget*>(target)) return w == open_ || open_->isAncestorOf(w);
    if (auto* window = qobject_cast<QWindow*>(target)) return window == open_->windowHandle();
    return false;
  }

  static void hold(std::vector<QPointer<QObject>>& list, QObject* target) {
    if (std::find(list.begin(), list.end(), target) == list.end()) list.emplace_back(target);
  }

  // The widget a top-level window shows.
  static QWidget* widget_of(QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == window) return w;
    return nullptr;
  }

  QPointer<QWidget> open_;
  bool escape_ = false;
  std::vector<QPointer<QObject>> requests_;
  std::vector<QPointer<QObject>> held_;
};

class Plot3DInterruptPrompt final : public ts::ComObject<Plot3DInterruptPrompt, plot3d::IPlot3DInterruptPrompt> {
 public:
  explicit Plot3DInterruptPrompt(QWidget* parent) : parent_(parent) {}

  HRESULT EscapePressed() override {
    if (polled_.isValid() && polled_.elapsed() < kEscapePollMs) return S_FALSE;
    bool escape = false;
    {
      DrawingEventHold hold;
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      escape = hold.escape_pressed();
    }
    polled_.start();
    return escape ? S_OK : S_FALSE;
  }

  HRESULT AskInterrupt(IUnknown*) override {
    QWidget* owner = parent_ ? parent_.data() : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(Msg("Plot3DInterruptCaption")),
                    QString::fromUtf8(Msg("Plot3DInterruptQuestion")), QMessageBox::Ok | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Cancel);
    int answer = QMessageBox::Cancel;
    {
      DrawingEventHold hold(&box);
      answer = box.exec();
    }
    // Escape pressed while the question was up answered it.
    polled_.invalidate();
    return answer == QMessageBox::Ok ? S_OK : S_FALSE;
  }

 private:
  QPointer<QWidget> parent_;
  QElapsedTimer polled_;
};

}  // namespace

plot3d::IPlot3DInterruptPrompt* make_plot3d_interrupt_prompt(QWidget* parent) { return new Plot3DInterruptPrompt(parent); }

}  // namespace desk
