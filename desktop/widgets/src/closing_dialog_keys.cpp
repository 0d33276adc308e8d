#include "desktop/closing_dialog_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

namespace desk {
namespace {

// How long the keyboard may take to come back to the window below.
constexpr int kHandBackMs = 400;

// Keeps every key press and release while it lives: those that reach the closed dialog and
// those that reach the window below before the command that showed the dialog is done.
class KeptKeys final : public QObject {
 public:
  KeptKeys() { qApp->installEventFilter(this); }
  ~KeptKeys() override { qApp->removeEventFilter(this); }
  KeptKeys(const KeptKeys&) = delete;
  KeptKeys& operator=(const KeptKeys&) = delete;

  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    if (type != QEvent::ShortcutOverride) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      keys_.push_back(std::make_unique<QKeyEvent>(type, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                                                  static_cast<quint16>(key->count())));
    }
    return true;
  }

  // The keys to the widget with the keyboard in `window` (the window itself when none has it).
  void pass_to(QWidget* window) {
    if (window == nullptr) return;
    QWidget* to = window->focusWidget() != nullptr ? window->focusWidget() : window;
    for (std::unique_ptr<QKeyEvent>& key : keys_) QCoreApplication::postEvent(to, key.release());
    keys_.clear();
  }

 private:
  std::vector<std::unique_ptr<QKeyEvent>> keys_;
};

// Clicks the button it watches when the button's mnemonic is pressed.
class ShortcutClick final : public QObject {
 public:
  explicit ShortcutClick(QAbstractButton& button) : QObject(&button), button_(button) { button.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
    if (!button_.isEnabled()) return false;
    if (button_.focusPolicy() != Qt::NoFocus) button_.setFocus(Qt::ShortcutFocusReason);
    button_.click();
    return true;
  }

 private:
  QAbstractButton& button_;
};

}  // namespace

void click_at_once(QAbstractButton& button) { new ShortcutClick(button); }

int exec_passing_keys(QDialog& dialog) {
  const int result = dialog.exec();
  QWidget* parent = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
  if (parent == nullptr) return result;
  KeptKeys kept;
  // What the window system gave the dialog before it closed, then what comes until the
  // keyboard is another window's (the parent's) again, or a moment has passed.
  QCoreApplication::processEvents();
  const QWindow* own = dialog.windowHandle();
  const auto handed_back = [own](const QWindow* focus) { return focus != nullptr && focus != own; };
  if (!handed_back(QGuiApplication::focusWindow())) {
    QEventLoop wait;
    QTimer::singleShot(kHandBackMs, &wait, &QEventLoop::quit);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &wait, [&](QWindow* focus) {
      if (handed_back(focus)) wait.quit();
    });
    wait.exec();
  }
  // What came meanwhile acts once the command is done: after what the dialog was for.
  kept.pass_to(parent);
  return result;
}

}  // namespace desk
