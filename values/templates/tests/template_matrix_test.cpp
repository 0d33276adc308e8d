#include "valuetemplates/template_matrix.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/template_test_support.h"
#include "values/embedded.h"
#include "values/identifier_tables.h"

namespace {

using template_test::items;
using template_test::show;

class MatrixLiteralList : public ::testing::Test, public ts::gc_scanned {
 protected:
  std::string literal(Anyval* v, bool column_order = false) {
    return show(matrix_literal_list(&alloc_, v, column_order, nullptr));
  }
  static Anyval* value(aMatrix* m) { return reinterpret_cast<Anyval*>(m); }

  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST_F(MatrixLiteralList, RowOrderAndColumnOrder) {
  aMatrix* m = make_.matrix(2, 3, {1, 4, 2, 5, 3, 6});  // [[1, 2, 3], [4, 5, 6]]
  EXPECT_EQ(literal(value(m)), "(-mkMatrix 2 3 1 2 3 4 5 6)");
  EXPECT_EQ(literal(value(m), true), "(-mkMatrix 2 3 1 4 2 5 3 6)");
  Anyval* list = matrix_literal_list(&alloc_, value(m), false, nullptr);
  EXPECT_EQ(items(list).at(0), reinterpret_cast<sAnyval*>(mkMatrix_sUnIdent));
}

TEST_F(MatrixLiteralList, PlanesStrideAndAbsentPlanes) {
  EXPECT_EQ(literal(value(make_.matrix(2, 1, {1, 2}, {0, -3}))), "(-mkMatrix 2 1 1 2-3i)");
  EXPECT_EQ(literal(value(make_.matrix(1, 2, {}, {5, 6}))), "(-mkMatrix 1 2 0+5i 0+6i)");

  // A stride of 3 over a 2 x 2 matrix: the third element of each column is not read.
  aMatrix* strided = make_.matrix(3, 2, {1, 2, 99, 3, 4, 99});
  strided->data.dims[0] = 2;
  EXPECT_EQ(literal(value(strided)), "(-mkMatrix 2 2 1 3 2 4)");
}

TEST_F(MatrixLiteralList, EmbeddedValuesAndNestedMatrices) {
  Anyval* s = make_.str("label");
  aMatrix* inner = make_.matrix(1, 2, {7, 8});
  aMatrix* outer = make_.matrix(1, 3, {make_embedded(s), make_embedded(value(inner)), 0});
  outer->data.rvp[2] = make_embedded(nullptr);  // the tagged null reads as 0
  Anyval* list = matrix_literal_list(&alloc_, value(outer), false, nullptr);
  EXPECT_EQ(show(list), "(-mkMatrix 1 3 \"label\" (-mkMatrix 1 2 7 8) 0)");
  EXPECT_EQ(items(list).at(3), s) << "an embedded value other than a matrix is used itself";

  // The same matrix twice is no cycle.
  aMatrix* twice = make_.matrix(2, 1, {make_embedded(value(inner)), make_embedded(value(inner))});
  EXPECT_EQ(literal(value(twice)), "(-mkMatrix 2 1 (-mkMatrix 1 2 7 8) (-mkMatrix 1 2 7 8))");
}

TEST_F(MatrixLiteralList, CyclesGiveAnErrorElement) {
  aMatrix* self = make_.matrix(1, 2, {0, 5});
  self->data.rvp[0] = make_embedded(value(self));
  EXPECT_EQ(literal(value(self)), "(-mkMatrix 1 2 (-mkMatrix 1 2 <cyclic matrix>) 5)");

  // a holds b, b holds a.
  aMatrix* a = make_.matrix(1, 1, {0});
  aMatrix* b = make_.matrix(1, 1, {make_embedded(value(a))});
  a->data.rvp[0] = make_embedded(value(b));
  EXPECT_EQ(literal(value(a)), "(-mkMatrix 1 1 (-mkMatrix 1 1 (-mkMatrix 1 1 <cyclic matrix>)))");

  // A matrix already being converted by the caller.
  aMatrix* plain = make_.matrix(1, 1, {3});
  Cons* visited = make_.chain({make_.num(1), value(plain)});
  EXPECT_EQ(show(matrix_literal_list(&alloc_, value(plain), false, visited)),
            "(-mkMatrix 1 1 <cyclic matrix>)");
}

TEST_F(MatrixLiteralList, MoreThanTenThousandElementsGiveAnErrorElement) {
  EXPECT_EQ(items(matrix_literal_list(&alloc_, value(make_.matrix(100, 100,
                                                                  std::vector<double>(10000, 1))),
                                      false, nullptr))
                .size(),
            10003u);
  EXPECT_EQ(literal(value(make_.matrix(1, 10001, std::vector<double>(10001, 1)))),
            "(-mkMatrix 1 10001 <matrix too big>)");
}

TEST_F(MatrixLiteralList, OtherValuesComeBackUnchanged) {
  Anyval* values[] = {nullptr, make_.num(2), make_.str("x"), make_.id("m")};
  for (Anyval* v : values) EXPECT_EQ(matrix_literal_list(&alloc_, v, false, nullptr), v);
}

TEST_F(MatrixLiteralList, NaNElementsBecomeTheDefaultNaN) {
  const double odd_nan = std::bit_cast<double>(uint64_t{0x7FF0000000000123});
  Anyval* list = matrix_literal_list(&alloc_, value(make_.matrix(1, 1, {odd_nan}, {odd_nan})),
                                     false, nullptr);
  const auto& z = as<sComplex>(items(list).at(3))->data;
  const uint64_t canonical = std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(std::bit_cast<uint64_t>(z.rp), canonical);
  EXPECT_EQ(std::bit_cast<uint64_t>(z.ip), canonical);
}

TEST_F(MatrixLiteralList, DeepNestingNeedsNoDeepStack) {
  const int depth = 200000;
  aMatrix* innermost = make_.matrix(1, 1, {42});
  aMatrix* m = innermost;
  for (int k = 1; k < depth; ++k) m = make_.matrix(1, 1, {make_embedded(value(m))});
  const sAnyval* list = matrix_literal_list(&alloc_, value(m), false, nullptr);
  int levels = 1;
  for (;;) {
    const ts::gc_vector<sAnyval*> heads = items(list);
    ASSERT_EQ(heads.size(), 4u);
    if (heads[3]->type != List) {
      EXPECT_EQ(show(heads[3]), "42");
      break;
    }
    list = heads[3];
    ++levels;
  }
  EXPECT_EQ(levels, depth);
}

}  // namespace
