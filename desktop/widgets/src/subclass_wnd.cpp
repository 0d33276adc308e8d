#include "desktop/subclass_wnd.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace desk {

// One per hooked widget, a child of it: its event filter hands each event of the widget to the
// first hook of the chain. It lives as long as the widget; an empty chain lets events pass.
class SubclassChain final : public QObject {
 public:
  explicit SubclassChain(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }
  // The widget is going: every hook of it is unhooked.
  ~SubclassChain() override {
    while (first_ != nullptr) first_->HookWindow(nullptr);
  }

  static SubclassChain* of(QWidget* window) {
    for (QObject* child : window->children()) {
      if (auto* chain = dynamic_cast<SubclassChain*>(child)) return chain;
    }
    return nullptr;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || first_ == nullptr) return false;
    QPointer<SubclassChain> alive(this);
    QEvent* outer = current_;
    current_ = event;
    first_->WindowProc(event);
    if (alive) current_ = outer;
    // The widget saw the event only if the chain passed it on.
    return true;
  }

  QWidget* window_;
  CSubclassWnd* first_ = nullptr;
  QEvent* current_ = nullptr;
};

CSubclassWnd::~CSubclassWnd() { HookWindow(nullptr); }

bool CSubclassWnd::HookWindow(QWidget* window) {
  if (chain_ != nullptr) {
    if (chain_->first_ == this) {
      chain_->first_ = next_;
    } else {
      CSubclassWnd* before = chain_->first_;
      while (before != nullptr && before->next_ != this) before = before->next_;
      if (before != nullptr) before->next_ = next_;
    }
    window_ = nullptr;
    chain_ = nullptr;
    next_ = nullptr;
  }
  if (window == nullptr) return true;
  SubclassChain* chain = SubclassChain::of(window);
  if (chain == nullptr) chain = new SubclassChain(window);
  next_ = chain->first_;
  chain->first_ = this;
  chain_ = chain;
  window_ = window;
  return true;
}

bool CSubclassWnd::WindowProc(QEvent* event) {
  if (next_ != nullptr) return next_->WindowProc(event);
  // The widget's own handling, past the event filters (QObject::event is public).
  if (window_ != nullptr) return static_cast<QObject*>(window_)->event(event);
  return false;
}

bool CSubclassWnd::Default() {
  if (chain_ == nullptr || chain_->current_ == nullptr) return false;
  // Passed on, not to the override: an override calls Default for what it does not consume.
  return CSubclassWnd::WindowProc(chain_->current_);
}

}  // namespace desk
