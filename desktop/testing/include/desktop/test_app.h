#pragma once
// The one QApplication of a window test program, on the offscreen platform unless the caller
// chose another. Call it before anything draws: the worksheet library makes a plain
// QGuiApplication of its own when none exists, and widgets cannot live under that.
#include <QApplication>

namespace desk {

inline QApplication& test_app() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tessary-tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's own globals go first, and an application destroyed after them
  // crashes unregistering its input devices.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace desk
