// A worksheet of equation regions built in code, calculated by the real engine and drawn through
// the document's redraw into an image and through its page printing into a PDF page: the regions
// are laid out by the layout walk, their answers drawn by the drawing walk.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine_fixture.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_walks.h"
#include "sheetmath/layout.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

std::string pdf_text(const std::string& pdf) {
  std::string out;
  FILE* pipe = popen(("/usr/bin/pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// A screen context on an image: shares the image's device without the memory flag.
struct ScreenOnImage : winGraphicsContext {
  explicit ScreenOnImage(const winGraphicsContext& image) : winGraphicsContext(image) { set_memory_gc(false); }
};

class DrawnSheet : public EngineDocTest {
 protected:
  eqRegion* math(int x, int baseline, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(x, baseline, x + 10, baseline + 10, x, baseline));
    doc->insert_region(eq, 1, true, false);
    regions.push_back(eq);
    return eq;
  }
  // Ink pixels (not white) inside a region's box on the image.
  static int ink_in(winGraphicsContext& image, const shpBox& b) {
    int ink = 0;
    for (int y = b.top(); y <= b.bottom(); ++y)
      for (int x = b.left(); x <= b.right(); ++x)
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && image.device_pixel(x, y) != 0xFFFFFFu) ++ink;
    return ink;
  }
  // The worksheet printed on a PDF page, as text.
  std::string printed_text() {
    const std::string pdf_path = ::testing::TempDir() + "drawn_sheet_" + std::to_string(getpid()) + ".pdf";
    std::unique_ptr<winGraphicsContext> pdf(winGraphicsContext::create_pdf_gc(pdf_path, kWidth, kHeight));
    EXPECT_TRUE(pdf);
    if (pdf == nullptr) return {};
    doc->print_page(pdf.get(), shpRect(0, 0, kWidth, kHeight), 0, false);
    pdf->finish();
    pdf.reset();
    std::string text = pdf_text(pdf_path);
    std::remove(pdf_path.c_str());
    return text;
  }
  std::vector<eqRegion*> regions;
};

TEST_F(DrawnSheet, AnswersAreCalculatedLaidOutAndDrawnOnImageAndPdf) {
  math(20, 40, "(DEFINE x 2)");
  eqRegion* square = math(20, 100, "(COMPUTE (POWER x 2) _)");
  eqRegion* sum = math(20, 160, "(COMPUTE (PLUS x 15) _)");
  doc->Recalculate();
  for (eqRegion* eq : {square, sum})
    ASSERT_EQ(eq->topNode()->right != nullptr ? eq->topNode()->right->NTYPE() : 0u, nw::OVALUE)
        << print_tree(eq->topNode());

  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kWidth, kHeight));
  ASSERT_TRUE(image);
  doc->redraw(image.get(), shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
  for (eqRegion* eq : regions) {
    SCOPED_TRACE(print_tree(eq->topNode()));
    const shpBox b = eq->getBox();
    // The layout gave the region the tree's size around its baseline.
    EXPECT_GT(b.right() - b.left(), 10);
    EXPECT_LT(b.top(), b.alignPtY());
    EXPECT_GT(b.bottom(), b.alignPtY());
    EXPECT_EQ(eq->get_status() & eqRegion::LAID_OUT, 0u);
    EXPECT_GT(ink_in(*image, b), 20);
  }
  // The answer stands right of the evaluation's expression, inside the region.
  const tree* answer = square->topNode()->right;
  EXPECT_GT(answer->box.left(), square->topNode()->left->box.right());
  EXPECT_LE(answer->box.right(), square->getBox().right() - square->getBox().left() + 1);
  std::ofstream(::testing::TempDir() + "drawn_sheet_" + std::to_string(getpid()) + ".png", std::ios::binary) << image->png_bytes();

  const std::string text = printed_text();
  EXPECT_NE(text.find('4'), std::string::npos) << text;
  EXPECT_NE(text.find("17"), std::string::npos) << text;
  EXPECT_NE(text.find('x'), std::string::npos) << text;
}

TEST_F(DrawnSheet, AnErrorIsLaidOutAndDrawnWithItsRegion) {
  eqRegion* eq = math(20, 40, "(COMPUTE (PLUS (TIMES 2 m) (TIMES 3 s)) _)");
  doc->Recalculate();
  ASSERT_TRUE(eq->erron());
  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kWidth, kHeight));
  doc->redraw(image.get(), shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
  const shpBox b = eq->getBox();
  EXPECT_GT(ink_in(*image, b), 20);
  // Red ink of the error box somewhere in the region (pixels read as 0xBBGGRR).
  int red = 0;
  for (int y = b.top(); y <= b.bottom(); ++y)
    for (int x = b.left(); x <= b.right(); ++x) {
      const uint32_t p = image->device_pixel(x, y);
      if ((p & 0xFF) > 200 && (p >> 8 & 0xFF) < 80 && (p >> 16 & 0xFF) < 80) ++red;
    }
  EXPECT_GT(red, 0);
  std::ofstream(::testing::TempDir() + "drawn_error_" + std::to_string(getpid()) + ".png", std::ios::binary) << image->png_bytes();
}

// An error's box shows its message with the place the error names, as the tools print it: the
// undefined name, the units that do not fit, the argument of the function; an error that arose
// in the region above is named there. Printed on a PDF page, the same words; the key the help
// page is found by stays the message's key alone.
TEST_F(DrawnSheet, AnErrorsBoxNamesWhatTheErrorNames) {
  struct Case {
    const char* tree;
    const char* key;
    const char* shown;
  };
  const Case cases[] = {
      {"(COMPUTE (PLUS slop 1) _)", "undefined variable", "undefined variable: slop"},
      {"(COMPUTE (PLUS (TIMES 2 m) (TIMES 3 s)) _)", "incompatible units", "incompatible units: m and s"},
      {"(COMPUTE (PAIR ln (PARENS - 0)) _)", "domain error", "domain error (argument 1 of ln)"},
  };
  int baseline = 40;
  std::vector<eqRegion*> shown;
  for (const Case& c : cases) {
    shown.push_back(math(20, baseline, c.tree));
    baseline += 60;
  }
  doc->Recalculate();
  for (size_t k = 0; k < shown.size(); ++k) {
    SCOPED_TRACE(cases[k].shown);
    ASSERT_TRUE(shown[k]->erron()) << print_tree(shown[k]->topNode());
    EXPECT_EQ(shown[k]->shown_error_text(), cases[k].shown);
    const void* owner = nullptr;
    const char* key = nullptr;
    int x = 0, y = 0;
    ASSERT_TRUE(shown[k]->getErrorInfo(owner, key, x, y));
    EXPECT_STREQ(key, cases[k].key);
  }
  const std::string text = printed_text();
  for (const Case& c : cases) EXPECT_NE(text.find(c.shown), std::string::npos) << c.shown << " in\n" << text;
}

// A screen context draws a region through its cached picture: the same pixels as the direct
// drawing, kept until the tree changes.
TEST_F(DrawnSheet, ScreenDrawingKeepsAPictureOfTheRegion) {
  math(20, 40, "(DEFINE x 2)");
  eqRegion* eq = math(20, 100, "(COMPUTE (TIMES (POWER x 2) ft) _)");  // an answer with units
  doc->Recalculate();
  std::unique_ptr<winGraphicsContext> direct(winGraphicsContext::create_image_gc(kWidth, kHeight));
  doc->redraw(direct.get(), shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
  EXPECT_FALSE(eq->has_cached_picture()) << "an image context draws directly";

  std::unique_ptr<winGraphicsContext> screen(winGraphicsContext::create_image_gc(kWidth, kHeight));
  ScreenOnImage on_screen(*screen);
  for (int pass = 0; pass < 2; ++pass) {
    doc->redraw(&on_screen, shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
    ASSERT_TRUE(eq->has_cached_picture());
  }
  const shpBox b = eq->getBox();
  int differing = 0;
  for (int y = b.top(); y <= b.bottom(); ++y)
    for (int x = b.left(); x <= b.right(); ++x) differing += direct->device_pixel(x, y) != screen->device_pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink_in(*screen, b), 20);

  eq->set_expression(tree_text::parse_tree("(COMPUTE x _)"));
  EXPECT_FALSE(eq->has_cached_picture());
}

// The region being edited shows its cursor on a screen context, never on an image or a page:
// the bracket on the side the editor inserts at, which drawing leaves as it is.
TEST_F(DrawnSheet, TheEditedRegionShowsItsCursorOnScreenOnly) {
  eqRegion* eq = math(20, 40, "(PLUS a b)");
  eq->setCurrentNode(eq->topNode());
  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kWidth, kHeight));
  ScreenOnImage screen(*image);
  const shpBox b = eq->getBox();
  // The cursor's blue pen in a column of the region's box.
  auto blue_in_column = [&](int32_t x) {
    int blue = 0;
    for (int y = b.top() - 2; y <= b.bottom() + 2; ++y) blue += image->device_pixel(x, y) == 0xFF0000u;
    return blue;
  };
  auto redraw = [&](dspGraphicsContext* gc) {
    eq->or_status(eqRegion::DISPLAY_CHANGED);
    image.get()->dspRectangle(shpRect(0, 0, kWidth, kHeight), tsryRGBcolor(255, 255, 255));
    doc->redraw(gc, shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
  };
  redraw(&screen);
  const shpBox drawn = eq->getBox();
  EXPECT_EQ(blue_in_column(drawn.left() + 1) + blue_in_column(drawn.right() - 1), 0)
      << "a region not being edited draws no cursor";
  eq->active = 1;
  redraw(image.get());
  EXPECT_EQ(blue_in_column(drawn.left() + 1), 0) << "no cursor on an image";
  const shpBox top = eq->topNode()->box;
  const int32_t left = drawn.left() + top.left(), right = drawn.left() + top.right();
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    eq->setInsmod(mode);
    redraw(&screen);
    EXPECT_EQ(eq->getInsmod(), mode);
    EXPECT_GT(blue_in_column(mode == 1 ? left : right), 3) << "the bracket's upright";
    EXPECT_LE(blue_in_column(mode == 1 ? right : left), 1) << "more than the underline's end";
  }
}

TEST_F(DrawnSheet, ATreeTooDeepToLayOutEndsAsTheRegionsError) {
  tree* deep = buyname("x");
  for (int i = 0; i < 100000; ++i) {
    tree* p = buynode(nw::PLUS);
    p->hangLeft(deep);
    p->hangRight(buyname("1"));
    deep = p;
  }
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(deep);
  eq->setBox(shpBox(20, 40, 30, 50, 20, 40));
  doc->insert_region(eq, 1, false, false);
  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kWidth, kHeight));
  doc->redraw(image.get(), shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
  EXPECT_TRUE(eq->erron());
}

TEST_F(DrawnSheet, InsertingALambdaPutsTheCursorOnItsParameter) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(nullptr);
  ASSERT_TRUE(eq->empty_region());
  eq->tsINSERTLAMDA();
  const tree* top = eq->topNode();
  ASSERT_EQ(top->NTYPE(), nw::LAMBDA);
  EXPECT_EQ(eq->getCurrentNode(), top->left);
  EXPECT_FALSE(eq->empty_region());
  EXPECT_NE(eq->get_status() & eqRegion::CHANGED, 0u);
  // Not on a placeholder any more: nothing changes.
  eq->setCurrentNode(const_cast<tree*>(top));
  eq->tsINSERTLAMDA();
  EXPECT_EQ(eq->topNode(), top);
  eq->destroy();
}

}  // namespace

// Laying out a region whose top node is a component first brings its placeholders in line with
// the hosted item's numbers of inputs and outputs.
TEST_F(DrawnSheet, AComponentsPortsFollowItsItemBeforeLayout) {
  tree* c = buynode(nw::LOOMWORK);
  c->hangLeft(tree_text::parse_tree("y"));
  tree* ops = buynode(nw::SEQUENCE);
  ops->hangLeft(buynode(nw::GUI));
  ops->hangRight(tree_text::parse_tree("x"));
  c->hangRight(ops);
  eqRegion* eq = math(20, 40, "y");
  eq->set_expression(c);
  set_hosted_item_queries(nullptr, [](const tree*, int& in, int& out) {
    in = 3;
    out = 2;
    return true;
  });
  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kWidth, kHeight));
  eq->pack(image.get());
  reset_hosted_item_queries();
  tree* top = eq->topNode();
  ASSERT_EQ(top->kind(), nk::LOOMWORK);
  EXPECT_EQ(component_port_count(top, component_side::OUTPUTS), 2);
  EXPECT_EQ(component_port_count(top, component_side::INPUTS), 3);
  EXPECT_GT(eq->getBox().right() - eq->getBox().left(), 10);
  free_component_port_store(top);
}

// Table answers (a range's values, a large matrix) are drawn with their numbers in the cells,
// the evaluation's sign right of the expression, whether the table stands below it or beside
// it, and the texts inside the table below its top edge; on the image as in the PDF.
TEST_F(DrawnSheet, TableAnswersShowTheirValuesInTheirCells) {
  math(20, 40, "(DEFINE i (RANGE 0 3))");
  eqRegion* squares = math(20, 100, "(COMPUTE (POWER i 2) _)");
  eqRegion* identity = math(120, 170, "(COMPUTE (PAIR identity (PARENS - 12)) _)");
  doc->Recalculate();
  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kWidth, kHeight));
  doc->redraw(image.get(), shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
  std::ofstream(::testing::TempDir() + "drawn_tables_" + std::to_string(getpid()) + ".png", std::ios::binary)
      << image->png_bytes();
  for (eqRegion* eq : {squares, identity}) {
    SCOPED_TRACE(print_tree(eq->topNode()));
    ASSERT_FALSE(eq->erron());
    ASSERT_TRUE(eq->view_as_table());
    const tree* gui = answer_table_item(eq->topNode());
    ASSERT_NE(gui, nullptr);
    const shpPoint at = eq->getBox().UL();
    const shpBox expression = eq->topNode()->left->box;
    // The sign just right of the expression, on its baseline.
    const int32_t x = at.x + expression.right(), y = at.y + expression.alignPtY();
    EXPECT_GT(ink_in(*image, shpBox(x + 1, y - 12, x + 20, y, x, y)), 3) << "no sign right of the expression";
    // Nothing of the table's texts above the table (its frame may take the row above its box).
    const shpBox table = gui->box;
    EXPECT_EQ(ink_in(*image, shpBox(at.x + table.left(), at.y + table.top() - 8, at.x + table.right(),
                                     at.y + table.top() - 2, 0, 0)),
              0);
  }
  EXPECT_GT(answer_table_item(squares->topNode())->box.top(), squares->topNode()->left->box.bottom())
      << "a range's table stands below its expression";

  const std::string text = printed_text();
  // The squares 4 and 9 stand in the range's table only; the identity's cells are ones and zeros.
  EXPECT_NE(text.find('4'), std::string::npos) << text;
  EXPECT_NE(text.find('9'), std::string::npos) << text;
  size_t ones = 0;
  for (size_t at = text.find('1'); at != std::string::npos; at = text.find('1', at + 1)) ++ones;
  EXPECT_GE(ones, 10u) << text;
}
