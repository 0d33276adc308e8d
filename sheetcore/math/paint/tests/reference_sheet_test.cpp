// The reference sheet: one cell per notation, boxes set by hand from the Qt context's own
// metrics, drawn by the drawing walk into a PNG image and a PDF page for people to look at
// (reference_sheet.png and reference_sheet.pdf in $TS_REFERENCE_SHEET_DIR, else in the test
// temporary folder; the paths are printed). Every cell must show ink.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int CELL_W = 170, CELL_H = 96, COLUMNS = 6;

struct SheetRegion : PaintRegion {
  int grid_x() const override { return 4; }
  int grid_y() const override { return 4; }
  const char* message_text(const char* key) override { return key; }
};

// Boxes from the context's metrics in font style 0.
class Builder {
 public:
  explicit Builder(dspGraphicsContext* gc)
      : gc(gc), h(gc->CharPixelsHigh()), w(gc->CharPixelsWide()), a(gc->CharPixelsAscent()),
        d(gc->CharPixelsDescent()) {}

  tree* name(const char* text, int x, int y) {
    tree* n = buyname(text);
    const int tw = gc->CurrentTextWidth(text, static_cast<int>(std::string(text).size()));
    n->box = shpBox(x, y - a, x + tw, y + d, x + tw / 2, y);
    return n;
  }
  tree* node(uint32_t word, shpBox box, tree* l = nullptr, tree* r = nullptr) {
    tree* n = buynode(word);
    n->box = box;
    n->hangLeft(l);
    n->hangRight(r);
    return n;
  }
  shpBox line(int l, int r, int y) const { return shpBox(l, y - a, r, y + d, (l + r) / 2, y); }
  shpBox span(int l, int t, int r, int b, int y) const { return shpBox(l, t, r, b, (l + r) / 2, y); }
  tree* binary(uint32_t word, int x, int y, const char* ls = "a", const char* rs = "b") {
    tree* l = name(ls, x, y);
    tree* r = name(rs, l->box.right() + 2 * w, y);
    tree* n = node(word, line(x, r->box.right(), y), l, r);
    n->box.alignPtX((l->box.right() + r->box.left()) / 2);
    return n;
  }

  dspGraphicsContext* gc;
  int h, w, a, d;
};

using Build = std::function<tree*(Builder&, int x, int y)>;
struct Notation {
  const char* label;
  Build build;
};

tree* times(Builder& b, int x, int y, int style) {
  tree* t = b.binary(nw::TIMES, x, y, "2", "3");
  t->attributes |= static_cast<uint32_t>(style) << 19;
  return t;
}

std::vector<Notation> notations() {
  std::vector<Notation> out;
  struct Op {
    const char* label;
    uint32_t word;
  } ops[] = {{"plus", nw::PLUS},        {"minus", nw::MINUS},       {"not equal", nw::NOTEQUALS},
             {"less", nw::LTHAN},       {"greater", nw::GTHAN},     {"less or equal", nw::LTEQ},
             {"greater or equal", nw::GTEQ}, {"solve", nw::SOLVE},  {"cross product", nw::CROSSPROD},
             {"operator placeholder", nw::OPHOLDER}, {"integer division", nw::IDIVIDE},
             {"Kronecker", nw::KRONECKER}, {"and", nw::AND},        {"or", nw::OR},
             {"xor", nw::XOR},          {"Boolean equals", nw::EQUALS}, {"definition", nw::DEFINE},
             {"global definition", nw::GLOBEQ}, {"evaluation", nw::COMPUTE}};
  for (const Op& o : ops) out.push_back({o.label, [o](Builder& b, int x, int y) { return b.binary(o.word, x, y); }});
  out.push_back({"times dot", [](Builder& b, int x, int y) { return times(b, x, y, 4); }});
  out.push_back({"times cross", [](Builder& b, int x, int y) { return times(b, x, y, 5); }});
  out.push_back({"times bullet", [](Builder& b, int x, int y) { return times(b, x, y, 6); }});
  out.push_back({"negation", [](Builder& b, int x, int y) {
                   tree* v = b.name("x", x + b.w, y);
                   return b.node(nw::UMINUS, b.line(x, v->box.right(), y), nullptr, v);
                 }});
  out.push_back({"factorial", [](Builder& b, int x, int y) {
                   tree* v = b.name("n", x, y);
                   return b.node(nw::FACTORIAL, b.line(x, v->box.right() + b.w, y), v);
                 }});
  out.push_back({"range", [](Builder& b, int x, int y) { return b.binary(nw::RANGE, x, y, "1", "9"); }});
  out.push_back({"list", [](Builder& b, int x, int y) { return b.binary(nw::SEQUENCE, x, y, "a", "b"); }});
  out.push_back({"placeholder", [](Builder& b, int x, int y) { return b.node(nw::NULLO, b.line(x, x + b.w, y)); }});
  out.push_back({"names", [](Builder& b, int x, int y) {
                   return b.binary(nw::PLUS, x, y, "x.max", "1i");
                 }});
  out.push_back({"parentheses", [](Builder& b, int x, int y) {
                   tree* v = b.binary(nw::PLUS, x + b.w, y);
                   return b.node(CLOSED_PARENS, b.line(x, v->box.right() + b.w, y), nullptr, v);
                 }});
  out.push_back({"brackets", [](Builder& b, int x, int y) {
                   tree* v = b.name("a", x + 2 * b.w, y);
                   tree* inner = b.node(CLOSED_PARENS, b.line(x + b.w, v->box.right() + b.w, y), nullptr, v);
                   tree* c = b.name("c", inner->box.right() + 2 * b.w, y);
                   tree* sum = b.node(nw::PLUS, b.line(inner->box.left(), c->box.right(), y), inner, c);
                   return b.node(CLOSED_PARENS, b.line(x, c->box.right() + b.w, y), nullptr, sum);
                 }});
  out.push_back({"tall parentheses", [](Builder& b, int x, int y) {
                   tree* num = b.name("a", x + b.w + 2, y - b.h + b.a - b.d);
                   tree* den = b.name("b", x + b.w + 2, y + b.h);
                   tree* frac = b.node(nw::DIVIDE, b.span(x + b.w, num->box.top(), x + 3 * b.w, den->box.bottom(), y), num, den);
                   return b.node(CLOSED_PARENS, b.span(x, frac->box.top() - 2, frac->box.right() + b.w, frac->box.bottom() + 2, y),
                                 nullptr, frac);
                 }});
  out.push_back({"fraction", [](Builder& b, int x, int y) {
                   tree* num = b.name("a", x + b.w / 2, y - b.h + b.a - b.d);
                   tree* den = b.name("b", x + b.w / 2, y + b.h);
                   return b.node(nw::DIVIDE, b.span(x, num->box.top(), x + 2 * b.w, den->box.bottom(), y), num, den);
                 }});
  out.push_back({"absolute value", [](Builder& b, int x, int y) {
                   tree* v = b.name("x", x + b.w, y);
                   return b.node(nw::ABSVAL, b.line(x, v->box.right() + b.w, y), nullptr, v);
                 }});
  out.push_back({"square root", [](Builder& b, int x, int y) {
                   tree* v = b.name("x", x + 2 * b.w, y);
                   return b.node(nw::SQRT, b.span(x, y - b.a - 4, v->box.right() + 2, y + b.d, y), nullptr, v);
                 }});
  out.push_back({"vectorize", [](Builder& b, int x, int y) {
                   tree* v = b.name("vec", x, y);
                   return b.node(nw::VECTORIZE, b.span(x, y - b.a - b.h / 2, v->box.right(), y + b.d, y), v);
                 }});
  out.push_back({"conjugate", [](Builder& b, int x, int y) {
                   tree* v = b.name("z", x, y);
                   return b.node(nw::CONJUGATE, b.span(x, y - b.a - b.h / 3, v->box.right(), y + b.d, y), v);
                 }});
  out.push_back({"transpose", [](Builder& b, int x, int y) {
                   tree* v = b.name("M", x, y);
                   return b.node(nw::TRANSPOSE, b.line(x, v->box.right() + 2 * b.w, y), v);
                 }});
  out.push_back({"column index", [](Builder& b, int x, int y) {
                   tree* m = b.name("M", x, y);
                   tree* j = b.name("j", m->box.right() + b.w, y - b.h / 2);
                   return b.node(nw::MATCOL, b.line(x, j->box.right() + b.w, y), m, j);
                 }});
  out.push_back({"limit", [](Builder& b, int x, int y) {
                   tree* var = b.name("x", x, y + b.h);
                   tree* point = b.name("0", x + 3 * b.w, y + b.h);
                   tree* f = b.name("f", x + 5 * b.w, y);
                   tree* bind = b.node(nw::BIND, b.line(x, f->box.right(), y), var, f);
                   return b.node(nw::LIMITPLUS, b.span(x, y - b.a, f->box.right(), y + b.h + b.d, y), point, bind);
                 }});
  out.push_back({"derivative", [](Builder& b, int x, int y) {
                   tree* var = b.name("x", x + b.w, y + b.h);
                   tree* f = b.name("f", x + 3 * b.w, y);
                   tree* n = b.node(nw::DERIVATIVE, b.span(x, y - b.h, f->box.right(), y + b.h + b.d, y), var, f);
                   n->box.alignPtX(x + 2 * b.w);
                   return n;
                 }});
  out.push_back({"n-th derivative", [](Builder& b, int x, int y) {
                   tree* var = b.name("x", x + b.w, y + b.h);
                   tree* order = b.name("2", var->box.right(), y + b.h / 2);
                   tree* f = b.name("f", x + 4 * b.w, y);
                   tree* bind = b.node(nw::BIND, b.line(x, f->box.right(), y), var, f);
                   return b.node(nw::NTH_DERIVATIVE, b.span(x, y - b.h, f->box.right(), y + b.h + b.d, y), order, bind);
                 }});
  out.push_back({"integral", [](Builder& b, int x, int y) {
                   tree* lower = b.name("0", x + 3 * b.w / 2, y + b.h);
                   tree* upper = b.name("1", x + 3 * b.w / 2, y - b.h);
                   tree* f = b.name("f", x + 3 * b.w, y);
                   tree* var = b.name("t", x + 5 * b.w, y);
                   tree* lim = b.node(nw::BIND, b.line(x, x, y), lower, upper);
                   tree* body = b.node(nw::BIND, b.line(x, x, y), var, f);
                   return b.node(nw::INTEGRAL, b.span(x, upper->box.top(), var->box.right(), lower->box.bottom(), y), lim, body);
                 }});
  out.push_back({"indefinite integral", [](Builder& b, int x, int y) {
                   tree* f = b.name("f", x + 2 * b.w, y);
                   tree* var = b.name("t", x + 4 * b.w, y);
                   return b.node(nw::INDEFINTG, b.span(x, y - b.h - b.h / 2, var->box.right(), y + b.h, y), var, f);
                 }});
  for (uint32_t word : {nw::SUM, nw::PROD}) {
    out.push_back({word == nw::SUM ? "sum" : "product", [word](Builder& b, int x, int y) {
                     tree* index = b.name("i", x + b.w / 2, y + b.h);
                     tree* f = b.name("x", x + 3 * b.w, y);
                     return b.node(word, b.span(x, y - b.h, f->box.right(), y + b.h + b.d, y), index, f);
                   }});
  }
  out.push_back({"range sum", [](Builder& b, int x, int y) {
                   tree* var = b.name("i", x, y + b.h + b.h / 2);
                   tree* lower = b.name("1", x + 2 * b.w, y + b.h + b.h / 2);
                   tree* upper = b.name("n", x + b.w, y - b.h - b.h / 2 + b.a);
                   tree* f = b.name("x", x + 4 * b.w, y);
                   tree* range = b.node(nw::BIND, b.line(x, x, y), lower, upper);
                   tree* body = b.node(nw::BIND, b.line(x, x, y), var, f);
                   return b.node(nw::VBINDSUM, b.span(x, y - 2 * b.h, f->box.right(), y + 2 * b.h, y), range, body);
                 }});
  out.push_back({"vector sum", [](Builder& b, int x, int y) {
                   tree* f = b.name("v", x + 2 * b.w, y);
                   return b.node(nw::SIGMASUM, b.span(x, y - b.h, f->box.right(), y + b.h, y), nullptr, f);
                 }});
  out.push_back({"line split", [](Builder& b, int x, int y) {
                   tree* first = b.name("a", x + b.w, y - b.h / 2);
                   tree* rest = b.name("b", x + b.w, y + b.h);
                   return b.node(nw::EQNSPLIT, b.span(x, first->box.top(), x + 4 * b.w, rest->box.bottom(), y), first, rest);
                 }});
  out.push_back({"table definition", [](Builder& b, int x, int y) {
                   tree* v = b.name("v", x, y);
                   tree* i = b.name("i", v->box.right(), y + b.h / 3);
                   tree* sub = b.node(nw::SUBSCRIPT, b.line(x, i->box.right(), y), v, i);
                   const int vx = sub->box.right() + 3 * b.w;
                   tree* one = b.name("1", vx + 2, y);
                   tree* two = b.name("2", vx + 2, y + b.h + 2);
                   tree* values = b.node(nw::SEQUENCE, b.span(vx, y - b.a - 1, vx + b.w + 4, two->box.bottom() + 1, y), one, two);
                   return b.node(nw::DEFINE, b.line(x, values->box.right(), y), sub, values);
                 }});
  out.push_back({"error box", [](Builder& b, int x, int y) {
                   tree* e = b.binary(nw::PLUS, x, y - b.h);
                   tree* wrap = b.node(nw::SERROR, b.span(x, y - b.h - b.a, x + 12 * b.w, y + 2 * b.h, y), nullptr, e);
                   wrap->left = e->right;
                   set_error_key(wrap, "undefined\nname");
                   return wrap;
                 }});
  out.push_back({"framed sketch", [](Builder& b, int x, int y) {
                   tree* s = b.node(nw::SKETCH, b.span(x, y - b.a, x + 60, y + 40, y));
                   set_node_text(s, "10 12 1 1 0.5 0.5 1");
                   return s;
                 }});
  out.push_back({"box", [](Builder& b, int x, int y) { return b.node(nw::BOX, b.span(x, y - b.a, x + 3 * b.w, y + b.h, y)); }});
  return out;
}

// Draws every notation into its cell; the trees are freed afterwards.
void draw_sheet(dspGraphicsContext* gc, const std::vector<Notation>& list) {
  SheetRegion region;
  gc->dSetCurrentFont(FONT_VARIABLES);
  gc->dspSetTextAlign(TA_BASELINE);
  gc->dspSetBkMode(BK_TRANSPARENT);  // as the region's drawing sets it up
  std::unique_ptr<tsPen> pen(gc->create_pen(PEN_SOLID, 0, tsryRGBcolor(0, 0, 0)));
  tsPen* previous = gc->dspSelectPen(pen.get());
  Builder b(gc);
  for (size_t k = 0; k < list.size(); ++k) {
    const int x = static_cast<int>(k % COLUMNS) * CELL_W + 10;
    const int y = static_cast<int>(k / COLUMNS) * CELL_H + CELL_H / 2;
    tree* t = list[k].build(b, x, y);
    const tsFont* font_before = gc->current_font();
    const tsryRGBcolor color_before = gc->current_text_color();
    EXPECT_TRUE(paint::dspdn(gc, region, t)) << list[k].label;
    EXPECT_EQ(gc->current_font(), font_before) << list[k].label << " left another font selected";
    EXPECT_EQ(gc->current_text_color(), color_before) << list[k].label;
    if (t->NTYPE() == nw::SERROR) t->left = nullptr;
    selltree(t);
  }
  gc->dspSelectPen(previous);
}

std::string output_path(const char* name) {
  const char* dir = std::getenv("TS_REFERENCE_SHEET_DIR");
  std::string path = dir && *dir ? std::string(dir) + "/" : ::testing::TempDir();
  return path + name;
}

class ReferenceSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    styles.init_ts_fonts();
    format.font_mapper = &styles;
  }
  void TearDown() override {
    reset_font_tables();
    reset_default_font_mapper();
  }
  font_style_list styles;
  DisplayFormat format;
};

TEST_F(ReferenceSheet, EveryNotationDrawsInkIntoPngAndPdf) {
  const std::vector<Notation> list = notations();
  const int rows = static_cast<int>((list.size() + COLUMNS - 1) / COLUMNS);
  const int width = COLUMNS * CELL_W, height = rows * CELL_H;

  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(width, height));
  ASSERT_TRUE(image);
  image->set_display_format(&format, false);
  draw_sheet(image.get(), list);
  for (size_t k = 0; k < list.size(); ++k) {
    const int x0 = static_cast<int>(k % COLUMNS) * CELL_W, y0 = static_cast<int>(k / COLUMNS) * CELL_H;
    int ink = 0;
    for (int y = y0; y < y0 + CELL_H; ++y)
      for (int x = x0; x < x0 + CELL_W; ++x) ink += image->device_pixel(x, y) != 0xFFFFFFu;
    EXPECT_GT(ink, 4) << list[k].label << " drew no ink";
  }
  const std::string png = output_path("reference_sheet.png"), pdf_path = output_path("reference_sheet.pdf");
  std::ofstream(png, std::ios::binary) << image->png_bytes();

  std::unique_ptr<winGraphicsContext> pdf(winGraphicsContext::create_pdf_gc(pdf_path, width, height));
  ASSERT_TRUE(pdf);
  pdf->set_display_format(&format, false);
  draw_sheet(pdf.get(), list);
  pdf->finish();
  std::ifstream in(pdf_path, std::ios::binary | std::ios::ate);
  EXPECT_GT(static_cast<long>(in.tellg()), 2000);
  std::cout << "reference sheet: " << png << " and " << pdf_path << "\n";
}

// Every Symbol code the painters draw has a glyph with ink in the face the Qt binding uses.
TEST_F(ReferenceSheet, EveryPainterCodeHasAGlyph) {
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(40, 40));
  gc->set_display_format(&format, false);
  ASSERT_NE(gc->dSetCurrentFont(FONT_OPERATORS), nullptr);
  const unsigned codes[] = {0x21, 0x2B, 0x2D, 0x3C, 0x3D, 0x3E, 0x81, 0xA3, 0xAC, 0xAE, 0xB3, 0xB4, 0xB6, 0xB7,
                            0xB8, 0xB9, 0xBA, 0xBE, 0xC4, 0xC5, 0xD5, 0xD7, 0xD9, 0xDA, 0xE1, 0xE5, 0xE6, 0xE7,
                            0xE8, 0xE9, 0xEA, 0xEB, 0xF1, 0xF3, 0xF4, 0xF5, 0x28, 0x29, 0x5B, 0x5D, 0x7C};
  for (unsigned code : codes) {
    GLYPHMETRICS gm;
    ASSERT_NE(gc->GetLogicalGlyphMetrics(code, &gm), GDI_ERROR) << std::hex << code;
    EXPECT_GT(gm.gmBlackBoxX, 0u) << std::hex << code;
    EXPECT_GT(gm.gmBlackBoxY, 0u) << std::hex << code;
  }
}

}  // namespace
