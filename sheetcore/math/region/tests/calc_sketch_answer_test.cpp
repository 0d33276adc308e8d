// The answer of a sketch: the engine's picture of a matrix kept for drawing, and the sketch's
// size text following the picture when the sketch asks for the picture's own size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmaps/dibitmap.h"
#include "engine_fixture.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/sketch_format.h"
#include "sheetmath/tree.h"
#include "tree_text.h"

namespace {

class SketchAnswer : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    // Sizes in the size text are counted in grid steps: one pixel each here.
    doc->set_grid(1, 1);
  }
  eqRegion* math(int y, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  // A sketch of P whose size text is `size` (null: none).
  eqRegion* sketch(int y, const char* size) {
    eqRegion* eq = math(y, "(SKETCH P)");
    ::tree* top = eq->topNode();
    if (size != nullptr) {
      top->text = new char[sketch::FORMAT_BLOCK_SIZE]();
      std::strcpy(top->text, size);
      top->text_capacity = sketch::FORMAT_BLOCK_SIZE;
    }
    return eq;
  }
  static sketch::Format format_of(const eqRegion* eq) {
    sketch::Format f;
    EXPECT_TRUE(sketch::parse_sketch_format(eq->topNode()->text, &f, {})) << eq->topNode()->text_or_empty();
    return f;
  }
};

// Two rows and three columns: a picture three pixels wide and two high.
constexpr char kPicture[] = "(DEFINE P (MATRIX 2 3 0 50 100 150 200 250))";

TEST_F(SketchAnswer, APictureAnswerIsKeptAndItsSizeFollowedWhenAsked) {
  struct Case {
    const char* size;
    int height, width, flags;  // the size text afterwards
  };
  const Case cases[] = {
      {"   30    30 1 1 0.5 0.5 2", 2, 3, 2},  // follows the picture
      {"   30    30 1 1 0.5 0.5 3", 2, 3, 3},  // follows the picture, framed
      {"   10    20 1 1 0.5 0.5 1", 10, 20, 1},  // a size of its own
  };
  math(10, kPicture);
  std::vector<eqRegion*> sketches;
  int y = 40;
  for (const Case& c : cases) sketches.push_back(sketch(y += 40, c.size));
  doc->Recalculate();
  for (size_t i = 0; i < sketches.size(); ++i) {
    SCOPED_TRACE(cases[i].size);
    eqRegion* eq = sketches[i];
    ASSERT_FALSE(eq->erron());
    ts_dibitmap* picture = eq->sketch_picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 3u);
    EXPECT_EQ(picture->Height(), 2u);
    const sketch::Format f = format_of(eq);
    EXPECT_EQ(f.height, cases[i].height);
    EXPECT_EQ(f.width, cases[i].width);
    EXPECT_EQ(f.flags, cases[i].flags);
    if ((cases[i].flags & sketch::SIZE_FROM_PICTURE) != 0) {
      EXPECT_EQ(f.mag_x, 0.0);
      EXPECT_EQ(f.center_y, 0.0);
    } else {
      EXPECT_EQ(f.mag_x, 1.0);
    }
    EXPECT_EQ(eq->topNode()->value(), nullptr);
  }
}

// A sketch without a size text takes the default one, which follows the picture.
TEST_F(SketchAnswer, ASketchWithoutASizeTextFollowsThePicture) {
  math(10, kPicture);
  eqRegion* bare = sketch(40, nullptr);
  doc->Recalculate();
  ASSERT_NE(bare->sketch_picture(), nullptr);
  EXPECT_EQ(bare->topNode()->text_capacity, sketch::FORMAT_BLOCK_SIZE);
  const sketch::Format f = format_of(bare);
  EXPECT_EQ(f.height, 2);
  EXPECT_EQ(f.width, 3);
  EXPECT_EQ(f.flags, sketch::SIZE_FROM_PICTURE);
}

// An error answer shows at the sketch and no picture.
TEST_F(SketchAnswer, AnErrorShowsNoPicture) {
  math(10, "(DEFINE P 5)");
  eqRegion* shown = sketch(40, "   30    30 1 1 0.5 0.5 2");
  doc->Recalculate();
  EXPECT_TRUE(shown->erron());
  EXPECT_EQ(shown->sketch_picture(), nullptr);
}

// A new picture replaces the old one; an edit drops it.
TEST_F(SketchAnswer, ANewAnswerReplacesThePictureAndAnEditDropsIt) {
  eqRegion* definition = math(10, kPicture);
  eqRegion* shown = sketch(40, "   30    30 1 1 0.5 0.5 2");
  doc->Recalculate();
  ASSERT_NE(shown->sketch_picture(), nullptr);
  definition->set_expression(tree_text::parse_tree("(DEFINE P (MATRIX 1 2 0 255))"));
  definition->UpdateToComputeEngine(doc->engine());
  doc->Recalculate();
  ASSERT_NE(shown->sketch_picture(), nullptr);
  EXPECT_EQ(shown->sketch_picture()->Width(), 2u);
  EXPECT_EQ(shown->sketch_picture()->Height(), 1u);
  shown->BlowAwayOldAnswer();
  EXPECT_EQ(shown->sketch_picture(), nullptr);
}

}  // namespace
