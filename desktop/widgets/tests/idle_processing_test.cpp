// Idle passes: after an event each idle-time object gets its turn, in the order they
// registered, while a user of the processing lives; none without a user.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/sheet_core.h"
#include "desktop/idle_processing.h"
#include "widget_test_app.h"

namespace {

class Recorder : public CIdleTimeEvent {
 public:
  Recorder(std::string& log, char name) : log_(log), name_(name) {}
  void OnIdleTime() override { log_ += name_; }

 private:
  std::string& log_;
  char name_;
};

class IdleProcessing : public ::testing::Test {
 protected:
  void SetUp() override { desk::testing::widget_test_app(); }
  // Posts an event and waits until the next pass has run.
  bool one_pass_after_an_event() {
    const long before = desk::idle_pass_count();
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    return QTest::qWaitFor([&] { return desk::idle_pass_count() > before; }, 5000);
  }
  QObject target;
};

TEST_F(IdleProcessing, EachObjectGetsItsTurnInOrderAfterAnEvent) {
  std::string log;
  desk::IdleProcessingUser user;
  Recorder a(log, 'a');
  {
    Recorder b(log, 'b');
    ASSERT_TRUE(one_pass_after_an_event());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.substr(log.size() - 2), "ab");
    EXPECT_EQ(log.size() % 2, 0u) << "whole passes: " << log;
  }
  log.clear();
  ASSERT_TRUE(one_pass_after_an_event());
  EXPECT_NE(log.find('a'), std::string::npos);
  EXPECT_EQ(log.find('b'), std::string::npos) << "a destroyed object leaves the list";
}

TEST_F(IdleProcessing, NoPassesWithoutAUser) {
  std::string log;
  std::optional<desk::IdleProcessingUser> user;
  user.emplace();
  Recorder a(log, 'a');
  ASSERT_TRUE(one_pass_after_an_event());
  user.reset();
  const long before = desk::idle_pass_count();
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(desk::idle_pass_count(), before);
}

}  // namespace
