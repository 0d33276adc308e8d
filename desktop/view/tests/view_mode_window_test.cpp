// View > Regions through the window: the worksheet is shown on a grey background while the
// regions' outlines show, and on its own background again afterwards; the worksheet keeps (and
// saves) its own background all the while.
#include <QImage>
#include <QTest>

#include <memory>

#include "desktop/command_table.h"
#include "desktop/tessary_view.h"
#include "sheetcore/document.h"
#include "view_fixture.h"

namespace {

constexpr int kViewRegions = 611;

class ViewModeWindow : public desk::testing::BlankWorksheetView {
 protected:
  bool run_view_regions() {
    desk::CommandContext context = view->command_context();
    return desk::run_command(kViewRegions, context);
  }
  // The colour the window paints at a point of free space.
  QColor painted() {
    view->refresh();
    const QImage image = view->viewport()->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  }
  static QColor colour(const tsryRGBcolor& c) { return QColor(c.red(), c.green(), c.blue()); }
};

TEST_F(ViewModeWindow, TheCommandShowsTheGreyBackgroundAndTakesItAwayAgain) {
  docDocument& core = *doc->core();
  const tsryRGBcolor own = core.get_local_background_color();
  ASSERT_EQ(painted(), colour(own));

  ASSERT_TRUE(run_view_regions());
  EXPECT_TRUE(core.view_mode());
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted() == QColor(192, 192, 192); }, 5000)) << painted().name().toStdString();
  EXPECT_EQ(core.get_local_background_color(), own) << "the worksheet's own background is what it saves";

  ASSERT_TRUE(run_view_regions());
  EXPECT_FALSE(core.view_mode());
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted() == colour(own); }, 5000)) << painted().name().toStdString();
}

TEST_F(ViewModeWindow, AGreyWorksheetIsShownDarkerAndABackgroundChosenMeanwhileShowsAfterwards) {
  docDocument& core = *doc->core();
  core.set_local_background_color(tsryRGBcolor(192, 192, 192));
  ASSERT_TRUE(run_view_regions());
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted() == QColor(128, 128, 128); }, 5000)) << painted().name().toStdString();

  // A background chosen in view mode is kept, and shown once view mode ends.
  core.set_local_background_color(tsryRGBcolor(255, 255, 200));
  EXPECT_EQ(core.get_background_color(), tsryRGBcolor(128, 128, 128));
  ASSERT_TRUE(run_view_regions());
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted() == QColor(255, 255, 200); }, 5000)) << painted().name().toStdString();
}

}  // namespace
