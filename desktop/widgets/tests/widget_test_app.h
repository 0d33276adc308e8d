#pragma once
// The test application, started so that it outlives Qt's list of input devices: the list is
// made before the application, hence destroyed after it. (Made after it, as the first synthetic
// mouse event does, the list is gone when the application deletes its pointing device at exit.)
#include <QInputDevice>

#include "desktop/test_app.h"

namespace desk::testing {

inline QApplication& widget_test_app() {
  QInputDevice::devices();
  return desk::test_app();
}

}  // namespace desk::testing
