// Uniform polyhedra against their published vertex, edge and face counts, with the geometry a
// uniform polyhedron must have: vertices on the unit sphere and edges of one length.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "polyhedra/point_math.h"
#include "polyhedra/uniform_polyhedron.h"

namespace polyhedra {
namespace {

struct Published {
  int row;
  const char* symbol;
  int v, e, f;
  bool convex;
};
// Every row of the catalogue with its published counts.
const Published kRows[] = {
{1, "2 5|2", 10, 15, 7, true},
{2, "|2 2 5", 10, 20, 12, true},
{3, "2 5/2|2", 10, 15, 7, false},
{4, "|2 2 5/2", 10, 20, 12, false},
{5, "|2 2 5/3", 10, 20, 12, false},
{6, "3|2 3", 4, 6, 4, true},
{7, "2 3|3", 12, 18, 8, true},
{8, "3/2 3|3", 12, 24, 12, false},
{9, "3/2 3|2", 6, 12, 7, false},
{10, "4|2 3", 6, 12, 8, true},
{11, "3|2 4", 8, 12, 6, true},
{12, "2|3 4", 12, 24, 14, true},
{13, "2 4|3", 24, 36, 14, true},
{14, "2 3|4", 24, 36, 14, true},
{15, "3 4|2", 24, 48, 26, true},
{16, "2 3 4|", 48, 72, 26, true},
{17, "|2 3 4", 24, 60, 38, true},
{18, "3/2 4|4", 24, 48, 20, false},
{19, "3 4|4/3", 24, 48, 20, false},
{20, "4/3 4|3", 12, 24, 10, false},
{21, "4/3 3 4|", 48, 72, 20, false},
{22, "3/2 4|2", 24, 48, 26, false},
{23, "3/2 2 4|", 24, 48, 18, false},
{24, "2 3|4/3", 24, 36, 14, false},
{25, "4/3 2 3|", 48, 72, 26, false},
{26, "4/3 3/2 2|", 24, 48, 18, false},
{27, "5|2 3", 12, 30, 20, true},
{28, "3|2 5", 20, 30, 12, true},
{29, "2|3 5", 30, 60, 32, true},
{30, "2 5|3", 60, 90, 32, true},
{31, "2 3|5", 60, 90, 32, true},
{32, "3 5|2", 60, 120, 62, true},
{33, "2 3 5|", 120, 180, 62, true},
{34, "|2 3 5", 60, 150, 92, true},
{35, "3|5/2 3", 20, 60, 32, false},
{36, "5/2 3|3", 60, 120, 52, false},
{37, "|5/2 3 3", 60, 180, 112, false},
{38, "3/2 5|5", 60, 120, 44, false},
{39, "5|2 5/2", 12, 30, 12, false},
{40, "5/2|2 5", 12, 30, 12, false},
{41, "2|5/2 5", 30, 60, 24, false},
{42, "2 5/2|5", 60, 90, 24, false},
{43, "5/2 5|2", 60, 120, 54, false},
{44, "2 5/2 5|", 60, 120, 42, false},
{45, "|2 5/2 5", 60, 150, 84, false},
{46, "3|5/3 5", 20, 60, 24, false},
{47, "3 5|5/3", 60, 120, 44, false},
{48, "5/3 3|5", 60, 120, 44, false},
{49, "5/3 5|3", 60, 120, 44, false},
{50, "5/3 3 5|", 120, 180, 44, false},
{51, "|5/3 3 5", 60, 180, 104, false},
{52, "3/2|3 5", 20, 60, 32, false},
{53, "3/2 5|3", 60, 120, 52, false},
{54, "3/2 3|5", 30, 60, 26, false},
{55, "3/2 3 5|", 60, 120, 32, false},
{56, "5/4 5|5", 30, 60, 18, false},
{57, "3|2 5/2", 20, 30, 12, false},
{58, "5/2|2 3", 12, 30, 20, false},
{59, "2|5/2 3", 30, 60, 32, false},
{60, "2 5/2|3", 60, 90, 32, false},
{61, "2 5/2 3|", 60, 120, 50, false},
{62, "|2 5/2 3", 60, 150, 92, false},
{63, "2 5|5/3", 60, 90, 24, false},
{64, "5/3 2 5|", 120, 180, 54, false},
{65, "|5/3 2 5", 60, 150, 84, false},
{66, "5/2 3|5/3", 60, 120, 44, false},
{67, "5/3 5/2|3", 30, 60, 22, false},
{68, "5/3 5/2 3|", 60, 120, 32, false},
{69, "|5/3 5/2 3", 60, 180, 104, false},
{70, "5/4 5|3", 30, 60, 22, false},
{71, "2 3|5/3", 60, 90, 32, false},
{72, "5/3 3|2", 60, 120, 62, false},
{73, "5/3 2 3|", 120, 180, 62, false},
{74, "|5/3 2 3", 60, 150, 92, false},
{75, "5/3 5/2|5/3", 30, 60, 18, false},
{76, "3/2 3|5/3", 30, 60, 26, false},
{77, "|3/2 3/2 5/2", 60, 180, 112, false},
{78, "3/2 5/3 2|", 60, 120, 42, false},
{79, "|3/2 5/3 2", 60, 150, 92, false},
{80, "|3/2 5/3 3 5/2", 60, 240, 124, false},
};

std::unique_ptr<UniformPolyhedron> solved(const std::string& symbol, PolyhedronError& err, bool edges = false) {
  SolveOptions options;
  options.edge_lists = edges;
  return solve_uniform_polyhedron(symbol, options, err);
}

class CatalogueRow : public ::testing::TestWithParam<Published> {};

TEST_P(CatalogueRow, MatchesPublishedCountsAndIsUniform) {
  const Published& row = GetParam();
  for (const std::string& symbol : {std::string(row.symbol), "#" + std::to_string(row.row)}) {
    SCOPED_TRACE(symbol);
    PolyhedronError err;
    const auto u = solved(symbol, err, true);
    ASSERT_NE(u, nullptr) << err.message << " at line " << err.line;
    EXPECT_EQ(u->vertex_count, row.v);
    EXPECT_EQ(u->edge_count, row.e);
    EXPECT_EQ(u->face_count, row.f);
    if (row.convex) {
      EXPECT_EQ(u->vertex_count - u->edge_count + u->face_count, 2);
      EXPECT_EQ(u->density, 1);
    }
    ASSERT_EQ(static_cast<int>(u->vertices.size()), row.v);
    for (const Point& p : u->vertices) EXPECT_NEAR(length(p), 1.0, 1e-9);
    // Every edge of the adjacency is one length; each is listed once.
    ASSERT_EQ(static_cast<int>(u->edges.size()), row.e);
    const double edge = length(difference(u->vertices[static_cast<size_t>(u->edges[0][0])],
                                          u->vertices[static_cast<size_t>(u->edges[0][1])]));
    EXPECT_GT(edge, 1e-3);
    std::set<std::pair<int, int>> distinct;
    for (const auto& e : u->edges) {
      distinct.insert({e[0], e[1]});
      const double l = length(difference(u->vertices[static_cast<size_t>(e[0])], u->vertices[static_cast<size_t>(e[1])]));
      EXPECT_NEAR(l, edge, 1e-9);
    }
    EXPECT_EQ(static_cast<int>(distinct.size()), row.e);
    // Every position around every vertex belongs to a face.
    std::set<int> faces;
    for (const auto& around : u->incidence)
      for (int f : around) {
        EXPECT_GE(f, 0);
        faces.insert(f);
      }
    EXPECT_EQ(static_cast<int>(faces.size()), row.f);
    // The corners traced into a face lie in one plane: the pole is scaled so that pole . v is
    // the inradius at the first corner, so every corner must give it (0 for a central face).
    std::vector<double> plane(static_cast<size_t>(row.f), -1);
    for (size_t j = 0; j < u->incidence.size(); ++j)
      for (size_t i = 0; i < u->vertices.size(); ++i) {
        const size_t f = static_cast<size_t>(u->incidence[j][i]);
        const double d = dot(u->vertices[i], u->face_poles[f]);
        if (plane[f] < 0) plane[f] = std::fabs(d) < 1e-9 ? 0 : d;
        EXPECT_NEAR(d, plane[f], 1e-9) << "face " << f;
        if (plane[f] != 0) EXPECT_NEAR(d, u->min_inradius, 1e-9);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(AllRows, CatalogueRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Published>& info) { return "row" + std::to_string(info.param.row); });

TEST(UniformPolyhedron, CubeFromItsBareSymbol) {
  PolyhedronError err;
  const auto u = solved("3|2 4", err);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->index, -1);
  EXPECT_EQ(u->face_type_count, 1);
  EXPECT_EQ(u->valency, 3);
  EXPECT_EQ(u->density, 1);
  EXPECT_EQ(u->symmetry_type, 4);
  EXPECT_EQ(u->group_order, 48);
  EXPECT_EQ(u->configuration_text, "(4.4.4)");
  EXPECT_EQ(u->symbol_text, "3|2 4");
  EXPECT_EQ(u->name, "octahedral convex isogonal polyhedron");
  EXPECT_EQ(u->dual_name, "octahedral convex isohedral polyhedron");
  EXPECT_NEAR(u->vertices[0][0], 0, 1e-12);
  EXPECT_NEAR(u->vertices[0][2], 1, 1e-12);
  // Six squares at the inradius 1/sqrt(3); their poles are the octahedron's unit vertices.
  EXPECT_NEAR(u->min_inradius, 1 / std::sqrt(3.0), 1e-12);
  for (const Point& pole : u->face_poles) EXPECT_NEAR(length(pole), 1, 1e-12);
}

TEST(UniformPolyhedron, VertexConfigurationsAndNames) {
  struct Case {
    const char* symbol;
    const char* configuration;
    const char* name;
    const char* dual;
  };
  const Case cases[] = {
      {"#17", "(3.3.3.3.4)", "snub cube", "pentagonal icositetrahedron"},
      {"*30", "(6.6.5)", "truncated icosahedron", "pentakisdodecahedron"},
      {"#80", "(4.5/3.4.3.4.5/2.4.3/2)", "great dirhombicosidodecahedron", "great dirhombicosidodecacron"},
      {"2 7|2", "(4.4.7)", "7-gonal prism", "7-gonal dipyramid"},
      {"|2 2 7/4", "(3.3.3.7/4)", "7/3-gonal crossed antiprism", "7/3-gonal concave deltohedron"},
      {"#40", "(5.5.5.5.5)/2", "great dodecahedron", "small stellated dodecahedron"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    PolyhedronError err;
    const auto u = solved(c.symbol, err);
    ASSERT_NE(u, nullptr) << err.message;
    EXPECT_EQ(u->configuration_text, c.configuration);
    EXPECT_EQ(u->name, c.name);
    EXPECT_EQ(u->dual_name, c.dual);
  }
}

TEST(UniformPolyhedron, DihedralGroupOrder) {
  PolyhedronError err;
  const auto u = solved("2 7|2", err);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->symmetry_type, 2);
  EXPECT_EQ(u->group_order, 28);
  EXPECT_EQ(u->vertex_count, 14);
}

TEST(UniformPolyhedron, SymbolErrors) {
  const std::pair<const char*, int> cases[] = {
      {"", kEmptySymbol},         {"   ", kEmptySymbol},          {"#", kNoRowDigit},
      {"#x", kNotADigit},         {"#0", kZeroRow},               {"*81", kRowAbove80},
      {"#10a", kExtraText},       {"3 3", kNoBar},                {"3|3", kTooFewSlots},
      {"3||2 3", kSecondBar},     {"1|2 3", kNumberNotAbove1},    {"3/0|2 3", kZeroDenominator},
      {"3|2 x", kNotADigit},      {"3/|2 3", kNotADigit},         {"3|2 3/", kNoRowDigit},
      {"2|3 4 5", kExtraText},    {"7|2 3", kNumeratorAbove5},    {"2 3|9999999999", kNotADigit},
      {"2 2|1001", kTooManyVertices}, {"|2 2 5001/5000", kTooManyVertices},
  };
  for (const auto& [symbol, message] : cases) {
    SCOPED_TRACE(symbol);
    PolyhedronError err;
    EXPECT_EQ(solved(symbol, err), nullptr);
    EXPECT_EQ(err.message, message);
  }
}

TEST(UniformPolyhedron, ErrorTextNamesTheFailureAndItsPlace) {
  PolyhedronError err;
  EXPECT_EQ(solved("3|3", err), nullptr);
  const std::string text = polyhedron_error_text(err);
  EXPECT_EQ(text.rfind("Error: A Wythoff symbol needs three numbers and a bar. [wythoff_symbol.cpp:", 0), 0u) << text;
  err = {kTooManyFaces, 7, "f.cpp"};
  EXPECT_EQ(polyhedron_error_text(err), "Error: The polyhedron has more faces than counted. [f.cpp:7]");
}

TEST(UniformPolyhedron, RowNumbersAndNamesReachTheSameSymbol) {
  for (const char* symbol : {"#10", "*10", " # 10 "}) {
    PolyhedronError err;
    const auto u = solved(symbol, err);
    ASSERT_NE(u, nullptr) << symbol;
    EXPECT_EQ(u->index, 9);
    EXPECT_EQ(u->symbol_text, "4|2 3");
    EXPECT_EQ(u->name, "octahedron");
  }
  std::string symbol;
  EXPECT_EQ(lookup_polyhedron_name("OctaHedron", false, symbol), 1);
  EXPECT_EQ(symbol, "#10");
  // "cube" is row 10's dual name before it is row 11's name.
  EXPECT_EQ(lookup_polyhedron_name("cube", false, symbol), -1);
  EXPECT_EQ(symbol, "#10");
  EXPECT_EQ(lookup_polyhedron_name("cube", true, symbol), 1);
  EXPECT_EQ(lookup_polyhedron_name("snub cube", true, symbol), -1);
  EXPECT_EQ(symbol, "#17");
  EXPECT_EQ(lookup_polyhedron_name(" cube", false, symbol), 0);
  EXPECT_EQ(lookup_polyhedron_name(nullptr, false, symbol), 0);
}

TEST(UniformPolyhedron, SymbolTextStopsAfterNumeratorsFourAndFive) {
  UniformPolyhedron u;
  PolyhedronError err;
  ASSERT_TRUE(parse_wythoff_symbol("4 5|3", u, err));
  analyse_wythoff_symbol(u, err);
  EXPECT_EQ(u.symbol_text, "4 5");
}

TEST(UniformPolyhedron, NamesOnlyStopsBeforeTheGeometry) {
  PolyhedronError err;
  SolveOptions options;
  options.names_only = true;
  const auto u = solve_uniform_polyhedron("#34", options, err);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->name, "snub dodecahedron");
  EXPECT_TRUE(u->vertices.empty());
}

TEST(Fractions, ApproximationAndText) {
  const std::tuple<double, long, long, const char*> cases[] = {
      {2.5, 5, 2, "5/2"}, {5.0 / 3.0, 5, 3, "5/3"}, {4, 4, 1, "4"}, {1.5, 3, 2, "3/2"}, {7.0 / 4.0, 7, 4, "7/4"},
      {1e12, 1, 0, "infinity"},
  };
  for (const auto& [x, n, d, text] : cases) {
    const Fraction f = rational_approximation(x);
    EXPECT_EQ(f.numerator, n) << x;
    EXPECT_EQ(f.denominator, d) << x;
    EXPECT_EQ(fraction_text(x), text);
  }
  EXPECT_EQ(positive_mod(-1, 4), 3);
  EXPECT_EQ(positive_mod(5, 4), 1);
  EXPECT_EQ(positive_mod(1, -4), -3);
}

}  // namespace
}  // namespace polyhedra
