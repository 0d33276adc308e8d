#include "sheetcore/gui_service.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display_format.h"
#include "display/font_faces.h"
#include "doc_fixture.h"
#include "draw_testing/recording_context.h"
#include "records/record_file.h"
#include "sheetcore/application_host.h"

namespace {

class GuiServiceTest : public DocTest {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}, {"Symbol", 2, {10, 12}}, {"Times New Roman", 0, {}}}));
    application_host().clipboard().reset();
    gui = doc->guiservice();
  }
  void TearDown() override {
    doc.reset();  // the document's cached fonts were made by `context`, which must outlive them
    reset_font_tables();
    application_host().clipboard().reset();
    dspGraphicsContext::set_screen_gc_factory(nullptr);
  }
  RecordingContext context;
  GUIService* gui = nullptr;
  int index = 0, pitch = 0, charset = 0;
  std::string name;
};

TEST_F(GuiServiceTest, FamilyCursorStaysInsideTheList) {
  EXPECT_EQ(gui->get_frst_fmly(index, name, pitch, charset), 0);  // nothing loaded yet
  gui->load_families();
  ASSERT_EQ(gui->family_count(), 3);
  EXPECT_EQ(doc->guiservice(), gui);  // one per document

  ASSERT_EQ(gui->get_frst_fmly(index, name, pitch, charset), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(name, "Arial");
  EXPECT_EQ(gui->get_prev_fmly(index, name, pitch, charset), 0);  // position unchanged
  ASSERT_EQ(gui->get_next_fmly(index, name, pitch, charset), 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(name, "Symbol");
  EXPECT_EQ(charset, 2);
  ASSERT_EQ(gui->get_last_fmly(index, name, pitch, charset), 1);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(gui->get_next_fmly(index, name, pitch, charset), 0);
  EXPECT_EQ(gui->get_curr_fmly(0, name, pitch, charset), 0);
  EXPECT_EQ(gui->get_curr_fmly(4, name, pitch, charset), 0);
  ASSERT_EQ(gui->get_curr_fmly(2, name, pitch, charset), 1);
  ASSERT_EQ(gui->get_next_fmly(index, name, pitch, charset), 1);  // from the family made current
  EXPECT_EQ(index, 3);

  int size = 0;
  ASSERT_EQ(gui->get_curr_size(2, 1, size), 1);
  EXPECT_EQ(size, 12);
  EXPECT_EQ(gui->get_curr_size(2, 2, size), 0);
  ASSERT_EQ(gui->get_curr_size(1, 0, size), 1);
  EXPECT_EQ(size, STANDARD_SIZES[0]);

  ASSERT_EQ(gui->get_near_fmly(index, name, pitch, charset, "times new roman", 0, 0), 1);
  EXPECT_EQ(index, 3);
  ASSERT_EQ(gui->get_near_fmly(index, name, pitch, charset, "Wingdings", 0, 2), 1);
  EXPECT_EQ(name, "Symbol");
  EXPECT_EQ(gui->get_curr_colr_name(2, name), 1);
  EXPECT_EQ(name, "Maroon");
  EXPECT_EQ(gui->get_curr_colr_name(99, name), 0);
}

TEST_F(GuiServiceTest, FontsAreCachedAndTextsMeasuredWithTabs) {
  gui->load_families();
  RecordingContext& ic = context;
  {
    docDocument other(false);
    GUIService* service = other.guiservice();
    service->load_families();
    tsFont* font = service->get_font(&ic, 3, 12, 1, 0, 0);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(service->get_font(&ic, 3, 12, 1, 0, 0), font);
    EXPECT_NE(service->get_font(&ic, 3, 12, 0, 0, 0), font);
    LOGFONT made;
    ASSERT_TRUE(font->get_log_font(&made));
    EXPECT_STREQ(made.lfFaceName, "Times New Roman");
    EXPECT_EQ(made.lfHeight, -points_to_font_height(12));
    EXPECT_EQ(made.lfWeight, 700);
    EXPECT_EQ(service->get_font(&ic, 4, 12, 0, 0, 0), nullptr);  // no such family
    EXPECT_EQ(service->get_font(&ic, 1, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(ic.live_fonts(), 2);
  }
  EXPECT_EQ(ic.live_fonts(), 0);  // freed with their service

  const RecordingContext::State before = ic.state();
  GUIService::TextExtents e;
  ASSERT_EQ(gui->display_get_extents(&ic, "ab\tc\td", 6, 1, 10, 0, 0, 0, {4, 40}, e), 1);
  EXPECT_EQ(e.positions, (std::vector<int>{8, 16, 40, 48, 48, 56}));  // no stop after 48
  EXPECT_EQ(e.width, 56);
  EXPECT_EQ(e.height, 16);
  EXPECT_EQ(e.ascent, 13);
  EXPECT_EQ(ic.state(), before);
  EXPECT_EQ(gui->display_get_extents(&ic, "x", 1, 9, 10, 0, 0, 0, {}, e), 0);
}

TEST_F(GuiServiceTest, ClipboardFormatsGoThroughTheKeyList) {
  const char text[] = "x := 2\n";
  EXPECT_EQ(gui->clipboard_set_format(64, text, sizeof text, 1), 0);  // unknown key
  gui->add_clipboard_format(64, "application/x-worksheet");
  gui->add_clipboard_format(256, "text/plain");
  ASSERT_EQ(gui->clipboard_set_format(64, text, sizeof text - 1, 1), 1);
  EXPECT_FALSE(application_host().clipboard().is_open());
  uint32_t bits = 0;
  ASSERT_EQ(gui->clipboard_get_contents(bits), 1);
  EXPECT_EQ(bits, 64u);
  EXPECT_EQ(gui->clipboard_contains((64u) | (256u)), 64u);
  EXPECT_EQ(gui->clipboard_contains(256u), 0u);

  // Without opening, the call fails unless the caller holds the clipboard open.
  EXPECT_EQ(gui->clipboard_set_format(256, "a", 1, 0), 0);
  ASSERT_TRUE(application_host().clipboard().open());
  EXPECT_EQ(gui->clipboard_set_format(256, "a", 1, 1), 0);  // cannot open twice
  EXPECT_EQ(gui->clipboard_set_format(256, "a", 1, 0), 1);
  ASSERT_TRUE(application_host().clipboard().close());

  const uint8_t* data = nullptr;
  size_t size = 0;
  ASSERT_EQ(gui->clipboard_lock_format(64, data, size), 1);
  EXPECT_TRUE(application_host().clipboard().is_open());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "x := 2\n");
  EXPECT_EQ(gui->clipboard_unlock_format(64, data, size), 1);
  EXPECT_FALSE(application_host().clipboard().is_open());

  // Another document's service sees the same clipboard; a missing format leaves it closed.
  docDocument other(false);
  other.guiservice()->add_clipboard_format(512, "application/x-worksheet");
  other.guiservice()->add_clipboard_format(1024, "image/png");
  TSRY_FILE* file = other.guiservice()->clipboard_lock_format(512);
  ASSERT_NE(file, nullptr);
  char line[32];
  ASSERT_NE(file->gets(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "x := 2\n");
  EXPECT_EQ(other.guiservice()->clipboard_unlock_format(512, file), 1);
  EXPECT_EQ(other.guiservice()->clipboard_lock_format(1024), nullptr);
  EXPECT_FALSE(application_host().clipboard().is_open());
}

int g_live_memory_contexts = 0;
class CountedContext : public RecordingContext {
 public:
  CountedContext() { ++g_live_memory_contexts; }
  ~CountedContext() override { --g_live_memory_contexts; }
};

TEST_F(GuiServiceTest, DisplayLinesAndMemoryContexts) {
  dspGraphicsContext::set_screen_gc_factory([]() -> dspGraphicsContext* { return new CountedContext; });
  RecordingContext screen;
  dspGraphicsContext* memory = gui->display_create_memorycontext(&screen, 40, 30);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(g_live_memory_contexts, 1);
  EXPECT_EQ(gui->display_destroy_memorycontext(&screen), 0);  // not one of its own
  EXPECT_EQ(gui->display_destroy_memorycontext(memory), 1);
  EXPECT_EQ(g_live_memory_contexts, 0);
  gui->display_create_memorycontext(&screen, 10, 10);
  {
    docDocument gone(false);
    gone.guiservice()->display_create_memorycontext(&screen, 10, 10);
    EXPECT_EQ(g_live_memory_contexts, 2);
  }
  EXPECT_EQ(g_live_memory_contexts, 1);  // released with its service

  ASSERT_EQ(gui->display_xordraw_line(&screen, 1, 2, 30, 40, 0, 1, 0), 1);
  ASSERT_EQ(screen.of("xor_draw_shape").size(), 1u);
  EXPECT_EQ(screen.of("xor_draw_shape")[0].args, (std::vector<int32_t>{1, 2, 30, 40, XOR_LINE}));

  DisplayFormat format;
  format.background_color = tsryRGBcolor(10, 20, 30);
  screen.set_display_format(&format, false);
  const RecordingContext::State before = screen.state();
  ASSERT_EQ(gui->display_backdraw_line(&screen, 5, 5, 50, 5), 1);
  EXPECT_EQ(screen.state(), before);
  EXPECT_EQ(screen.live_pens(), 0);
  const std::vector<RecordedOp> to = screen.of("dspLineTo");
  ASSERT_EQ(to.size(), 1u);
  EXPECT_EQ(to[0].args, (std::vector<int32_t>{50, 5}));
  double x = 0, y = 0;
  ASSERT_EQ(gui->display_logperdev(&screen, x, y), 1);
  EXPECT_DOUBLE_EQ(x, 1.0);
  screen.set_display_format(nullptr, false);
}


TEST_F(GuiServiceTest, ColourTableFindsAppendsAndEnumerates) {
  using Rgb = GUIService::Rgb;
  EXPECT_EQ(gui->colour_count(), 16);
  EXPECT_EQ(gui->get_colrid(Rgb{255, 255, 0}), 12);
  EXPECT_EQ(gui->get_colrid(Rgb{0, 0, 0}), 1);
  // A new colour is appended; the full table grows by 16 white entries.
  EXPECT_EQ(gui->get_colrid(Rgb{1, 2, 3}), 17);
  EXPECT_EQ(gui->colour_capacity(), 32u);
  EXPECT_EQ(gui->get_colrid(Rgb{1, 2, 3}), 17);
  // White is found at 16, never among the unused entries.
  EXPECT_EQ(gui->get_colrid(Rgb{255, 255, 255}), 16);

  Rgb c;
  int id = 0;
  ASSERT_EQ(gui->get_curr_colr(9, c), 1);
  EXPECT_EQ(c, (Rgb{192, 192, 192}));
  EXPECT_EQ(gui->get_curr_colr(18, c), 0);
  EXPECT_EQ(gui->get_curr_colr(0, c), 0);
  ASSERT_EQ(gui->get_last_colr(id, c), 1);
  EXPECT_EQ(id, 17);
  EXPECT_EQ(gui->get_next_colr(id, c), 0);  // past the end: the current stays the last
  ASSERT_EQ(gui->get_prev_colr(id, c), 1);
  EXPECT_EQ(id, 16);
  ASSERT_EQ(gui->get_frst_colr(id, c), 1);
  EXPECT_EQ(gui->get_prev_colr(id, c), 0);
  EXPECT_EQ(id, 1);

  const struct {
    int id;
    int answer;
    const char* name;
  } names[] = {{1, 1, "Black"}, {14, 1, "Fuchsia"}, {16, 1, "White"}, {17, 0, ""}, {0, 0, ""}};
  for (const auto& n : names) {
    name.clear();
    EXPECT_EQ(gui->get_curr_colr_name(n.id, name), n.answer) << n.id;
    EXPECT_EQ(name, n.name) << n.id;
  }
  EXPECT_EQ(gui->get_di_colrid(), 0);
}

TEST_F(GuiServiceTest, WorksheetFormatsAreRegisteredAsMimeTypes) {
  // Rich text and the worksheet's own formats carry the names of their message texts.
  ASSERT_TRUE(application_host().clipboard().open());
  application_host().clipboard().set("text/plain", {'a'});
  application_host().clipboard().set("application/x-tessary-regions", {'r'});
  application_host().clipboard().close();
  EXPECT_EQ(gui->clipboard_contains(1 | 2 | 32 | 128), 1u | 32u);
  EXPECT_EQ(gui->clipboard_set_format(128, "x", 1, 1), 1);
  EXPECT_NE(application_host().clipboard().get("application/x-tessary-rtf"), nullptr);
  EXPECT_EQ(gui->clipboard_set_format(3, "x", 1, 1), 0);  // not a single bit
}

TEST_F(GuiServiceTest, RunsAreDrawnInTheirColourUpToTheLinesStops) {
  gui->load_families();
  RecordingContext& gc = context;
  GUIService::FontRequest font{1, 10, 0, 0, 0};
  int x = 10;
  ASSERT_EQ(gui->display_draw_text(&gc, "ab\tc\td", 6, font, 10, x, 30, 12, {60}, 100), 1);
  const std::vector<RecordedOp> runs = gc.of("dspTextOut");
  ASSERT_EQ(runs.size(), 3u);
  const int w = gc.metrics.width;
  // The paragraph's stop at 60, then every 50 from 100 on.
  const struct {
    int32_t x;
    const char* text;
  } want[] = {{10, "ab"}, {60, "c"}, {100, "d"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[i].args, (std::vector<int32_t>{want[i].x, 18})) << i;
    EXPECT_EQ(runs[i].text, want[i].text);
    EXPECT_EQ(runs[i].text_color, tsryRGBcolor(255, 0, 0));
  }
  EXPECT_EQ(x, 100 + w);
  int unchanged = 10;
  EXPECT_EQ(gui->display_draw_text(&gc, "a", 1, font, 99, unchanged, 30, 12, {}, 100), 0);  // colour
  font.family = 9;
  EXPECT_EQ(gui->display_draw_text(&gc, "a", 1, font, 1, unchanged, 30, 12, {}, 100), 0);  // family
  EXPECT_EQ(unchanged, 10);
}

TEST_F(GuiServiceTest, RunsAreMeasuredInChunksWithTheirTabStops) {
  gui->load_families();
  RecordingContext& ic = context;
  const GUIService::FontRequest font{1, 10, 0, 0, 0};
  const int w = ic.metrics.width;
  int width = -1, height = -1, ascent = -1;
  ASSERT_EQ(gui->measure_tabbed_text(&ic, "", 0, font, 0, width, height, ascent, {}, 100), 1);
  EXPECT_EQ(width, 0);
  // 2500 characters: three chunks whose widths add up.
  const std::string long_run(2500, 'x');
  ASSERT_EQ(gui->measure_tabbed_text(&ic, long_run.c_str(), 2500, font, 0, width, height, ascent, {}, 100), 1);
  EXPECT_EQ(width, 2500 * w);
  EXPECT_GT(height, 0);
  EXPECT_EQ(ascent, ic.CharPixelsAscent());
  // Stops are relative to the run: from x = 60 the paragraph's stop at 100 is 40 in.
  ASSERT_EQ(gui->measure_tabbed_text(&ic, "a\tb", 3, font, 60, width, height, ascent, {100}, 100), 1);
  EXPECT_EQ(width, 40 + w);
  const GUIService::FontRequest missing{9, 10, 0, 0, 0};
  EXPECT_EQ(gui->measure_tabbed_text(&ic, "a", 1, missing, 0, width, height, ascent, {}, 100), 0);
}

TEST(RunTabStops, ParagraphStopsThenImplicitOnes) {
  const std::vector<int> none = GUIService::run_tab_stops(0, {}, 100);
  ASSERT_EQ(none.size(), 32u);
  for (size_t i = 0; i < none.size(); ++i) EXPECT_EQ(none[i], 50 * static_cast<int>(i + 1)) << i;
  // Stops beyond x are kept relative to it; the implicit ones continue from the last.
  const std::vector<int> some = GUIService::run_tab_stops(60, {40, 100, 130}, 100);
  ASSERT_EQ(some.size(), 32u);
  EXPECT_EQ(some[0], 40);
  EXPECT_EQ(some[1], 70);
  EXPECT_EQ(some[2], 90);  // 150 on the line, after the stop at 130
  EXPECT_EQ(some[3], 140);
}

}  // namespace
