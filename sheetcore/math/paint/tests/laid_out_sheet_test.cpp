// The reference sheet through the real layout: trees without boxes, laid out by the layout
// walk on the Qt context, placed and drawn by the drawing walk into a PNG image and a PDF page
// (laid_out_sheet.png and laid_out_sheet.pdf beside the hand-set reference sheet). Every cell
// shows ink, and the ink stays inside the box the layout gave the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/layout.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int CELL_W = 220, CELL_H = 150, COLUMNS = 5;
constexpr int MARGIN = 3;  // pixels of anti-aliased ink a glyph may reach past its box

struct SheetHost : LayoutHost {};
struct SheetRegion : PaintRegion {
  const char* message_text(const char* key) override { return key; }
};

tree* nm(const char* text) { return buyname(text); }
tree* op(uint32_t word, tree* l = nullptr, tree* r = nullptr) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}
tree* text_node(uint32_t word, const char* text) { return buytextnode(word, text); }
tree* error_wrapper(const char* message, tree* culprit_of(tree*), tree* wrapped) {
  tree* w = op(nw::SERROR, nullptr, wrapped);
  set_error_key(w, message);
  w->left = culprit_of(wrapped);  // a link, not an operand
  return w;
}

struct Notation {
  const char* label;
  tree* (*build)();
};

const Notation NOTATIONS[] = {
    {"plus", [] { return op(nw::PLUS, nm("a"), nm("b")); }},
    {"relation", [] { return op(nw::LTEQ, nm("a"), nm("b")); }},
    {"product", [] { return op(nw::TIMES, nm("2"), nm("x")); }},
    {"fraction of fractions", [] { return op(nw::DIVIDE, op(nw::DIVIDE, nm("a"), nm("b")), op(nw::DIVIDE, nm("c"), nm("d"))); }},
    {"power", [] { return op(nw::POWER, nm("x"), nm("2")); }},
    {"subscript", [] { return op(nw::SUBSCRIPT, nm("v"), nm("i")); }},
    {"brackets", [] { return op(CLOSED_PARENS, nullptr, op(nw::PLUS, nm("a"), nm("b"))); }},
    {"tall brackets", [] { return op(CLOSED_PARENS, nullptr, op(nw::DIVIDE, nm("a"), nm("b"))); }},
    {"absolute value", [] { return op(nw::ABSVAL, nullptr, nm("x")); }},
    {"square root", [] { return op(nw::SQRT, nullptr, nm("x")); }},
    {"negation", [] { return op(nw::UMINUS, nullptr, nm("x")); }},
    {"factorial", [] { return op(nw::FACTORIAL, nm("n")); }},
    {"vectorize", [] { return op(nw::VECTORIZE, nm("v")); }},
    {"transpose", [] { return op(nw::TRANSPOSE, nm("M")); }},
    {"definition", [] { return op(nw::DEFINE, nm("f"), op(nw::PLUS, nm("a"), nm("1"))); }},
    {"global definition", [] { return op(nw::GLOBEQ, nm("g"), nm("9")); }},
    {"evaluation", [] { return op(nw::COMPUTE, nm("x"), buynullo()); }},
    {"error box", [] {
       return error_wrapper("undefined\nname", [](tree* e) { return e->left; }, op(nw::PLUS, nm("q"), nm("1")));
     }},
    {"program",
     [] {
       return op(nw::PROGRAM, op(nw::PROGRAM, op(nw::LOCAL_ASSIGN, nm("a"), nm("1")), op(nw::IFTHEN, nm("b"), nm("c"))),
                 op(nw::RETURN, nullptr, nm("a")));
     }},
    {"loops", [] { return op(nw::PROGRAM, op(nw::WHILE, op(nw::PROGRAM, nm("a"), op(nw::BREAK)), nm("c")),
                            op(nw::FOR, nm("s"), op(nw::RANGE, nm("1"), nm("n")))); }},
    {"otherwise and error handler",
     [] { return op(nw::PROGRAM, op(nw::ONERROR, nm("x"), nm("e")), op(nw::ELSE, nullptr, nm("y"))); }},
    {"keyword list", [] { return op(nw::LIST, nm("a"), op(nw::LIST, nm("b"), nm("c"))); }},
    {"anonymous function", [] { return op(nw::LAMBDA, nm("x"), op(nw::POWER, nm("x"), nm("2"))); }},
    {"logical not", [] { return op(nw::NOT, nullptr, nm("p")); }},
    {"and, or", [] { return op(nw::AND, nm("p"), op(nw::OR, nm("q"), nm("r"))); }},
    {"Kronecker, integer division", [] { return op(nw::KRONECKER, nm("A"), op(nw::IDIVIDE, nm("m"), nm("n"))); }},
    {"n-th root", [] { return op(nw::NTHROOT, nm("3"), nm("x")); }},
    {"mixed number", [] { return op(nw::MIXEDNUM, nm("1"), op(nw::BIND, nm("2"), nm("3"))); }},
    {"chemical element", [] { return op(nw::CHEMELEM, nullptr, nm("Fe")); }},
    {"string", [] { return text_node(nw::STRING, "\"text\""); }},
    {"tree infix", [] { return op(nw::TREE_INFIX, nm("a"), op(nw::BIND, nm("op"), nm("b"))); }},
    {"function", [] { return op(nw::PREFIX, nm("sin"), op(CLOSED_PARENS, nullptr, nm("x"))); }},
};

std::string output_path(const char* name) {
  const char* dir = std::getenv("TS_REFERENCE_SHEET_DIR");
  std::string path = dir && *dir ? std::string(dir) + "/" : ::testing::TempDir();
  return path + name;
}

struct Cell {
  int x0, y0;
  shpBox box;  // the laid-out box, in sheet coordinates
};

// Lays out, places and draws every notation into its cell.
std::vector<Cell> draw_sheet(dspGraphicsContext* gc) {
  SheetHost host;
  SheetRegion region;
  gc->dSetCurrentFont(FONT_VARIABLES);
  gc->dspSetTextAlign(TA_BASELINE);
  gc->dspSetBkMode(BK_TRANSPARENT);
  std::unique_ptr<tsPen> pen(gc->create_pen(PEN_SOLID, 0, tsryRGBcolor(0, 0, 0)));
  tsPen* previous = gc->dspSelectPen(pen.get());
  std::vector<Cell> cells;
  int k = 0;
  for (const Notation& n : NOTATIONS) {
    const int x0 = (k % COLUMNS) * CELL_W, y0 = (k / COLUMNS) * CELL_H;
    ++k;
    tree* t = n.build();
    layout_equation(gc, host, t);
    place_boxes(t, 0);
    const int dx = x0 + 10 - t->box.left(), dy = y0 + 10 - t->box.top();
    EXPECT_TRUE(paint::dspdn_shifted(gc, region, t, dy, dx)) << n.label;
    shpBox b = t->box;
    b.translate({dx, dy});
    cells.push_back({x0, y0, b});
    if (t->NTYPE() == nw::SERROR) t->left = nullptr;
    selltree(t);
  }
  gc->dspSelectPen(previous);
  return cells;
}

class LaidOutSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    styles.init_ts_fonts();
    format.font_mapper = &styles;
  }
  void TearDown() override {
    reset_indefinite_limit_cells();
    reset_font_tables();
    reset_default_font_mapper();
    paint::reset_paint_state();
  }
  font_style_list styles;
  DisplayFormat format;
};

TEST_F(LaidOutSheet, EveryNotationDrawsInsideItsLaidOutBox) {
  const int count = static_cast<int>(std::size(NOTATIONS));
  const int rows = (count + COLUMNS - 1) / COLUMNS;
  const int width = COLUMNS * CELL_W, height = rows * CELL_H;

  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(width, height));
  ASSERT_TRUE(image);
  image->set_display_format(&format, false);
  const std::vector<Cell> cells = draw_sheet(image.get());
  for (int k = 0; k < count; ++k) {
    SCOPED_TRACE(NOTATIONS[k].label);
    const Cell& c = cells[k];
    EXPECT_GE(c.box.left(), c.x0);
    EXPECT_LE(c.box.right(), c.x0 + CELL_W);
    EXPECT_GE(c.box.top(), c.y0);
    EXPECT_LE(c.box.bottom(), c.y0 + CELL_H);
    int ink = 0, stray = 0;
    shpRect where(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = c.y0; y < c.y0 + CELL_H; ++y)
      for (int x = c.x0; x < c.x0 + CELL_W; ++x) {
        if (image->device_pixel(x, y) == 0xFFFFFFu) continue;
        ++ink;
        if (x < c.box.left() - MARGIN || x > c.box.right() + MARGIN || y < c.box.top() - MARGIN ||
            y > c.box.bottom() + MARGIN)
        {
          ++stray;
          where = shpRect(std::min(where.left(), x), std::min(where.top(), y), std::max(where.right(), x),
                          std::max(where.bottom(), y));
        }
      }
    EXPECT_GT(ink, 4) << "no ink";
    EXPECT_EQ(stray, 0) << "ink outside the laid-out box " << c.box.left() << "," << c.box.top() << ".."
                        << c.box.right() << "," << c.box.bottom() << ": " << where.left() << "," << where.top() << ".."
                        << where.right() << "," << where.bottom();
  }
  const std::string png = output_path("laid_out_sheet.png"), pdf_path = output_path("laid_out_sheet.pdf");
  std::ofstream(png, std::ios::binary) << image->png_bytes();

  std::unique_ptr<winGraphicsContext> pdf(winGraphicsContext::create_pdf_gc(pdf_path, width, height));
  ASSERT_TRUE(pdf);
  pdf->set_display_format(&format, false);
  draw_sheet(pdf.get());
  pdf->finish();
  std::ifstream in(pdf_path, std::ios::binary | std::ios::ate);
  EXPECT_GT(static_cast<long>(in.tellg()), 2000);
  std::cout << "laid-out sheet: " << png << " and " << pdf_path << "\n";
}

}  // namespace
