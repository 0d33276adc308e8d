#include <gtest/gtest.h>

#include <string>

#include "sheetmath/plot_sides.h"
#include "sheetmath/tree_factory.h"
#include "tree_text.h"

namespace {

// The parts as "upper lower marker1 marker2 list", each a leaf's name or "-".
std::string names_of(const PlotSideParts& p) {
  std::string out;
  for (const tree* n : {p.upper, p.lower, p.marker1, p.marker2, p.list}) {
    if (!out.empty()) out += ' ';
    out += n != nullptr && n->NTYPE() == nw::NAME ? n->text_or_empty() : "-";
  }
  return out;
}

struct SideCase {
  const char* side;
  const char* read;    // plot_side_read
  const char* nested;  // plot_side_parts
};

TEST(PlotSides, PartsOfEachShape) {
  const SideCase cases[] = {
      {"(BIND (BIND (BIND u l) (BIND m n)) f)", "u l m n f", "u l m n f"},
      // The expression list alone: the older shape.
      {"f", "- - - - f", "- - - - -"},
      // A BIND with only some of its inner BINDs.
      {"(BIND (BIND (BIND u l) m) f)", "u l - - f", "- - - - -"},
      {"(BIND (BIND u (BIND m n)) f)", "- - m n f", "- - - - -"},
      {"(BIND s f)", "- - - - f", "- - - - -"},
  };
  for (const SideCase& c : cases) {
    tree* side = tree_text::parse_tree(c.side);
    ASSERT_NE(side, nullptr) << c.side;
    EXPECT_EQ(names_of(plot_side_read(side)), c.read) << c.side;
    EXPECT_EQ(names_of(plot_side_parts(side)), c.nested) << c.side;
    EXPECT_EQ(plot_side_nested(side), std::string(c.nested) != "- - - - -") << c.side;
    selltree(side);
  }
}

TEST(PlotSides, SequenceListIsReadWhole) {
  tree* side = tree_text::parse_tree("(SEQUENCE f g)");
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(plot_side_read(side).list, side);
  selltree(side);
}

TEST(PlotSides, NoSideHasNoParts) {
  EXPECT_EQ(names_of(plot_side_read(nullptr)), "- - - - -");
  EXPECT_EQ(names_of(plot_side_parts(nullptr)), "- - - - -");
  EXPECT_FALSE(plot_side_nested(nullptr));
}

}  // namespace
