// What only a real X server shows, driven by real X input (xdotool) under a window manager
// (openbox) on a virtual screen: the first window with its frame on the screen, an equation
// copied to the system clipboard as another program reads it (xclip), and marked regions
// dragged and dropped by the mouse through the system's drag and drop. The offscreen runs skip
// them (no X server); CTest runs them under xvfb-run ("tsdesk_shell_tests.real_x").
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "testsupport/skip.h"

namespace e2e {
namespace {

// A program's standard output, its events handled while it runs (our own clipboard and drags
// must answer it); empty when it failed or took longer than the limit.
QString output_of(const QString& program, const QStringList& arguments, int ms = 10000) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(5000)) return {};
  if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, ms)) {
    process.kill();
    process.waitForFinished(1000);
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

class RealX : public ProgramTest {
 public:
  static void SetUpTestSuite() {
    desk::test_app();
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    // A window manager frames the windows as on a desktop.
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) return;
    window_manager() = std::make_unique<QProcess>();
    window_manager()->start(openbox, {QStringLiteral("--sm-disable")});
    (void)QTest::qWaitFor(
        [] {
          return !output_of(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                      .contains(QStringLiteral("not found"));
        },
        5000);
  }
  static void TearDownTestSuite() {
    if (!window_manager()) return;
    window_manager()->terminate();
    window_manager()->waitForFinished(3000);
    window_manager().reset();
  }

 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      TS_SKIP_WITHOUT("an X server in this run (CTest runs these under xvfb-run)");
    for (const char* tool : {"xdotool", "xclip", "openbox"})
      ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
          << tool << " is needed (scripts/packages-test.txt)";
  }
  static std::unique_ptr<QProcess>& window_manager() {
    static std::unique_ptr<QProcess> process;
    return process;
  }
  // Real pointer input at a point of the screen.
  static void xdotool(const QStringList& arguments) {
    output_of(QStringLiteral("xdotool"), arguments);
  }
  static QStringList at(const QPoint& screen_point) {
    return {QStringLiteral("mousemove"), QString::number(screen_point.x()), QString::number(screen_point.y())};
  }
  CTessaryView& active_view() { return *frame().active_child()->view(); }
  QPoint on_screen(shpPoint doc_point) {
    const shpPoint w = active_view().core_view().doc_to_window(doc_point);
    return active_view().viewport()->mapToGlobal(QPoint(w.x, w.y));
  }
};

TEST_F(RealX, TheFirstWindowStandsWithItsFrameInsideTheScreen) {
  start();
  // Framed by the window manager: the frame is larger than the window.
  (void)QTest::qWaitFor([&] { return frame().frameGeometry() != frame().geometry(); }, 3000);
  QTest::qWait(300);
  const QRect available = frame().screen()->availableGeometry();
  const QRect framed = frame().frameGeometry();
  EXPECT_TRUE(available.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                          << framed.height() << " on " << available.width() << "x"
                                          << available.height();
}

TEST_F(RealX, AnotherProgramReadsACopiedEquationAsTextRichTextHtmlAndAPicture) {
  start();
  CTessaryView& view = active_view();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 120));
  QTest::keyClicks(&view, QStringLiteral("a:3+b"));
  docDocument& core = *frame().active_document()->core();
  eqRegion* typed = core.current_region() != nullptr ? core.current_region()->castToEq() : nullptr;
  ASSERT_NE(typed, nullptr);
  typed->setCurrentNode(typed->topNode());
  ASSERT_TRUE(frame().run_command("ID_EDIT_COPY"));
  const QString xclip = QStringLiteral("xclip");
  const QStringList clipboard = {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                 QStringLiteral("-t")};
  const QString targets = output_of(xclip, clipboard + QStringList{QStringLiteral("TARGETS")});
  for (const char* form : {"UTF8_STRING", "text/plain", "text/html", "image/png", "text/rtf"})
    EXPECT_TRUE(targets.contains(QString::fromLatin1(form))) << form << " not among:\n" << targets.toStdString();
  EXPECT_EQ(output_of(xclip, clipboard + QStringList{QStringLiteral("UTF8_STRING")}), QStringLiteral("a := 3 + b"));
  EXPECT_TRUE(output_of(xclip, clipboard + QStringList{QStringLiteral("text/html")}).contains(QStringLiteral("<img")));
}

TEST_F(RealX, MarkedRegionsDraggedByTheMouseMoveWhereTheyAreDropped) {
  start();
  CTessaryView& view = active_view();
  docDocument& core = *frame().active_document()->core();
  for (const QPoint& p : {QPoint(100, 60), QPoint(100, 120)}) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::keyClicks(&view, QStringLiteral("c:1"));
  }
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  std::vector<docRegion*> regions;
  for (docRegion* r = core.first_region(); r != nullptr; r = docDocument::next_region(r)) regions.push_back(r);
  ASSERT_EQ(regions.size(), 2u);
  const int tops[2] = {regions[0]->getBox().top(), regions[1]->getBox().top()};
  // A band from free space over both marks them, as the real mouse draws it (one gesture: the
  // program answers while it runs).
  const shpBox first = regions[0]->getBox(), second = regions[1]->getBox();
  const QStringList down = {QStringLiteral("mousedown"), QStringLiteral("1")};
  const QStringList up = {QStringLiteral("mouseup"), QStringLiteral("1")};
  const QStringList pause = {QStringLiteral("sleep"), QStringLiteral("0.05")};
  xdotool(at(on_screen({second.right() + 60, first.top() - 6})) + down + pause +
          at(on_screen({(first.left() + first.right()) / 2, second.bottom() - 2})) + pause + up);
  ASSERT_TRUE(QTest::qWaitFor([&] { return core.last_marked() == regions[1]; }, 3000)) << "the band marks both";
  ASSERT_EQ(core.first_marked(), regions[0]);
  // Pressed on the first, moved down 200 units in steps, let go: the system's drag and drop.
  const QPoint grab = on_screen({(first.left() + first.right()) / 2, (first.top() + first.bottom()) / 2});
  QStringList gesture = at(grab) + down;
  for (int dy = 20; dy <= 200; dy += 20) gesture += pause + at(grab + QPoint(0, dy));
  xdotool(gesture + pause + up);
  EXPECT_TRUE(QTest::qWaitFor([&] { return regions[0]->getBox().top() > tops[0] + 150; }, 5000))
      << "the first region stayed at " << regions[0]->getBox().top();
  EXPECT_NEAR(regions[0]->getBox().top(), tops[0] + 200, 12);
  EXPECT_NEAR(regions[1]->getBox().top(), tops[1] + 200, 12);
  int count = 0;
  for (docRegion* r = core.first_region(); r != nullptr; r = docDocument::next_region(r)) ++count;
  EXPECT_EQ(count, 2) << "moved, not copied";
}

}  // namespace
}  // namespace e2e
