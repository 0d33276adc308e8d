#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QTimer>

#include "desktop/qt_application_host.h"
#include "desktop/save_as_filters.h"
#include "desktop/test_app.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/save_formats.h"

namespace {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { desk::test_app(); }
  desk::QtApplicationHost host_;
};

TEST_F(HostTest, ScriptedAnswersAreGivenAndEveryBoxIsRecorded) {
  host_.set_message_answerer([](const MessageBoxRequest& box) {
    return box.kind == MessageBoxKind::yes_no ? MessageAnswer::yes : MessageAnswer::ok;
  });
  EXPECT_EQ(host_.show_message({MessageBoxKind::yes_no, "c", "Save?", false}), MessageAnswer::yes);
  EXPECT_EQ(host_.show_message({MessageBoxKind::error, "c", "Broken", false}), MessageAnswer::ok);
  ASSERT_EQ(host_.messages().size(), 2u);
  EXPECT_EQ(host_.messages()[1].text, "Broken");
}

TEST_F(HostTest, ThePumpRunsWaitingEventsAndNeverLoops) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  // The busy section polls while the pump answers true: one pass answers false.
  EXPECT_FALSE(host_.pump_event());
  EXPECT_TRUE(ran);
  // A pump asked from inside a pass does not pump again.
  bool nested_ran = true;
  QTimer::singleShot(0, [&] {
    bool inner = false;
    QTimer::singleShot(0, [&] { inner = true; });
    host_.pump_event();
    nested_ran = inner;
  });
  host_.pump_event();
  EXPECT_FALSE(nested_ran);
}

// A widget whose painting starts long work, as a view's first paint may calculate.
class WorkWhilePainting : public QWidget {
 public:
  explicit WorkWhilePainting(desk::QtApplicationHost& host) : host_(host) {}
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    host_.pump_event();
    ran_during_paint = ran;
    painter.fillRect(rect(), Qt::white);
    painted = true;
  }
  desk::QtApplicationHost& host_;
  bool painted = false;
  bool ran_during_paint = true;
};

TEST_F(HostTest, ThePumpWaitsWhileAWindowPaints) {
  WorkWhilePainting widget(host_);
  widget.resize(50, 50);
  widget.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return widget.painted; }, 2000));
  // A second paint inside the first would end the first's painter.
  EXPECT_FALSE(widget.ran_during_paint);
}

TEST_F(HostTest, TheBusyPointerIsShownAndTakenBack) {
  EXPECT_EQ(host_.show_cursor(CALC_CURSOR), ARROW_CURSOR);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  EXPECT_EQ(host_.show_cursor(ARROW_CURSOR), CALC_CURSOR);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HostTest, TheClipboardGoesBothWays) {
  Clipboard& ours = host_.clipboard();
  ASSERT_TRUE(ours.open());
  ours.empty_clipboard();
  ours.set("text/plain", {'x', '=', '2'});
  ours.close();
  host_.sync_clipboard();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "x=2");

  QApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
  const std::vector<uint8_t>* text = host_.clipboard().get("text/plain");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text->begin(), text->end()), "from elsewhere");
}

TEST_F(HostTest, SaveAsGoesToTheScriptedChooser) {
  host_.set_save_as_answerer([](const SaveAsRequest& request, SaveAsChoice& choice) {
    choice.path = "/tmp/" + request.name;
    choice.filter_index = 3;
    return true;
  });
  SaveAsChoice choice;
  EXPECT_TRUE(host_.choose_save_as({"beam.tsd", 1, false, ".tsd"}, choice));
  EXPECT_EQ(choice.path, "/tmp/beam.tsd");
  EXPECT_EQ(choice.filter_index, 3);
}

TEST(SaveAsFileTypes, OneFilterPerIndexOfTheDocumentTable) {
  for (const bool protected_sheet : {false, true}) {
    const QStringList filters = desk::save_as_filters(protected_sheet);
    ASSERT_EQ(filters.size(), protected_sheet ? 5 : 10);
    for (int index = 1; index <= filters.size(); ++index) {
      const QString& f = filters[index - 1];
      EXPECT_TRUE(f.contains(QString::fromUtf8(extension_of_filter_index(index, protected_sheet)))) << f.toStdString();
      EXPECT_EQ(desk::save_as_filter_index_of(f, protected_sheet), index);
    }
  }
  EXPECT_EQ(desk::save_as_filter_index_of(QStringLiteral("Nothing (*.x)"), false), 0);
  EXPECT_TRUE(desk::save_as_filters(false)[2].startsWith(QStringLiteral("Rich Text")));  // index 3: RTF
}

}  // namespace
