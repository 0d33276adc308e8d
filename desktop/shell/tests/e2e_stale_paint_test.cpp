// View > Refresh draws the window afresh: nothing drawn before stays, between the regions or
// inside them.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "draw/graphics_context.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

constexpr int kRefresh = 582;

class StalePaint : public BlankSheetTest {
 protected:  // The dark pixels the window shows in a window rectangle.
  int dark_pixels(const QRect& area) {
    const QImage shown = view->viewport()->grab().toImage();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    return n;
  }
};

// Ink left in the window's picture where no region stands (what a region drew outside its box
// before it went) is gone after Refresh.
TEST_F(StalePaint, RefreshPaintsTheWholeWindowAfresh) {
  QTest::keyClicks(view, QStringLiteral("a:1"));
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_NE(doc->core()->first_region(), nullptr);
  view->refresh();
  const QRect free_space(300, 300, 20, 20);
  ASSERT_EQ(dark_pixels(free_space), 0) << "the free space is not free";
  auto* picture = const_cast<dspGraphicsContext*>(view->core_view().drawn_client_gc());
  ASSERT_NE(picture, nullptr);
  picture->dspRectangle(shpRect(free_space.left(), free_space.top(), free_space.right() + 1, free_space.bottom() + 1),
                        tsryRGBcolor(0, 0, 0));
  ASSERT_GT(dark_pixels(free_space), 0);
  ASSERT_TRUE(frame().run_command(kRefresh));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !view->showing_pending(); }));
  EXPECT_EQ(dark_pixels(free_space), 0) << "Refresh left what was drawn there";
}

}  // namespace
}  // namespace e2e
