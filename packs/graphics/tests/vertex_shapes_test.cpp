// Lines, Points, Polyline and PolyPolyline: the replay order of their blocks, the packed
// float arrays, extents, argument forms and refusals.
#include <cfloat>
#include <cmath>
#include <vector>

#include "graphics/gl_builders.h"
#include "shape_fixture.h"
#include "testsupport/gc_stress.h"

namespace graphics_test {
namespace {

class VertexShapes : public ShapeTest {};

TEST_F(VertexShapes, LinesReplayAndExtent) {
  Anyval* list = var(&Lines_entry, {rows({{0, 1}, {0, 2}, {0, 3}})});
  EXPECT_EQ(replay(list), (Calls{"glEnableClientState(32884)", "glVertexPointer(3, 5126, 0, [3x1])", "glDrawArrays(1, 0, 2)",
                                 "glDisableClientState(32884)", "extent(0, 1, 0, 2, 0, 3)"}));
  const auto* head = reinterpret_cast<const sMatrix*>(reinterpret_cast<const sList*>(list)->_list->_hd);
  EXPECT_EQ(head->data.rvp[0], 1);  // the chain starts with the extent node
  const Block b = read_block(list);
  EXPECT_EQ(b.positions, (std::vector<double>{0, 0, 0, 1, 2, 3}));
}

TEST_F(VertexShapes, VariantsAndModes) {
  Anyval* colours = rows({{0, 1, 2}, {0, 1, 5}, {-1, 1, 0}, {0.5, 1, 9}, {0.25, 0, 9}, {1, 0, 9}});
  EXPECT_EQ(replay(var(&Points_entry, {colours})),
            (Calls{"glEnableClientState(32884)", "glVertexPointer(3, 5126, 0, [5x1])", "glEnableClientState(32886)",
                   "glColorPointer(3, 5126, 0, [5x1])", "glDrawArrays(0, 0, 3)", "glDisableClientState(32886)",
                   "glDisableClientState(32884)", "extent(0, 2, 0, 5, -1, 1)"}));
  const Block c = read_block(var(&Points_entry, {colours}));
  EXPECT_EQ(c.colours, (std::vector<double>{0.5, 0.25, 1, 1, 0, 0, 9, 9, 9, 0}));  // the odd half is 0

  Anyval* normals = rows({{0, 1}, {0, 1}, {0, 1}}, {{0, 0}, {0, 1}, {1, 0}});
  EXPECT_EQ(replay(var(&Polyline_entry, {normals})),
            (Calls{"glEnableClientState(32884)", "glVertexPointer(3, 5126, 0, [3x1])", "glEnableClientState(32885)",
                   "glNormalPointer(5126, 0, [3x1])", "glDrawArrays(3, 0, 2)", "glDisableClientState(32885)",
                   "glDisableClientState(32884)", "extent(0, 1, 0, 1, 0, 1)"}));
  EXPECT_EQ(read_block(var(&Polyline_entry, {normals})).normals, (std::vector<double>{0, 0, 1, 0, 1, 0}));

  Anyval* both = rows({{0}, {0}, {0}, {1}, {1}, {1}}, {{0}, {0}, {1}, {0}, {0}, {0}});
  const Calls all = replay(var(&Lines_entry, {both}));
  EXPECT_EQ((Calls(all.begin() + 2, all.end() - 1)),
            (Calls{"glEnableClientState(32885)", "glNormalPointer(5126, 0, [2x1])", "glEnableClientState(32886)",
                   "glColorPointer(3, 5126, 0, [2x1])", "glDrawArrays(1, 0, 1)", "glDisableClientState(32886)",
                   "glDisableClientState(32885)", "glDisableClientState(32884)"}));
}

TEST_F(VertexShapes, ArgumentForms) {
  Anyval* m = rows({{0, 1}, {0, 1}, {0, 1}});
  Anyval* first = var(&Lines_entry, {m});
  EXPECT_EQ(read_block(var(&Polyline_entry, {first, m})).extents.size(), 2u);
  EXPECT_EQ(read_block(var(&Lines_entry, {number(5), m})).extents.size(), 1u);  // the 5 is ignored
  // PolyPolyline of two equals Polyline of the second on Polyline of the first.
  Anyval* a = rows({{0, 1, 2}, {0, 1, 0}, {0, 0, 0}});
  Anyval* b = rows({{5, 6}, {5, 6}, {5, 7}});
  Anyval* chained = var(&Polyline_entry, {var(&Polyline_entry, {a}), b});
  Anyval* at_once = var(&PolyPolyline_entry, {nested({a, b})});
  EXPECT_EQ(replay(at_once), replay(chained));
  EXPECT_EQ(read_block(at_once).positions, read_block(chained).positions);
  // No polylines: an empty list, or the given list itself.
  Anyval* none = var(&PolyPolyline_entry, {nested({})});
  ASSERT_TRUE(is_kind(none, GraphicsList)) << error_of(none);
  EXPECT_EQ(reinterpret_cast<const sList*>(none)->_list, nullptr);
  EXPECT_EQ(var(&PolyPolyline_entry, {first, nested({})}), first);
}

// The replay counts packed floats when it bounds a draw, and refuses a stride over them.
TEST_F(VertexShapes, ReplayBoundsPackedFloatArrays) {
  Anyval* three = var(&Lines_entry, {rows({{0, 1, 2}, {0, 1, 2}, {0, 1, 2}})});  // 9 floats in 5 doubles
  Anyval* on = var(&glEnableClientState_entry, {three, number(32884)});
  EXPECT_EQ(replay(glDrawArrays_entry(&ctx_, on, number(1), number(0), number(3))).back(), "glDrawArrays(1, 0, 3)");
  EXPECT_EQ(replay(glDrawArrays_entry(&ctx_, on, number(1), number(1), number(3))),
            (Calls{"rejected: draw past the bound arrays"}));
  EXPECT_EQ(replay(glArrayElement_entry(&ctx_, on, number(3))), (Calls{"rejected: array element past the bound arrays"}));
  // A hand-made float pointer with a stride.
  const auto* pointer = reinterpret_cast<const sMatrix*>(reinterpret_cast<const sList*>(three)->_list->_tl->_tl->_tl->_hd);
  ASSERT_EQ(pointer->data.rvp[0], static_cast<double>(GlEntry::glVertexPointer));
  aMatrix* strided = aMatrix::mk(gc_, 5, 1, nullptr, nullptr);
  for (int k = 0; k < 5; ++k) strided->data.rvp[k] = pointer->data.rvp[k];
  strided->data.rvp[3] = 24;
  strided->_flags |= MATRIX_HAS_EMBEDDED;
  Cons* chain = Cons::mk(gc_, reinterpret_cast<Anyval*>(strided), nullptr);
  EXPECT_EQ(replay(reinterpret_cast<Anyval*>(aGraphicsList::mk(gc_, chain, 0))), (Calls{"rejected: vertex array format"}));
}

TEST_F(VertexShapes, Refusals) {
  Anyval* m = rows({{0, 1}, {0, 1}, {0, 1}});
  Anyval* four = rows({{0}, {0}, {0}, {0}});
  struct Case {
    const char* what;
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"too few", var(&Lines_entry, {}), {"too few arguments", 0, 0}},
      {"too many", var(&Points_entry, {number(0), m, m}), {"too many arguments", 0, 0}},
      {"4 rows alone", var(&Lines_entry, {four}), {"IDS_NOT_A_POLYLINE", 1, 0}},
      {"4 rows second", var(&Polyline_entry, {number(0), four}), {"IDS_NOT_A_POLYLINE", 2, 0}},
      {"a number", var(&Points_entry, {number(1)}), {"IDS_NOT_A_POLYLINE", 1, 0}},
      {"NaN", var(&Lines_entry, {rows({{0, NAN}, {0, 1}, {0, 1}})}), {"IDS_NOT_A_POLYLINE", 1, 0}},
      {"nested element", var(&Lines_entry, {nested({m, m, m})}), {"IDS_NOT_A_POLYLINE", 1, 0}},
      {"beyond single precision", var(&Lines_entry, {rows({{0, 1e39}, {0, 1}, {0, 1}})}), {"overflow", 0, 0}},
      {"infinite colour", var(&Lines_entry, {rows({{0}, {0}, {0}, {INFINITY}, {0}, {0}})}), {"overflow", 0, 0}},
      {"PolyPolyline of a matrix", var(&PolyPolyline_entry, {m}), {"IDS_NOT_A_POLYLINE", 1, 0}},
      {"PolyPolyline of numbers", var(&PolyPolyline_entry, {number(0), column({1, 2})}), {"IDS_NOT_A_POLYLINE", 2, 0}},
      {"PolyPolyline of a bad polyline", var(&PolyPolyline_entry, {nested({m, four})}), {"IDS_NOT_A_POLYLINE", 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.want);
  }
}

// Packed floats never carry the tag of a nested value, whatever finite values go in.
TEST_F(VertexShapes, PackedFloatsUnderCollectorStress) {
  ts::testing::ScopedGcStress stress(1);
  std::vector<double> row;
  for (int k = 0; k < 40; ++k) row.push_back(k % 2 == 0 ? -FLT_MAX : -1.0e-45);
  Anyval* list = var(&Polyline_entry, {rows({row, row, row}, {row, row, row})});
  ASSERT_TRUE(is_kind(list, GraphicsList)) << error_of(list);
  for (const sCons* c = reinterpret_cast<const sList*>(list)->_list; c != nullptr; c = c->_tl) {
    const auto* node = reinterpret_cast<const sMatrix*>(c->_hd);
    for (int k = 1; k < node->data.dims[0]; ++k) {
      const auto* array = reinterpret_cast<const sMatrix*>(embedded_value(node->data.rvp[k]));
      if (array == nullptr) continue;
      for (int j = 0; j < array->data.dims[0]; ++j) EXPECT_FALSE(is_embedded(array->data.rvp[j]));
    }
  }
  EXPECT_EQ(read_block(list).positions.at(0), -FLT_MAX);
  EXPECT_EQ(replay(list).at(4), "glDrawArrays(3, 0, 40)");
}

}  // namespace
}  // namespace graphics_test
