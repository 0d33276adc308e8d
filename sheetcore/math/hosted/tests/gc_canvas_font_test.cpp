// A control's font on the worksheet's canvas: selected for its text, the context's own font put
// back when the canvas goes; its text placed by its top-left corner whatever alignment the
// worksheet's drawing left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "draw/gdi_records.h"
#include "draw_testing/recording_context.h"
#include "gc_canvas.h"

namespace {

LOGFONT selected(RecordingContext& gc) {
  LOGFONT lf{};
  EXPECT_TRUE(gc.current_font()->get_log_font(&lf));
  return lf;
}

TEST(GcCanvasFont, ControlFontIsUsedForItsTextAndTheContextsFontComesBack) {
  RecordingContext gc;
  tsFont* own = gc.current_font();
  const LOGFONT before = selected(gc);
  {
    GcCanvas canvas(gc);
    canvas.SetFont(LWFont{"DejaVu Serif", 24, true, true, false, true});
    canvas.Text(3, 4, "ab", 0);
    const LOGFONT lf = selected(gc);
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
    EXPECT_EQ(lf.lfHeight, -24);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    ASSERT_FALSE(gc.ops.empty());
    EXPECT_EQ(gc.ops.back().font_height, -24) << "the text is drawn in the control's font";

    // An empty face keeps the context's face; a second font replaces the first.
    canvas.SetFont(LWFont{"", 10, false, false, true, false});
    const LOGFONT plain = selected(gc);
    EXPECT_STREQ(plain.lfFaceName, before.lfFaceName);
    EXPECT_EQ(plain.lfHeight, -10);
    EXPECT_EQ(plain.lfWeight, 400);
    EXPECT_EQ(plain.lfUnderline, 1);
  }
  EXPECT_EQ(gc.current_font(), own);
  const LOGFONT after = selected(gc);
  EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
}

TEST(GcCanvasText, TextHangsBelowItsPointOverTheControlsOwnFace) {
  // The worksheet's drawing leaves baseline alignment and an opaque background behind.
  RecordingContext gc;
  gc.dspSetTextAlign(TA_BASELINE | TA_CENTER);
  gc.dspSetBkMode(BK_OPAQUE);
  GcCanvas canvas(gc);
  canvas.Text(10, 20, "12", 0);
  ASSERT_FALSE(gc.ops.empty());
  EXPECT_EQ(gc.ops.back().align, TA_LEFT | TA_TOP);
  EXPECT_EQ(gc.ops.back().bk_mode, BK_TRANSPARENT) << "a push button's grey face stays grey behind its caption";
  EXPECT_EQ(gc.dspSetTextAlign(0), TA_BASELINE | TA_CENTER) << "the worksheet's alignment comes back";
  EXPECT_EQ(gc.dspSetBkMode(BK_TRANSPARENT), BK_OPAQUE);
}

TEST(GcCanvasFont, ALongFaceIsCutToTheRecordsSize) {
  RecordingContext gc;
  GcCanvas canvas(gc);
  canvas.SetFont(LWFont{std::string(100, 'x'), 12, false, false, false, false});
  const LOGFONT lf = selected(gc);
  EXPECT_EQ(std::strlen(lf.lfFaceName), sizeof lf.lfFaceName - 1);
}

}  // namespace
