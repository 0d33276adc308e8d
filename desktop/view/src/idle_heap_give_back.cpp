#include "desktop/idle_heap_give_back.h"

#include <QTimer>
#include <utility>

#include "platform/free_heap.h"

namespace desk {

IdleHeapGiveBack::IdleHeapGiveBack(QObject* owner, std::function<bool()> busy, int quiet_ms)
    : timer_(new QTimer(owner)), busy_(std::move(busy)) {
  timer_->setObjectName(QStringLiteral("heap_give_back"));
  timer_->setSingleShot(true);
  timer_->setInterval(quiet_ms);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { quiet(); });
}

void IdleHeapGiveBack::dropped() { timer_->start(); }

bool IdleHeapGiveBack::pending() const { return timer_->isActive(); }

void IdleHeapGiveBack::quiet() {
  if (busy_ && busy_()) {
    timer_->start();
    return;
  }
  (void)give_back_free_heap();
  ++given_back_;
}

}  // namespace desk
