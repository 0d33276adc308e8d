// Frames of a real worksheet: FRAME reaches the engine and the rectangle is painted.
#include <gtest/gtest.h>

#include "desktop/test_app.h"
#include "desktop/worksheet_frames.h"
#include "platform/variant.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_values.h"

namespace {

TEST(WorksheetFrames, FrameIsDefinedAndTheRectangleDrawn) {
  desk::test_app();
  HeadlessApplicationHost host;
  ScopedApplicationHost scoped{host};
  auto doc = std::make_unique<CTessaryDoc>(true, true);
  ASSERT_TRUE(doc->OnOpenDocument(TS_EXAMPLE_WORKSHEET));
  docDocument& core = *doc->core();
  docRegion* first = core.first_region();
  ASSERT_NE(first, nullptr);
  const shpBox box = first->getBox();
  // Corners in any order.
  desk::WorksheetFrameSource source(core, shpRect(box.right() + 4, box.bottom() + 4, box.left() - 4, box.top() - 4));
  for (int frame : {3, -2}) {
    ASSERT_TRUE(source.define_frame(frame));
    VARIANT real{}, imaginary{};
    const WorksheetValueRead read = read_worksheet_value(core, "FRAME", &real, &imaginary);
    ASSERT_EQ(read.status, WorksheetValueStatus::ok);
    EXPECT_EQ(real.vt, VT_R8);
    EXPECT_EQ(real.dblVal, frame);
  }
  const QImage picture = source.render();
  ASSERT_EQ(picture.size(), QSize(box.right() - box.left() + 8, box.bottom() - box.top() + 8));
  // The region's ink is there: not every pixel is the background's.
  const QRgb background = picture.pixel(0, 0);
  bool ink = false;
  for (int y = 0; y < picture.height() && !ink; ++y)
    for (int x = 0; x < picture.width() && !ink; ++x) ink = picture.pixel(x, y) != background;
  EXPECT_TRUE(ink);
}

}  // namespace
