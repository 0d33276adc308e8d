#pragma once
// A hook that sees every event of a widget before the widget does. Several hooks may hook one
// widget: they form a chain, the most recently installed first, and each passes what it does not
// consume to the next; the last passes it to the widget's own event handling.
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QEvent;
class QWidget;
QT_END_NAMESPACE

namespace desk {

class SubclassChain;

class CSubclassWnd {
 public:
  CSubclassWnd() = default;
  // Unhooks when still hooked.
  virtual ~CSubclassWnd();
  CSubclassWnd(const CSubclassWnd&) = delete;
  CSubclassWnd& operator=(const CSubclassWnd&) = delete;

  // With a widget: this hook becomes the first of the widget's chain (leaving any widget it
  // hooked before). With nullptr: leaves the chain of the widget it hooks. Always true.
  bool HookWindow(QWidget* window);
  bool IsHooked() const { return window_ != nullptr; }
  QWidget* hooked_window() const { return window_; }

 protected:
  // Sees each event of the hooked widget; the default passes it on (next hook, else the widget's
  // own handling). The answer is the handler's: true when the event was handled.
  virtual bool WindowProc(QEvent* event);
  // WindowProc with the event being delivered to the hooked widget now (the innermost one when
  // events nest); false when none is.
  bool Default();

 private:
  friend class SubclassChain;
  QWidget* window_ = nullptr;
  SubclassChain* chain_ = nullptr;
  CSubclassWnd* next_ = nullptr;
};

}  // namespace desk
