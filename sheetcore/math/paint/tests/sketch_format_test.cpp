#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/block_pool.h"
#include "sheetmath/sketch_format.h"

namespace {

using namespace sketch;

constexpr Grid GRID{3, 2};

TEST(SketchFormat, DefaultFormat) {
  const char* text = default_sketch_format();
  EXPECT_EQ(std::strlen(text), 67u);
  Format f;
  ASSERT_TRUE(parse_sketch_format(text, &f, GRID));
  EXPECT_EQ(f.height, 30 * 2);
  EXPECT_EQ(f.width, 30 * 3);
  EXPECT_EQ(f.mag_x, 1);
  EXPECT_EQ(f.center_y, 0.5);
  EXPECT_EQ(f.flags, SIZE_FROM_PICTURE);
  EXPECT_EQ(sketch_has_border(text), 0);
  EXPECT_EQ(sketch_size_from_picture(text), 1);
}

TEST(SketchFormat, WriteReadAndDescribeRoundTrip) {
  const Format f{40, 90, 2.5, 0.25, 0.125, 0.75, FRAMED};
  char text[FORMAT_BLOCK_SIZE];
  ASSERT_TRUE(write_sketch_format(text, sizeof text, f, GRID));
  EXPECT_STREQ(text, "   20    30 2.500000 0.250000 0.125000 0.750000 1");
  Format back;
  ASSERT_TRUE(parse_sketch_format(text, &back, GRID));
  EXPECT_EQ(back.height, 40);
  EXPECT_EQ(back.width, 90);
  EXPECT_EQ(back.mag_y, 0.25);
  EXPECT_EQ(back.flags, FRAMED);
  int w = 0, h = 0;
  sketch_format_size(text, &w, &h, GRID);
  EXPECT_EQ(w, 90);
  EXPECT_EQ(h, 40);

  char description[FORMAT_BLOCK_SIZE];
  ASSERT_TRUE(describe_sketch_format(description, sizeof description, f, GRID));
  EXPECT_STREQ(description, "mag=2.500000,0.250000 center=0.125000,0.750000 size=20,30 box=y");
  char* again = sketch_format_from_description(description, GRID);
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again, text);
  pool_free(again, FORMAT_BLOCK_SIZE);
}

TEST(SketchFormat, DescriptionLetters) {
  struct Case {
    char letter;
    int flags;
  } cases[] = {{'N', 2}, {'Y', 3}, {'y', 1}, {'n', 0}, {'q', 0}};
  for (const Case& c : cases) {
    const std::string d = std::string("mag=1,1 center=0.5,0.5 size=20,10 box=") + c.letter;
    char* text = sketch_format_from_description(d.c_str(), GRID);
    ASSERT_NE(text, nullptr) << d;
    Format f;
    ASSERT_TRUE(parse_sketch_format(text, &f, GRID));
    EXPECT_EQ(f.flags, c.flags) << c.letter;
    EXPECT_EQ(f.height, 20 * GRID.gy);
    EXPECT_EQ(f.width, 10 * GRID.gx);
    // The rest of the block is zero: it can be rewritten in place.
    EXPECT_EQ(text[FORMAT_BLOCK_SIZE - 1], 0);
    pool_free(text, FORMAT_BLOCK_SIZE);
  }
}

TEST(SketchFormat, RejectedTexts) {
  const char* descriptions[] = {
      "mag=1,1 center=0.5,0.5 size=20 box=Y",       // a missing field
      "mag=1,1 center=0.5,0.5 size=20,10 box=",     // no letter
      "mag=1;1 center=0.5,0.5 size=20,10 box=Y",    // another separator
      "",
      "mag=1,1 center=0.5,0.5 size=99999999999,10 box=Y",  // out of range
      "mag=1,1 center=0.5,0.5 size=2000000000,10 box=Y",   // too many pixels
      "mag=1e300,1 center=0.5,0.5 size=20,10 box=Y",        // does not fit its block
  };
  for (const char* d : descriptions) EXPECT_EQ(sketch_format_from_description(d, GRID), nullptr) << d;
  EXPECT_EQ(sketch_format_from_description(nullptr, GRID), nullptr);

  const char* formats[] = {"30 30 1 1 0.5", "", "x 30 1 1 0.5 0.5 2", "30 30 1 1 0.5 0.5 99999999999"};
  for (const char* t : formats) {
    Format f;
    f.height = -7;
    EXPECT_FALSE(parse_sketch_format(t, &f, GRID)) << t;
    EXPECT_EQ(f.height, -7) << "left untouched";
    EXPECT_EQ(sketch_has_border(t), 0);
  }
}

TEST(SketchFormat, ResizeRewritesTheBlockInPlace) {
  char* block = static_cast<char*>(pool_alloc_zeroed(FORMAT_BLOCK_SIZE));
  ASSERT_NE(block, nullptr);
  std::strcpy(block, "30 30 2 3 0.25 0.75 3");
  ASSERT_TRUE(resize_sketch_format(block, 60, 40, true, GRID));
  Format f;
  ASSERT_TRUE(parse_sketch_format(block, &f, GRID));
  EXPECT_EQ(f.width, 60);
  EXPECT_EQ(f.height, 40);
  EXPECT_EQ(f.mag_x, 2);
  EXPECT_EQ(f.mag_y, 3);
  EXPECT_EQ(f.center_x, 0.25);
  EXPECT_EQ(f.flags, FRAMED) << "the size no longer follows the picture";

  ASSERT_TRUE(resize_sketch_format(block, 30, 20, false, GRID));
  ASSERT_TRUE(parse_sketch_format(block, &f, GRID));
  EXPECT_EQ(f.flags, FRAMED);

  // A format whose rewrite would not fit its block is left as it was.
  std::strcpy(block, "30 30 1e300 1e300 1e300 1e300 3");
  const std::string before = block;
  EXPECT_FALSE(resize_sketch_format(block, 60, 40, true, GRID));
  EXPECT_EQ(before, block);
  EXPECT_FALSE(resize_sketch_format(nullptr, 60, 40, true, GRID));
  pool_free(block, FORMAT_BLOCK_SIZE);
}

}  // namespace

#include "sheetmath/sketch_node.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

using namespace sketch;

// EROOT over an error wrapper over a SKETCH.
struct SketchRegion {
  SketchRegion() {
    root = buynode(CLOSED_EROOT);
    tree* wrapper = buynode(nw::SERROR);
    node = buynode(nw::SKETCH);
    set_node_text(node, "30 30 1 1 0.5 0.5 2");
    wrapper->hangRight(node);
    root->hangRight(wrapper);
  }
  ~SketchRegion() { selltree(root); }
  tree* root;
  tree* node;
};

TEST(SketchNode, FoundBelowTheRootAndWrappers) {
  SketchRegion r;
  EXPECT_EQ(top_sketch_node(r.root), r.node);
  tree* plus = buynode(nw::PLUS);
  EXPECT_EQ(top_sketch_node(plus), nullptr);
  selltree(plus);
  EXPECT_EQ(top_sketch_node(nullptr), nullptr);
}

TEST(SketchNode, DescriptionsReplaceTheFormatOrLeaveIt) {
  SketchRegion r;
  EXPECT_TRUE(apply_sketch_description(r.node, "mag=1,1 center=0.5,0.5 size=20,10 box=Y", GRID));
  Format f;
  ASSERT_TRUE(sketch_node_format(r.node, &f, GRID));
  EXPECT_EQ(f.flags, 3);
  EXPECT_EQ(f.height, 40);

  const std::string before = r.node->text;
  EXPECT_FALSE(apply_sketch_description(r.node, "mag=1,1 center=0.5", GRID));
  EXPECT_EQ(before, r.node->text) << "a description that does not read keeps the old format";

  EXPECT_TRUE(resize_sketch_node(r.node, 90, 20, true, GRID));
  ASSERT_TRUE(sketch_node_format(r.node, &f, GRID));
  EXPECT_EQ(f.width, 90);
  EXPECT_EQ(f.height, 20);
  EXPECT_EQ(f.flags, FRAMED);
}

}  // namespace
