// Working a modal window from a test: the window runs its own event loop, so the test's act is
// posted to run inside it once the window shows.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace desk::testing {

// Runs `act` on the first modal window of type W once it shows, from inside its event loop.
template <class W>
void when_modal(std::function<void(W&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()); w != nullptr && w->isVisible()) {
      timer->stop();
      timer->deleteLater();
      act(*w);
    }
  });
  timer->start();
}

}  // namespace desk::testing
