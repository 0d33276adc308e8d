// Graph texts measured and placed against the recording context's fixed metrics (characters
// 8 wide, height 16, ascent 13, internal leading 3): the five alignments, the vertical font, the
// number texts and their exponents, the field's bound, drawing; and the title and axis labels a
// graph builds from its format, rebuilt the same after the format is saved and read again in
// every generation.
#include <cstring>
#include <string>

#include "../../graphrecords/tests/graph_archive_fixture.h"
#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/tick_labels.h"
#include "graph_fixture.h"
#include "graphs/default_graph_formats_io.h"
#include "graphs/graph_defaults.h"
#include "graphs/graph_format_lines.h"
#include "records/record_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetgraph/graph_text.h"
#include "sheetgraph/xy_graph.h"

namespace {

// A display format with the process-wide font styles, so that the context records the style of
// each text it draws.
struct StyledContext {
  explicit StyledContext(RecordingContext& gc) : gc(gc) {
    format.font_mapper = &default_font_mapper();
    gc.set_display_format(&format, false);
  }
  ~StyledContext() { gc.set_display_format(nullptr, false); }
  RecordingContext& gc;
  DisplayFormat format;
};

TEST(GraphText, AlignmentsPlaceTheTextAroundItsAnchor) {
  RecordingContext gc;
  struct Case {
    int alignment;
    shpRect box;
  };
  // "ab": 16 wide, 10 high (ascent less leading), halves 8 and 5, anchored at (100, 50).
  const Case cases[] = {{ALIGN_LEFT, shpRect(100, 42, 116, 58)},     {ALIGN_RIGHT, shpRect(84, 42, 100, 58)},
                        {ALIGN_CENTRE, shpRect(92, 42, 108, 58)},    {ALIGN_TOP, shpRect(92, 47, 108, 63)},
                        {ALIGN_BASELINE, shpRect(92, 37, 108, 53)},  {7, shpRect(92, 42, 108, 58)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    grfText t(&gc, "ab", FONT_VARIABLES, 1);
    t.set_alignment(c.alignment);
    t.set_anchor(&gc, {100, 50});
    EXPECT_EQ(t.width(), 16);
    EXPECT_EQ(t.height(), 10);
    EXPECT_EQ(t.box(), c.box);
    // Drawn from the box's left edge, on the baseline leading - 1 below the box's base line.
    EXPECT_EQ(t.text_position(), shpPoint(c.box.left() + 1, c.box.bottom() - 1));
  }
}

TEST(GraphText, AVerticalLabelIsCentredOnItsAnchor) {
  RecordingContext gc;
  StyledContext styled(gc);
  grfText t(&gc, "volts", grfText::kVerticalFont, 1);
  t.set_anchor(&gc, {40, 100});
  // The text's height across, its width upwards.
  EXPECT_EQ(t.width(), 16);
  EXPECT_EQ(t.height(), 40);
  EXPECT_EQ(t.box(), shpRect(32, 80, 48, 120));
  EXPECT_EQ(t.text_position(), shpPoint(46, 119));
  gc.clear();
  const int font_before = gc.dGetCurrentFont();
  t.show(&gc);
  const auto texts = gc.of("dspTextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "volts");
  EXPECT_EQ(texts[0].font_id, grfText::kVerticalFont);
  EXPECT_EQ((std::vector<int32_t>{texts[0].args[0], texts[0].args[1]}), (std::vector<int32_t>{46, 119}));
  EXPECT_EQ(gc.dGetCurrentFont(), font_before) << "the font in force before comes back";
}

TEST(GraphText, NumberTexts) {
  RecordingContext gc;
  const grfText zero(&gc, 0.0, {0, 0}, ALIGN_CENTRE);
  EXPECT_STREQ(zero.text(), "0");
  EXPECT_TRUE(zero.numeric());
  EXPECT_FALSE(zero.exponent());
  // A minus is drawn as an operator minus 6 pixels wide instead of a character.
  const grfText negative(&gc, -2.5, {0, 0}, ALIGN_CENTRE);
  EXPECT_STREQ(negative.text(), "-2.5");
  EXPECT_EQ(negative.width(), 4 * 8 - 8 + 6);
  // An exponent: the multiplication dot takes no width of its own, the box is twice as high.
  const grfText large(&gc, 1e20, {0, 0}, ALIGN_CENTRE);
  ASSERT_NE(std::strchr(large.text(), TICK_TIMES), nullptr) << large.text();
  EXPECT_TRUE(large.exponent());
  EXPECT_EQ(large.width(), 8 * static_cast<int>(std::strlen(large.text())) - 8);
  EXPECT_EQ(large.box().height(), 2 * large.height() + 3);
  // Numbers are drawn as tick labels.
  gc.clear();
  large.show(&gc);
  EXPECT_FALSE(gc.ops.empty());
  EXPECT_EQ(grfText().value(), 0);
  EXPECT_EQ(grfText(&gc, "t", FONT_TEXT, 1).value(), grfText::kPlain);
}

TEST(GraphText, TextsAreHeldToTheirFieldAndNamedByClass) {
  RecordingContext gc;
  const std::string long_text(60, 'a');
  const grfText t(&gc, long_text.c_str(), FONT_TEXT, 1);
  EXPECT_EQ(std::strlen(t.text()), 47u);
  EXPECT_EQ(t.width(), 47 * 8);
  EXPECT_STREQ(grfText().getType(), "grfText");
  EXPECT_STREQ(graphTitle().getType(), "graphTitle");
  EXPECT_STREQ(axisLabel().getType(), "axisLabel");
  EXPECT_EQ(graphTitle().owner, 0);
  // Hit test: inside the box, not outside it; an empty text contains nothing.
  EXPECT_TRUE(t.contains({t.box().left() + 1, t.box().top() + 1}));
  EXPECT_FALSE(t.contains({t.box().right() + 1, t.box().top() + 1}));
  EXPECT_FALSE(grfText(&gc, "", FONT_TEXT, 1).contains({0, 0}));
}

// The title and labels a laid-out X-Y graph shows, as texts.
struct ShownTexts {
  std::string title, x_label, y_label;
  shpRect title_box, x_box, y_box;
  bool operator==(const ShownTexts&) const = default;
};

ShownTexts texts_of(d2_graph_format& format, RecordingContext& gc) {
  auto& graph = dynamic_cast<xyGraph&>(grfGraph2D::of(format));
  graph.set_plot_data(sample_plot({[](double x) { return x; }}, 0, 4, 5));
  graph.pack(&gc);
  ShownTexts s;
  if (const graphTitle* t = graph.title_text()) {
    s.title = t->text();
    s.title_box = t->box();
    EXPECT_EQ(t->box(), graph.part_box(GraphPart::title));
    EXPECT_EQ(t->owner, 1);
  }
  if (const axisLabel* l = graph.x_label_text()) {
    s.x_label = l->text();
    s.x_box = l->box();
    EXPECT_EQ(l->box(), graph.part_box(GraphPart::x_label));
  }
  if (const axisLabel* l = graph.y_label_text()) {
    s.y_label = l->text();
    s.y_box = l->box();
    EXPECT_EQ(l->font_style(), grfText::kVerticalFont);
  }
  return s;
}

TEST_F(GraphTest, TitleAndLabelsAreTextsCentredOnThePlot) {
  format.set_title("Response");
  format.x_axis.set_label("time");
  format.y_axis.set_label("volts");
  const ShownTexts s = texts_of(format, gc);
  grfGraph2D& graph = grfGraph2D::of(format);
  const shpRect& a = graph.plot_area();
  EXPECT_EQ(s.title, "Response");
  EXPECT_EQ(s.title_box.left() + s.title_box.right(), a.left() + a.right()) << "centred over the plot";
  EXPECT_LT(s.title_box.bottom(), a.top());
  EXPECT_EQ(s.x_box.left() + s.x_box.right(), a.left() + a.right());
  EXPECT_GT(s.x_box.top(), a.bottom());
  EXPECT_LE(std::abs(s.y_box.top() + s.y_box.bottom() - a.top() - a.bottom()), 1) << "centred on the height";
  EXPECT_LT(s.y_box.right(), a.left());
  // Drawn as laid out: each text once, the y label in the vertical font.
  StyledContext styled(gc);
  gc.clear();
  graph.show(&gc);
  int drawn = 0;
  for (const RecordedOp& op : gc.of("dspTextOut")) {
    if (op.text == "Response" || op.text == "time") ++drawn;
    if (op.text == "volts") {
      ++drawn;
      EXPECT_EQ(op.font_id, grfText::kVerticalFont);
    }
  }
  EXPECT_EQ(drawn, 3);
  // Hidden labels and a hidden title leave no texts.
  format.x_axis.show_label = 0;
  format.title_flags = 0;
  format.y_axis.set_label("");
  graph.redraw();
  const ShownTexts none = texts_of(format, gc);
  EXPECT_EQ(none, ShownTexts{});
  EXPECT_EQ(graph.title_text(), nullptr);
}

TEST_F(GraphTest, TextsComeBackTheSameFromEverySavedGeneration) {
  format.set_title("a title of exactly forty characters ....");
  format.x_axis.set_label("time");
  format.y_axis.set_label("volts");
  const ShownTexts shown = texts_of(format, gc);
  ASSERT_EQ(shown.title.size(), 40u);
  for (uint16_t g : kWriterGenerations) {
    SCOPED_TRACE(g);
    DocGraphDefaults saved;
    copy_2d_graph_format(saved.get(0), &format);
    MemoryWriter w(g);
    write_default_graph_formats(w.ar(), saved);
    MemoryReader r(w.bytes());
    DocGraphDefaults read;
    read_default_graph_formats(r.ar(), read);
    ASSERT_NE(read.stored(0), nullptr);
    EXPECT_EQ(texts_of(*read.get(0), gc), shown);
  }
  // The legacy text body's format lines.
  RecordFilePtr lines = begun_memory_record_file();
  ASSERT_TRUE(write_2d_graph_format(lines.get(), &format, nullptr));
  lines->position = 0;
  std::unique_ptr<d2_graph_format> from_lines = read_2d_graph_format(lines.get(), nullptr);
  ASSERT_NE(from_lines, nullptr);
  EXPECT_EQ(texts_of(*from_lines, gc), shown);
}

}  // namespace
