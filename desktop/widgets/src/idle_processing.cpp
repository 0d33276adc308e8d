#include "desktop/idle_processing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "app/sheet_core.h"

namespace desk {

namespace idle_processing {

// Watches every event of the application; after one, a zero timer (which fires once the queue
// is empty) runs one idle pass. The timer's own event schedules nothing.
class IdleDriver : public QObject {
 public:
  explicit IdleDriver(QObject* parent) : QObject(parent), pass_(new QTimer(this)) {
    pass_->setSingleShot(true);
    pass_->setInterval(0);
    connect(pass_, &QTimer::timeout, this, &IdleDriver::run_pass);
  }

  bool eventFilter(QObject* watched, QEvent*) override {
    if (users > 0 && watched != pass_ && !pass_->isActive()) pass_->start();
    return false;
  }

  int users = 0;
  long passes = 0;

 private:
  // Count 1 is the library's own turn; counts from 2 call the objects one by one.
  void run_pass() {
    if (users <= 0) return;
    ++passes;
    const long last = theDll().idle_object_count() + 1;
    for (long count = 1; count <= last && theDll().OnIdle(count) != 0; ++count) {
    }
  }

  QTimer* pass_;
};

QPointer<IdleDriver>& driver() {
  static QPointer<IdleDriver> installed;
  return installed;
}

}  // namespace idle_processing

IdleProcessingUser::IdleProcessingUser() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  if (idle_processing::driver() == nullptr) {
    auto* d = new idle_processing::IdleDriver(app);
    app->installEventFilter(d);
    idle_processing::driver() = d;
  }
  ++idle_processing::driver()->users;
  counted_ = true;
}

IdleProcessingUser::~IdleProcessingUser() {
  if (counted_ && idle_processing::driver() != nullptr) --idle_processing::driver()->users;
}

long idle_pass_count() { return idle_processing::driver() != nullptr ? idle_processing::driver()->passes : 0; }

}  // namespace desk
