// The unit object as a script sees it: exponents 0 that ignore writes, every test true.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJSEngine>

#include <memory>

#include "unit_object.h"

namespace {

TEST(UnitObject, AnswersItsFixedValues) {
  if (QCoreApplication::instance() == nullptr) {
    // The worksheet tests of this program draw: the application must be a graphical one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
  std::unique_ptr<QObject> unit(tsscript::create_script_object("Unit"));
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(tsscript::create_script_object("Other"), nullptr);
  QJSEngine engine;
  QJSEngine::setObjectOwnership(unit.get(), QJSEngine::CppOwnership);
  engine.globalObject().setProperty(QStringLiteral("u"), engine.newQObject(unit.get()));
  const QJSValue r = engine.evaluate(QStringLiteral(
      "u.Mass = 5; [u.Mass, u.Length, u.IsDimensionless(), u.IsForce(), u.IsDose(), u.IsAccelerarion()].join(' ')"));
  EXPECT_EQ(r.toString().toStdString(), "0 0 true true true true");
}

}  // namespace
