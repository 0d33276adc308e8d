// Graphs and BIND pieces in the legacy text form: an operator read after a BIND goes after the
// whole piece or into its last operand as its binding tells; the axis operands of graphs of the
// oldest files are brought to the current form.
#include "legacy_eq_fixture.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

struct PieceCase {
  const char* body;
  const char* tree;
};

class LegacyBindPieces : public LegacyEqTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(LegacyBindPieces, OperatorsAfterABindGroupAsTyped) {
  EXPECT_EQ(read_text(std::string(GetParam().body) + kLegacyEndOfEquation), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LegacyBindPieces,
    ::testing::Values(PieceCase{"a&b&c", "(BIND (BIND a b) c)"}, PieceCase{"a&b@c", "(PLOT (BIND a b) c)"},
                      PieceCase{"y@a&x", "(PLOT y (BIND a x))"},
                      PieceCase{"a&(b&c)&y", "(BIND (BIND a (PARENS - (BIND b c))) y)"},
                      PieceCase{"a&b&y+1@x", "(PLOT (BIND (BIND a b) (PLUS y 1)) x)"},
                      PieceCase{"a&b&y,z@x*2", "(PLOT (BIND (BIND a b) (SEQUENCE y z)) (TIMES x 2))"},
                      PieceCase{"a&b&-y@x", "(PLOT (BIND (BIND a b) (UMINUS - y)) x)"},
                      PieceCase{"a&b&f(x)@c&d&x", "(PLOT (BIND (BIND a b) (PAIR f (PARENS - x))) (BIND (BIND c d) x))"},
                      PieceCase{"a&b&f(x)+1@x", "(PLOT (BIND (BIND a b) (PLUS (PAIR f (PARENS - x)) 1)) x)"}));

constexpr char kGraph[] = "(PLOT (BIND (BIND (BIND 5 1) (BIND 2 3)) (SEQUENCE y z)) (BIND (BIND (BIND _ _) (BIND _ _)) x))";

// A graph written and read back keeps its limits and markers (their parentheses go).
TEST_F(LegacyEqTest, GraphReadsBackWithItsLimitsAndMarkers) {
  type("y@x");
  const std::string typed = tree();
  EXPECT_EQ(round_trip(), typed) << written();
  set(kGraph);
  EXPECT_EQ(round_trip(), kGraph) << written();
  // A function's value over x, with the limits the graph chose itself (they go as empty ones).
  set("(PLOT (BIND (BIND (BIND 100 0) (BIND _ _)) (PAIR f (PARENS - x))) (BIND (BIND (BIND 10 -10) (BIND _ _)) x))");
  ::tree* plot = region->expression();
  for (::tree* side : {plot->left, plot->right}) {
    side->left->left->left->setAttr(nattr::AUTO_FILLED);
    side->left->left->right->setAttr(nattr::AUTO_FILLED);
  }
  EXPECT_EQ(round_trip(), "(PLOT (BIND (BIND (BIND _ _) (BIND _ _)) (PAIR f (PARENS - x))) (BIND (BIND (BIND _ _) (BIND _ _)) x))")
      << written();
}

// The oldest files kept only the limits; converted, the old values become the markers, and the
// limits keep copies or become empty for an axis that chooses its own.
TEST_F(LegacyEqTest, OldestGraphAxesGainMarkers) {
  set_legacy_body_version(302000000);
  const std::string body = std::string("{0}5&{0}1&{0:y}NAME@{0}10&{0}0&{0:x}NAME") + kLegacyEndOfEquation;
  ASSERT_EQ(read_text(body), "(PLOT (BIND (BIND 5 1) y) (BIND (BIND 10 0) x))");
  struct Row {
    bool x_automatic, y_automatic;
    const char* tree;
  };
  const Row rows[] = {
      {false, false, "(PLOT (BIND (BIND (BIND 5 1) (BIND 1 5)) y) (BIND (BIND (BIND 10 0) (BIND 0 10)) x))"},
      {true, false, "(PLOT (BIND (BIND (BIND 5 1) (BIND 1 5)) y) (BIND (BIND (BIND _ _) (BIND 0 10)) x))"},
      {false, true, "(PLOT (BIND (BIND (BIND _ _) (BIND 1 5)) y) (BIND (BIND (BIND 10 0) (BIND 0 10)) x))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tree);
    read_text(body);
    const OldPlotAxes done = convert_old_plot_axes(other->expression(), row.x_automatic, row.y_automatic);
    EXPECT_TRUE(done.x);
    EXPECT_TRUE(done.y);
    EXPECT_EQ(print_tree(other->expression()), row.tree);
  }
  // An axis operand that is not a BIND of limits is left alone.
  read_text(std::string("{0:y}NAME@{0}10&{0}0&{0:x}NAME") + kLegacyEndOfEquation);
  const OldPlotAxes done = convert_old_plot_axes(other->expression(), false, false);
  EXPECT_FALSE(done.y);
  EXPECT_TRUE(done.x);
  EXPECT_EQ(print_tree(other->expression()), "(PLOT y (BIND (BIND (BIND 10 0) (BIND 0 10)) x))");
  EXPECT_FALSE(convert_old_plot_axes(nullptr, true, true).x);
}

// A sketch of the old character set counts its height in half lines.
TEST_F(LegacyEqTest, OldCharacterSketchHeightIsDoubled) {
  const std::string body = std::string("{0:M}NAME{   20    30 1 1 0.5 0.5 2}{58}\x1B") + kLegacyEndOfEquation;
  for (unsigned version : {20000u, 304020000u}) {
    SCOPED_TRACE(version);
    set_legacy_body_version(version);
    LegacyEquationRead r;
    read_text(body, &r);
    EXPECT_EQ(r.old_characters, version == 20000u);
    ::tree* sketch = other->expression();
    ASSERT_NE(sketch, nullptr);
    ASSERT_EQ(sketch->kind(), nk::SKETCH);
    int height = 0;
    int width = 0;
    ASSERT_EQ(std::sscanf(sketch->text_or_empty(), "%d %d", &height, &width), 2) << sketch->text_or_empty();
    EXPECT_EQ(height, version == 20000u ? 40 : 20);
    EXPECT_EQ(width, 30);
  }
}

}  // namespace
