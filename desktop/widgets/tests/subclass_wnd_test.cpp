#include "desktop/subclass_wnd.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "widget_test_app.h"

namespace {

using Log = std::vector<std::string>;

const QEvent::Type kPing = static_cast<QEvent::Type>(QEvent::User + 11);
const QEvent::Type kPong = static_cast<QEvent::Type>(QEvent::User + 12);

const char* name_of(QEvent* event) { return event->type() == kPing ? "ping" : "pong"; }

// A widget that logs the test events its own handling receives.
class LoggingWidget : public QWidget {
 public:
  explicit LoggingWidget(Log& log) : log_(log) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() == kPing || event->type() == kPong) {
      log_.push_back(std::string("widget ") + name_of(event));
      return true;
    }
    return QWidget::event(event);
  }

 private:
  Log& log_;
};

// Logs each test event before and after passing it on; consumes them when told to.
class LoggingHook : public desk::CSubclassWnd {
 public:
  LoggingHook(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  bool consume = false;

 protected:
  bool WindowProc(QEvent* event) override {
    if (event->type() != kPing && event->type() != kPong) return CSubclassWnd::WindowProc(event);
    log_.push_back(name_ + " " + name_of(event));
    if (consume) return true;
    const bool handled = Default();
    log_.push_back(name_ + " after " + name_of(event));
    return handled;
  }

 private:
  std::string name_;
  Log& log_;
};

void send(QWidget& widget, QEvent::Type type) {
  QEvent event(type);
  QCoreApplication::sendEvent(&widget, &event);
}

class SubclassWnd : public ::testing::Test {
 protected:
  void SetUp() override { desk::testing::widget_test_app(); }
  Log log;
};

TEST_F(SubclassWnd, TheLaterHookSeesEachEventFirstAndTheWidgetLast) {
  LoggingWidget widget(log);
  LoggingHook first("first", log), second("second", log);
  EXPECT_TRUE(first.HookWindow(&widget));
  EXPECT_TRUE(second.HookWindow(&widget));
  EXPECT_TRUE(first.IsHooked());
  send(widget, kPing);
  EXPECT_EQ(log, (Log{"second ping", "first ping", "widget ping", "first after ping",
                      "second after ping"}));
  first.HookWindow(nullptr);
  second.HookWindow(nullptr);
}

TEST_F(SubclassWnd, AConsumingHookKeepsTheEventFromTheHooksBelowAndTheWidget) {
  LoggingWidget widget(log);
  LoggingHook below("below", log), top("top", log);
  below.HookWindow(&widget);
  top.HookWindow(&widget);
  top.consume = true;
  send(widget, kPing);
  EXPECT_EQ(log, Log{"top ping"});
  below.HookWindow(nullptr);
  top.HookWindow(nullptr);
}

TEST_F(SubclassWnd, RemovingHooksInEitherOrderKeepsTheRestWorkingAndFinallyRestoresTheWidget) {
  for (const bool earlier_first : {true, false}) {
    SCOPED_TRACE(earlier_first ? "earlier removed first" : "later removed first");
    Log events;
    LoggingWidget widget(events);
    LoggingHook earlier("earlier", events), later("later", events);
    earlier.HookWindow(&widget);
    later.HookWindow(&widget);
    LoggingHook& gone = earlier_first ? earlier : later;
    LoggingHook& kept = earlier_first ? later : earlier;
    gone.HookWindow(nullptr);
    EXPECT_FALSE(gone.IsHooked());
    EXPECT_TRUE(kept.IsHooked());
    send(widget, kPing);
    const std::string name = earlier_first ? "later" : "earlier";
    EXPECT_EQ(events, (Log{name + " ping", "widget ping", name + " after ping"}));
    kept.HookWindow(nullptr);
    events.clear();
    send(widget, kPing);
    EXPECT_EQ(events, Log{"widget ping"});
  }
}

TEST_F(SubclassWnd, DestroyingTheWidgetUnhooksEveryHook) {
  LoggingHook first("first", log), second("second", log);
  {
    LoggingWidget widget(log);
    first.HookWindow(&widget);
    second.HookWindow(&widget);
  }
  EXPECT_FALSE(first.IsHooked());
  EXPECT_FALSE(second.IsHooked());
  EXPECT_EQ(first.hooked_window(), nullptr);
  // Hooking again works on a new widget.
  LoggingWidget other(log);
  first.HookWindow(&other);
  send(other, kPing);
  EXPECT_EQ(log, (Log{"first ping", "widget ping", "first after ping"}));
  first.HookWindow(nullptr);
}

TEST_F(SubclassWnd, AWidgetDeletedThroughItsOwnEventsUnhooksItsHooks) {
  LoggingHook hook("hook", log);
  QPointer<QWidget> widget = new LoggingWidget(log);
  hook.HookWindow(widget);
  widget->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_FALSE(hook.IsHooked());

  widget = new LoggingWidget(log);
  widget->setAttribute(Qt::WA_DeleteOnClose);
  widget->show();
  hook.HookWindow(widget);
  widget->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_FALSE(hook.IsHooked());
}

TEST_F(SubclassWnd, AHookDestroyedWhileHookedLeavesTheChain) {
  LoggingWidget widget(log);
  LoggingHook kept("kept", log);
  kept.HookWindow(&widget);
  {
    LoggingHook brief("brief", log);
    brief.HookWindow(&widget);
  }
  send(widget, kPing);
  EXPECT_EQ(log, (Log{"kept ping", "widget ping", "kept after ping"}));
  kept.HookWindow(nullptr);
}

TEST_F(SubclassWnd, HookingAnotherWidgetLeavesTheFirst) {
  Log one_log, two_log;
  LoggingWidget one(one_log), two(two_log);
  LoggingHook hook("hook", log);
  hook.HookWindow(&one);
  hook.HookWindow(&two);
  EXPECT_EQ(hook.hooked_window(), &two);
  send(one, kPing);
  send(two, kPing);
  EXPECT_EQ(log, (Log{"hook ping", "hook after ping"}));
  EXPECT_EQ(one_log, Log{"widget ping"});
  EXPECT_EQ(two_log, Log{"widget ping"});
  hook.HookWindow(nullptr);
}

// Sends a pong from inside its handling of a ping, then passes the ping on with Default.
class NestingHook : public desk::CSubclassWnd {
 public:
  explicit NestingHook(Log& log) : log_(log) {}

 protected:
  bool WindowProc(QEvent* event) override {
    if (event->type() == kPing) {
      send(*hooked_window(), kPong);
      log_.push_back("ping passed on");
      return Default();
    }
    if (event->type() == kPong) {
      log_.push_back("pong passed on");
      return Default();
    }
    return CSubclassWnd::WindowProc(event);
  }

 private:
  Log& log_;
};

TEST_F(SubclassWnd, DefaultPassesOnTheInnermostEventAndThenTheOuterOneAgain) {
  LoggingWidget widget(log);
  NestingHook hook(log);
  hook.HookWindow(&widget);
  send(widget, kPing);
  EXPECT_EQ(log, (Log{"pong passed on", "widget pong", "ping passed on", "widget ping"}));
  hook.HookWindow(nullptr);
}

// Swallows mouse presses when told to.
class MouseGate : public desk::CSubclassWnd {
 public:
  bool closed = false;

 protected:
  bool WindowProc(QEvent* event) override {
    const bool mouse = event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonRelease;
    if (closed && mouse) return true;
    return CSubclassWnd::WindowProc(event);
  }
};

TEST_F(SubclassWnd, RealInputReachesTheWidgetOnlyThroughTheChain) {
  QPushButton button(QStringLiteral("Press"));
  button.resize(80, 30);
  button.show();
  QSignalSpy clicked(&button, &QPushButton::clicked);
  MouseGate gate;
  gate.HookWindow(&button);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  gate.closed = true;
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  gate.HookWindow(nullptr);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 2);
}

}  // namespace
