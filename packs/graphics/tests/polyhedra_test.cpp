// Uniform polyhedra: the table checked against published vertex, edge and face counts
// through the vertex configurations its Wythoff symbols give; PolyLookup and Polyhedron.
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/polyhedra_table.h"
#include "shape_fixture.h"

namespace graphics_test {
namespace {

// Published counts of the uniform polyhedra: vertices, edges, faces; convex ones marked.
struct Counts {
  int v, e, f;
  bool convex = false;
};
const std::map<std::string, Counts>& published() {
  static const std::map<std::string, Counts> counts = {
      {"pentagonal prism", {10, 15, 7, true}}, {"pentagonal antiprism", {10, 20, 12, true}},
      {"pentagrammic prism", {10, 15, 7}}, {"pentagrammic antiprism", {10, 20, 12}},
      {"pentagrammic crossed antiprism", {10, 20, 12}}, {"tetrahedron", {4, 6, 4, true}},
      {"truncated tetrahedron", {12, 18, 8, true}}, {"octahemioctahedron", {12, 24, 12}},
      {"tetrahemihexahedron", {6, 12, 7}}, {"octahedron", {6, 12, 8, true}}, {"cube", {8, 12, 6, true}},
      {"cuboctahedron", {12, 24, 14, true}}, {"truncated octahedron", {24, 36, 14, true}},
      {"truncated cube", {24, 36, 14, true}}, {"rhombicuboctahedron", {24, 48, 26, true}},
      {"truncated cuboctahedron", {48, 72, 26, true}}, {"snub cube", {24, 60, 38, true}},
      {"small cubicuboctahedron", {24, 48, 20}}, {"great cubicuboctahedron", {24, 48, 20}},
      {"cubohemioctahedron", {12, 24, 10}}, {"cubitruncated cuboctahedron", {48, 72, 20}},
      {"great rhombicuboctahedron", {24, 48, 26}}, {"small rhombihexahedron", {24, 48, 18}},
      {"stellated truncated hexahedron", {24, 36, 14}}, {"great truncated cuboctahedron", {48, 72, 26}},
      {"great rhombihexahedron", {24, 48, 18}}, {"icosahedron", {12, 30, 20, true}},
      {"dodecahedron", {20, 30, 12, true}}, {"icosidodecahedron", {30, 60, 32, true}},
      {"truncated icosahedron", {60, 90, 32, true}}, {"truncated dodecahedron", {60, 90, 32, true}},
      {"rhombicosidodecahedron", {60, 120, 62, true}}, {"truncated icosidodecahedron", {120, 180, 62, true}},
      {"snub dodecahedron", {60, 150, 92, true}}, {"small ditrigonal icosidodecahedron", {20, 60, 32}},
      {"small icosicosidodecahedron", {60, 120, 52}}, {"small snub icosicosidodecahedron", {60, 180, 112}},
      {"small dodecicosidodecahedron", {60, 120, 44}}, {"small stellated dodecahedron", {12, 30, 12}},
      {"great dodecahedron", {12, 30, 12}}, {"great dodecadodecahedron", {30, 60, 24}},
      {"truncated great dodecahedron", {60, 90, 24}}, {"rhombidodecadodecahedron", {60, 120, 54}},
      {"small rhombidodecahedron", {60, 120, 42}}, {"snub dodecadodecahedron", {60, 150, 84}},
      {"ditrigonal dodecadodecahedron", {20, 60, 24}}, {"great ditrigonal dodecicosidodecahedron", {60, 120, 44}},
      {"small ditrigonal dodecicosidodecahedron", {60, 120, 44}}, {"icosidodecadodecahedron", {60, 120, 44}},
      {"icositruncated dodecadodecahedron", {120, 180, 44}}, {"snub icosidodecadodecahedron", {60, 180, 104}},
      {"great ditrigonal icosidodecahedron", {20, 60, 32}}, {"great icosicosidodecahedron", {60, 120, 52}},
      {"small icosihemidodecahedron", {30, 60, 26}}, {"small dodecicosahedron", {60, 120, 32}},
      {"small dodecahemidodecahedron", {30, 60, 18}}, {"great stellated dodecahedron", {20, 30, 12}},
      {"great icosahedron", {12, 30, 20}}, {"great icosidodecahedron", {30, 60, 32}},
      {"great truncated icosahedron", {60, 90, 32}}, {"rhombicosahedron", {60, 120, 50}},
      {"great snub icosidodecahedron", {60, 150, 92}}, {"small stellated truncated dodecahedron", {60, 90, 24}},
      {"truncated dodecadodecahedron", {120, 180, 54}}, {"inverted snub dodecadodecahedron", {60, 150, 84}},
      {"great dodecicosidodecahedron", {60, 120, 44}}, {"small dodecahemicosahedron", {30, 60, 22}},
      {"great dodecicosahedron", {60, 120, 32}}, {"great snub dodecicosidodecahedron", {60, 180, 104}},
      {"great dodecahemicosahedron", {30, 60, 22}}, {"great stellated truncated dodecahedron", {60, 90, 32}},
      {"great rhombicosidodecahedron", {60, 120, 62}}, {"great truncated icosidodecahedron", {120, 180, 62}},
      {"great inverted snub icosidodecahedron", {60, 150, 92}}, {"great dodecahemidodecahedron", {30, 60, 18}},
      {"great icosihemidodecahedron", {30, 60, 26}}, {"small retrosnub icosicosidodecahedron", {60, 180, 112}},
      {"great rhombidodecahedron", {60, 120, 42}}, {"great retrosnub icosidodecahedron", {60, 150, 92}},
      {"great dirhombicosidodecahedron", {60, 240, 124}},
  };
  return counts;
}

// A term n/d of a Wythoff symbol.
struct Term {
  int n, d;
};
Term term(const std::string& t) {
  const size_t slash = t.find('/');
  return slash == std::string::npos ? Term{std::stoi(t), 1} : Term{std::stoi(t.substr(0, slash)), std::stoi(t.substr(slash + 1))};
}

// Faces meeting at a vertex, as (vertices of the face, faces of that kind at the vertex).
using Figure = std::vector<std::pair<int, int>>;

// The vertex figure of a Wythoff symbol: p|q r is (q.r)^p, p q|r is p.2r.q.2r, p q r| is
// 2p.2q.2r (a doubled 2p drops out and leaves 2q.2r twice), |p q r is 3.p.3.q.3.r, and
// |p q r s the four-term exception; digons vanish.
Figure vertex_figure(const std::string& symbol) {
  const size_t bar = symbol.find('|');
  std::vector<Term> before, after;
  std::istringstream b(symbol.substr(0, bar)), a(symbol.substr(bar + 1));
  for (std::string t; b >> t;) before.push_back(term(t));
  for (std::string t; a >> t;) after.push_back(term(t));
  Figure f;
  auto add = [&](int vertices, int count) {
    if (vertices > 2) f.emplace_back(vertices, count);
  };
  auto doubled = [](Term t) { return Term{2 * t.n, t.d}; };
  if (before.size() == 1) {  // p|q r
    const int k = before[0].n;
    add(after[0].n, k);
    add(after[1].n, k);
  } else if (before.size() == 2) {  // p q|r
    add(before[0].n, 1);
    add(before[1].n, 1);
    add(doubled(after[0]).n, 2);
  } else if (before.size() == 3) {  // p q r|
    int degenerate = 0;
    for (Term t : before) degenerate += t.d % 2 == 0;
    for (Term t : before)
      if (t.d % 2 != 0) add(doubled(t).n, degenerate > 0 ? 2 : 1);
  } else if (after.size() == 3) {  // |p q r
    int triangles = 3;
    for (Term t : after) {
      if (t.n == 3) ++triangles;
      else add(t.n, 1);
    }
    add(3, triangles);
  } else {  // |p q r s: squares four times, then p, q, r, s once each
    add(4, 4);
    for (Term t : after) add(t.n, 1);
  }
  return f;
}

TEST(PolyhedraTable, AgreesWithThePublishedCounts) {
  std::set<std::string> seen;
  for (int r = 0; r < graphics::kPolyhedra; ++r) {
    const graphics::Polyhedron& p = graphics::polyhedron_row(r);
    SCOPED_TRACE(std::to_string(r + 1) + " " + p.name + " " + p.wythoff);
    EXPECT_TRUE(seen.insert(p.name).second) << "listed twice";
    const auto it = published().find(p.name);
    ASSERT_NE(it, published().end()) << "not a uniform polyhedron";
    const Counts c = it->second;
    int valence = 0;
    double faces = 0;
    for (auto [vertices, count] : vertex_figure(p.wythoff)) {
      valence += count;
      faces += static_cast<double>(c.v) * count / vertices;
    }
    EXPECT_EQ(c.v * valence, 2 * c.e);
    EXPECT_EQ(faces, c.f);
    if (c.convex) {
      EXPECT_EQ(c.v - c.e + c.f, 2);
    }
  }
  EXPECT_EQ(seen.size(), published().size());
}

// A dual that is itself in the table swaps vertices and faces.
TEST(PolyhedraTable, DualsInTheTableAreReciprocal) {
  int pairs = 0;
  for (int r = 0; r < graphics::kPolyhedra; ++r) {
    const graphics::Polyhedron& p = graphics::polyhedron_row(r);
    const auto dual = published().find(p.dual);
    if (dual == published().end()) continue;
    SCOPED_TRACE(p.name);
    ++pairs;
    const Counts c = published().at(p.name);
    EXPECT_EQ(dual->second.v, c.f);
    EXPECT_EQ(dual->second.e, c.e);
    const int back = graphics::FindPolyhedron(p.dual);
    EXPECT_STREQ(graphics::polyhedron_row(back).dual, p.name);
  }
  EXPECT_EQ(pairs, 9);  // the tetrahedron and four pairs
}

class Polyhedra : public ShapeTest {
 protected:
  std::vector<std::string> lookup(Anyval* x) {
    Anyval* v = PolyLookup_entry(&ctx_, x);
    if (!is_kind(v, Mat)) return {error_of(v).key};
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    EXPECT_EQ(m->data.dims[0], 3);
    std::vector<std::string> out;
    for (int k = 0; k < 3; ++k)
      out.emplace_back(reinterpret_cast<const sString*>(embedded_value(m->data.rvp[k]))->data.val);
    return out;
  }
  Anyval* s(const char* text) { return ts::testing::str(gc_, text); }
  std::string node_text(Anyval* list) {
    if (!is_kind(list, GraphicsList)) return error_of(list).key;
    return reinterpret_cast<const sString*>(reinterpret_cast<const sList*>(list)->_list->_hd)->data.val;
  }
};

TEST_F(Polyhedra, LookUpByEveryDesignation) {
  const std::vector<std::string> cube{"cube", "octahedron", "3|2 4"};
  for (Anyval* x : {s("cube"), s("CuBe"), s("3|2 4"), s("#11"), s("#+11x"), number(11), number(11.00000000001)})
    EXPECT_EQ(lookup(x), cube);
  EXPECT_EQ(lookup(s("octahedron")), (std::vector<std::string>{"octahedron", "cube", "4|2 3"}));  // names first
  EXPECT_EQ(lookup(s("tetrahedron")), (std::vector<std::string>{"tetrahedron", "tetrahedron", "3|2 3"}));
  EXPECT_EQ(lookup(s("rhombic dodecahedron")).front(), "cuboctahedron");  // a dual name
  EXPECT_EQ(lookup(number(80)).front(), "great dirhombicosidodecahedron");
  struct Case {
    Anyval* x;
    ErrorInfo want;
  };
  const Case cases[] = {
      {number(0), {"can't find this polyhedron.", 1, 0}},   {number(81), {"can't find this polyhedron.", 1, 0}},
      {s("#0"), {"can't find this polyhedron.", 1, 0}},     {s("#"), {"can't find this polyhedron.", 1, 0}},
      {s("#-3"), {"can't find this polyhedron.", 1, 0}},    {s("#99999999999999999999"), {"can't find this polyhedron.", 1, 0}},
      {s("sphere"), {"can't find this polyhedron.", 1, 0}}, {number(2.5), {"must be integer", 1, 0}},
      {number(1, 1), {"must be real", 1, 0}},               {number(NAN), {"must be integer", 1, 0}},
      {number(1e300), {"can't find this polyhedron.", 1, 0}}, {column({1, 2}), {"must be integer or string", 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of(PolyLookup_entry(&ctx_, c.x)), c.want);
}

TEST_F(Polyhedra, NodesAndErrors) {
  EXPECT_EQ(node_text(var(&Polyhedron_entry, {s("icosahedron")})), "icosahedron");
  EXPECT_EQ(node_text(var(&Polyhedron_entry, {s("*cube"), number(1)})), "+*cube");
  EXPECT_EQ(node_text(var(&Polyhedron_entry, {s("#28"), number(0)})), "#28");
  Anyval* l = var(&Polyhedron_entry, {s("cube")});
  Anyval* two = var(&Polyhedron_entry, {l, s("3|2 5")});
  EXPECT_EQ(node_text(two), "3|2 5");
  EXPECT_EQ(replay(two), (Calls{"polyhedron(cube)", "polyhedron(3|2 5)"}));
  EXPECT_EQ(node_text(var(&Polyhedron_entry, {number(0), s("cube"), number(2)})), "+cube");
  struct Case {
    const char* what;
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"too few", var(&Polyhedron_entry, {}), {"too few arguments", 0, 0}},
      {"too many", var(&Polyhedron_entry, {l, s("cube"), number(1), number(1)}), {"too many arguments", 0, 0}},
      {"unknown", var(&Polyhedron_entry, {s("sphere")}), {"can't find this polyhedron.", 1, 0}},
      {"a number for the name", var(&Polyhedron_entry, {number(5)}), {"must be string", 2, 0}},
      {"colour flag a string", var(&Polyhedron_entry, {s("cube"), s("yes")}), {"non-scalar value", 3, 0}},
      {"graphics of three", var(&Polyhedron_entry, {number(1), s("cube"), number(1)}), {"not a graphics list.", 1, 0}},
      {"dual of nothing", var(&Polyhedron_entry, {s("**cube")}), {"can't find this polyhedron.", 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.want);
  }
}

}  // namespace
}  // namespace graphics_test
