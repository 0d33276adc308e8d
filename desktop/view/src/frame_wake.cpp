#include "desktop/frame_wake.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace desk {

FrameWake::FrameWake(QObject* owner, std::function<void()> work) : timer_(new QTimer(owner)) {
  timer_->setObjectName(QStringLiteral("frame_wake"));
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, timer_, std::move(work));
}

void FrameWake::at(Time at) {
  if (timer_->isActive() && when_ <= at) return;
  const Time now = std::chrono::steady_clock::now();
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(at - now, Time::duration::zero()));
  when_ = at;
  timer_->start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 60'000)));
}

void FrameWake::cancel() { timer_->stop(); }

bool FrameWake::pending() const { return timer_->isActive(); }

}  // namespace desk
