// Graphics lists: the gl* builders' words and errors, chaining, and the replay's order and
// refusals.
#include <cmath>
#include <string>
#include <vector>

#include "graphics/gl_builders.h"
#include "graphics_fixture.h"
#include "graphics_lists.h"
#include "recording_backend.h"
#include "testsupport/gc_stress.h"

namespace graphics_test {
namespace {

using Calls = std::vector<std::string>;
using Variable = Anyval* (*)(XfnCallContext*, int32_t, Anyval**);

class GraphicsLists : public GraphicsTest {
 protected:
  Anyval* var(Variable f, ts::gc_vector<Anyval*> args) { return f(&ctx_, static_cast<int32_t>(args.size()), args.data()); }
  Anyval* row(const std::vector<double>& v) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 1, static_cast<int>(v.size()), v, {}));
  }
  Anyval* matrix(int rows, int cols, const std::vector<double>& by_rows) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, rows, cols, by_rows, {}));
  }
  Calls replay(const Anyval* list) {
    RecordingBackend backend;
    std::string reason;
    if (!replay_graphics_list(list, backend, &reason)) return {"rejected: " + reason};
    return backend.calls;
  }
  // The words of the newest node.
  std::vector<double> words(const Anyval* list) {
    EXPECT_TRUE(is_kind(list, GraphicsList)) << error_of(list);
    if (!is_kind(list, GraphicsList)) return {};
    const auto* node = reinterpret_cast<const sMatrix*>(reinterpret_cast<const sList*>(list)->_list->_hd);
    return std::vector<double>(node->data.rvp + 1, node->data.rvp + node->data.dims[0]);
  }
};

TEST_F(GraphicsLists, BeginVertexEndReplaysInOrder) {
  Anyval* l = var(&glBegin_entry, {number(4)});
  l = glVertex3_entry(&ctx_, l, number(1), number(2), number(3));
  l = glEnd_entry(&ctx_, l);
  EXPECT_EQ(list_length(reinterpret_cast<const sList*>(l)->_list), 3);
  EXPECT_EQ(replay(l), (Calls{"glBegin(4)", "glVertex3f(2, 3, 1)", "glEnd()"}));
  EXPECT_EQ(error_of(IsGraphicsList_entry(&ctx_, l)).key, "(not an error)");
  EXPECT_EQ(ts::testing::number_of(IsGraphicsList_entry(&ctx_, l)).rp, 1);
  EXPECT_EQ(ts::testing::number_of(IsGraphicsList_entry(&ctx_, number(0))).rp, 0);
}

TEST_F(GraphicsLists, FloatWordsAreSinglePrecisionBitPatterns) {
  EXPECT_EQ(words(var(&glColor3_entry, {number(1), number(0), number(0.5)})),
            (std::vector<double>{1065353216, 0, 1056964608, 1065353216}));
  EXPECT_EQ(words(var(&glColor3v_entry, {row({1, 0, 0})})), (std::vector<double>{1065353216, 0, 0, 1065353216}));
  EXPECT_EQ(words(var(&glColor4v_entry, {column({1, 0, 0, -1})})), (std::vector<double>{1065353216, 0, 0, 3212836864}));
  EXPECT_EQ(words(var(&glColor4v_entry, {row({1, 0, 0, 1})})), (std::vector<double>{1065353216, 0, 0, 1065353216}));
  const std::vector<double> v231{1073741824, 1077936128, 1065353216};  // 2, 3, 1
  Anyval* empty = var(&glPushMatrix_entry, {});
  EXPECT_EQ(words(glVertex3v_entry(&ctx_, empty, column({1, 2, 3}))), v231);
  EXPECT_EQ(words(glVertex3v_entry(&ctx_, empty, row({1, 2, 3}))), v231);
  EXPECT_EQ(words(var(&glNormal3_entry, {number(1), number(2), number(3)})), v231);
  EXPECT_EQ(words(var(&glTranslate_entry, {number(1), number(2), number(3)})), v231);
  EXPECT_EQ(words(var(&glScale_entry, {number(1), number(2), number(3)})), v231);
  EXPECT_EQ(words(var(&glRotate_entry, {number(1), number(1), number(2), number(3)})),
            (std::vector<double>{1065353216, 1073741824, 1077936128, 1065353216}));
  EXPECT_EQ(words(var(&glEdgeFlag_entry, {number(0.4)})), (std::vector<double>{0}));
  EXPECT_EQ(words(var(&glEdgeFlag_entry, {number(-0.6)})), (std::vector<double>{1}));
  EXPECT_EQ(words(var(&glEnableClientState_entry, {number(32884.4)})), (std::vector<double>{32884}));
  EXPECT_EQ(words(var(&glNewList_entry, {number(7.9), number(4864)})), (std::vector<double>{7.9, 4864}));
  EXPECT_EQ(words(glDrawArrays_entry(&ctx_, empty, number(4), number(0), number(3))), (std::vector<double>{4, 0, 3}));
  EXPECT_EQ(words(glCallList_entry(&ctx_, empty, number(2.99999999999))), (std::vector<double>{2.99999999999}));
  EXPECT_EQ(words(glArrayElement_entry(&ctx_, empty, number(2.99999999999))), (std::vector<double>{3}));
}

TEST_F(GraphicsLists, BuilderErrors) {
  Anyval* l = var(&glPushMatrix_entry, {});
  struct Case {
    const char* what;
    Anyval* result;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"graphics 1", var(&glBegin_entry, {number(1), number(4)}), {"not a graphics list.", 1, 0}},
      {"graphics string", var(&glBegin_entry, {ts::testing::str(gc_, "s"), number(4)}), {"not a graphics list.", 1, 0}},
      {"graphics matrix", var(&glBegin_entry, {column({0}), number(4)}), {"not a graphics list.", 1, 0}},
      {"too few", var(&glNewList_entry, {number(1)}), {"too few arguments", 0, 0}},
      {"too many", var(&glBegin_entry, {l, number(1), number(2)}), {"too many arguments", 0, 0}},
      {"1e10 passes, more overflows", var(&glNormal3_entry, {number(1e10), number(0), number(1.0000001e10)}),
       {"overflow", 4, 0}},
      {"complex", var(&glColor3_entry, {l, number(2, 3), number(0), number(0)}), {"must be real", 2, 0}},
      {"colour of three for four", var(&glColor4v_entry, {column({1, 2, 3})}), {"must be a 4 element vector", 2, 0}},
      {"vertex of two", glVertex3v_entry(&ctx_, l, column({1, 2})), {"illegal vertex format.", 2, 0}},
      {"normal vector", var(&glNormal3v_entry, {number(1)}), {"illegal normal format.", 2, 0}},
      {"client state", var(&glEnableClientState_entry, {number(32887)}), {"unrecognized client state.", 2, 0}},
      {"disable client state", glDisableClientState_entry(&ctx_, l, number(1)), {"unrecognized client state.", 2, 0}},
      {"draw mode", glDrawArrays_entry(&ctx_, l, number(10), number(0), number(3)),
       {"unrecognized OpenGL rendering mode.", 2, 0}},
      {"draw first", glDrawArrays_entry(&ctx_, l, number(4), number(0.5), number(3)), {"must be an integer.", 3, 0}},
      {"call list", glCallList_entry(&ctx_, l, number(2.95)), {"display list names must be intergers.", 2, 0}},
      {"array element", glArrayElement_entry(&ctx_, l, number(2.5)), {"must be integer", 2, 0}},
      {"indices too few", glDrawElements_entry(&ctx_, l, number(4), number(4), column({0, 1, 2})),
       {"count is larger than index pointer size.", 3, 0}},
      {"indices of two columns", glDrawElements_entry(&ctx_, l, number(4), number(4), matrix(4, 2, {0, 1, 2, 3, 4, 5, 6, 7})),
       {"must be a vector of integers.", 4, 0}},
      {"negative index", glDrawElements_entry(&ctx_, l, number(4), number(4), column({0, 1, -1, 2})),
       {"must be a vector of integers.", 4, 0}},
      {"index above 2^31 - 1", glDrawElements_entry(&ctx_, l, number(0), number(2), column({0, 4294967295.0})),
       {"must be a vector of integers.", 4, 0}},
      {"vertex pointer", var(&glVertexPointer_entry, {matrix(2, 2, {1, 2, 3, 4})}),
       {"vertex pointers must be 3xn matrices", 2, 0}},
      {"colour pointer", var(&glColorPointer_entry, {column({1, 2, 3})}),
       {"color pointers must be 3xn or 4xn matrices", 2, 0}},
      {"edge flags", var(&glEdgeFlagPointer_entry, {row({1, 0})}), {"must be a vector", 2, 0}},
      {"not implemented", var(&tsRotate3v_entry, {l, number(1), column({1, 2, 3})}), {"not implemented.", 0, 0}},
      {"tsRotate3v too few", var(&tsRotate3v_entry, {number(1)}), {"too few arguments", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.want);
  }
}

TEST_F(GraphicsLists, ListsShareTheirCommonNodes) {
  Anyval* common = var(&glBegin_entry, {number(0), number(1)});
  Anyval* a = glEnd_entry(&ctx_, common);
  Anyval* b = glVertex3_entry(&ctx_, common, number(0), number(0), number(0));
  EXPECT_EQ(reinterpret_cast<const sList*>(a)->_list->_tl, reinterpret_cast<const sList*>(common)->_list);
  EXPECT_EQ(reinterpret_cast<const sList*>(b)->_list->_tl, reinterpret_cast<const sList*>(common)->_list);
  EXPECT_EQ(replay(common), (Calls{"glBegin(1)"}));
  EXPECT_EQ(replay(a), (Calls{"glBegin(1)", "glEnd()"}));
}

TEST_F(GraphicsLists, ArraysDrawWithinTheirBounds) {
  Anyval* vertices = matrix(3, 4, {0, 1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 0});
  Anyval* l = var(&glVertexPointer_entry, {vertices});
  l = var(&glEnableClientState_entry, {l, number(32884)});
  Anyval* good = glDrawArrays_entry(&ctx_, l, number(4), number(1), number(3));
  EXPECT_EQ(replay(good), (Calls{"glVertexPointer(3, 5130, 0, [3x4])", "glEnableClientState(32884)", "glDrawArrays(4, 1, 3)"}));
  EXPECT_EQ(replay(glDrawArrays_entry(&ctx_, l, number(4), number(2), number(3))),
            (Calls{"rejected: draw past the bound arrays"}));
  EXPECT_EQ(replay(glArrayElement_entry(&ctx_, l, number(4))), (Calls{"rejected: array element past the bound arrays"}));
  EXPECT_EQ(replay(glDrawElements_entry(&ctx_, l, number(4), number(3), column({0, 3, 1}))).back(),
            "glDrawElements(4, 3, 5125, [2x1])");
  EXPECT_EQ(replay(glDrawElements_entry(&ctx_, l, number(4), number(3), column({0, 4, 1}))),
            (Calls{"rejected: index past the bound arrays"}));
  EXPECT_EQ(words(glDrawElements_entry(&ctx_, l, number(4), number(0), column({1}))).at(1), 0);
  // Disabled arrays are not read.
  Anyval* off = glDisableClientState_entry(&ctx_, l, number(32884));
  EXPECT_EQ(replay(glDrawArrays_entry(&ctx_, off, number(4), number(2), number(30))).back(), "glDrawArrays(4, 2, 30)");
}

TEST_F(GraphicsLists, ReplayRejectsMalformedLists) {
  auto list_of = [&](ts::gc_vector<Anyval*> nodes) {
    Cons* c = nullptr;
    for (Anyval* n : nodes) c = Cons::mk(gc_, n, c);
    return reinterpret_cast<Anyval*>(aGraphicsList::mk(gc_, c, 0));
  };
  struct Case {
    const char* what;
    Anyval* list;
    std::string reason;
  };
  const Case cases[] = {
      {"entry 0", list_of({column({0})}), "invalid entry 0"},
      {"number node", list_of({number(3)}), "a node that is neither a matrix nor a string"},
      {"unknown entry", list_of({column({99})}), "unknown entry"},
      {"word count", list_of({column({2, 4, 5})}), "wrong number of words"},
      {"pointer word as number", list_of({column({21, 0, 5})}), "pointer word without an array"},
      {"extent size", list_of({column({1, 0, 1})}), "extent node of the wrong size"},
      {"not a list", number(0), "not a graphics list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(replay(c.list), Calls{"rejected: " + c.reason});
  }
  EXPECT_EQ(replay(list_of({column({1, 0, 1, 2, 3, 4, 5}), ts::testing::str(gc_, "+cube"), column({3})})),
            (Calls{"extent(0, 1, 2, 3, 4, 5)", "polyhedron(+cube)", "glEnd()"}));
}

TEST_F(GraphicsLists, PackedIndicesUnderCollectorStress) {
  ts::testing::ScopedGcStress stress(1);
  std::vector<double> indices;
  for (int k = 0; k < 64; ++k) indices.push_back(2147483647.0 - k);
  Anyval* l = glDrawElements_entry(&ctx_, var(&glPushMatrix_entry, {}), number(0), number(64), column(indices));
  ASSERT_TRUE(is_kind(l, GraphicsList)) << error_of(l);
  const auto* node = reinterpret_cast<const sMatrix*>(reinterpret_cast<const sList*>(l)->_list->_hd);
  const auto* packed = reinterpret_cast<const sMatrix*>(embedded_value(node->data.rvp[4]));
  ASSERT_NE(packed, nullptr);
  for (int k = 0; k < 32; ++k) EXPECT_FALSE(is_embedded(packed->data.rvp[k])) << k;
  const auto* words32 = reinterpret_cast<const uint32_t*>(packed->data.rvp);
  EXPECT_EQ(words32[0], 2147483647u);
  EXPECT_EQ(words32[63], 2147483647u - 63);
}

}  // namespace
}  // namespace graphics_test
