// Array constructors, the plane layout, embedded elements and the array selector.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "testsupport/test_allocator.h"
#include "testsupport/value_cast.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/views.h"

namespace {

class MatrixTest : public ::testing::Test {
 protected:
  ts::testing::TestAllocator gc;

  // A rows x cols array with stride `stride`, element (i, j) = 10 i + j (+ i in the
  // imaginary plane when `complex`).
  aMatrix* numbered(int rows, int cols, int stride, bool complex) {
    double* re = aMatrix::mkDbl(&gc, stride * cols);
    double* im = complex ? aMatrix::mkDbl(&gc, stride * cols) : nullptr;
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < cols; ++j) {
        re[i + j * stride] = 10 * i + j;
        if (im) im[i + j * stride] = i + 0.5;
      }
    }
    return aMatrix::mk(&gc, rows, cols, stride, re, im, 0);
  }
};

using ts::testing::value;

TEST_F(MatrixTest, PlainShapeMakesRealPlaneAndStride) {
  aMatrix* m = aMatrix::mk(&gc, 3, 2, nullptr, nullptr);
  EXPECT_EQ(m->type, Mat);
  EXPECT_EQ(m->rows(), 3);
  EXPECT_EQ(m->cols(), 2);
  EXPECT_EQ(m->data.allocSize, 48u);
  EXPECT_EQ(m->_anr, 3);
  ASSERT_NE(m->data.rvp, nullptr);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(m->_copy_on_write_info, 0);
  EXPECT_EQ(m->_flags, 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(m->data.rvp[k], 0.0);

  double im[6] = {};
  double re[8] = {};
  aMatrix* given = aMatrix::mk(&gc, 3, 2, re, im, 64);
  EXPECT_EQ(given->data.rvp, re);
  EXPECT_EQ(given->data.ivp, im);
  EXPECT_EQ(given->data.allocSize, 64u);
  EXPECT_EQ(given->_anr, 4);  // 64 / (2 x 8)
}

TEST_F(MatrixTest, StrideShapeKeepsTheStride) {
  aMatrix* m = aMatrix::mk(&gc, 3, 2, 5, nullptr, nullptr, 0);
  EXPECT_EQ(m->_anr, 5);
  EXPECT_EQ(m->data.allocSize, 80u);
  // Element (2, 1) of a 3 x 2 array with stride 5 lives at plane index 7.
  m->data.rvp[7] = 42;
  Anyval* e = m->select(&gc, 2, 1, false, false);
  ASSERT_EQ(e->type, Num);
  EXPECT_EQ(as<aComplex>(e)->data.rp, 42);
}

TEST_F(MatrixTest, SizeOverflowAndNegativeShapesAreRefused) {
  auto refused = [&](auto make) {
    try {
      make();
    } catch (const char* key) {
      return std::string(key);
    }
    return std::string("accepted");
  };
  EXPECT_EQ(refused([&] { aMatrix::mk(&gc, 100000, 100000, nullptr, nullptr); }),
            "size too large");
  EXPECT_EQ(refused([&] { aMatrix::mk(&gc, -1, 2, nullptr, nullptr); }), "size too large");
  EXPECT_EQ(refused([&] { aMatrix::mk(&gc, 2, 2, -3, nullptr, nullptr, 0); }), "size too large");
  EXPECT_EQ(refused([&] { aMatrix::mk(&gc, 2147483647, 0, sComplexOne); }), "size too large");
  EXPECT_EQ(refused([&] { aMatrix::mk(&gc, -1, 0, sComplexOne); }), "index out of bounds");
}

TEST_F(MatrixTest, SingleElementPlacesTheNumberAndOnlyNeededPlanes) {
  aComplex three{{Num, {3.0, 0.0}}};
  aMatrix* m = aMatrix::mk(&gc, 1, 2, &three);
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(m->cols(), 3);
  ASSERT_NE(m->data.rvp, nullptr);
  EXPECT_EQ(m->data.ivp, nullptr);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(m->data.rvp[k], k == 1 + 2 * 2 ? 3.0 : 0.0);

  struct Case {
    aComplex* value;
    bool real_plane, imag_plane;
  };
  aComplex imaginary{{Num, {0.0, 2.0}}};
  aComplex both{{Num, {1.0, 2.0}}};
  aComplex zero{{Num, {0.0, 0.0}}};
  const Case cases[] = {{&imaginary, false, true},
                        {&both, true, true},
                        {&zero, true, false},
                        {nullptr, true, false}};
  for (const Case& c : cases) {
    aMatrix* e = aMatrix::mk(&gc, 0, 0, c.value);
    EXPECT_EQ(e->rows(), 1);
    EXPECT_EQ(e->cols(), 1);
    EXPECT_EQ(e->data.rvp != nullptr, c.real_plane);
    EXPECT_EQ(e->data.ivp != nullptr, c.imag_plane);
    if (c.imag_plane) {
      EXPECT_EQ(e->data.ivp[0], 2.0);
    }
  }
}

TEST_F(MatrixTest, UnitedShapesHaveKindUMat) {
  EXPECT_EQ(aUnitedMatrix::mk(&gc, 2, 2, nullptr, nullptr)->type, UMat);
  aUnitedMatrix* s = aUnitedMatrix::mk(&gc, 2, 2, 4, nullptr, nullptr, 0);
  EXPECT_EQ(s->type, UMat);
  EXPECT_EQ(s->_anr, 4);
}

TEST_F(MatrixTest, EmbeddedPatternsReadAsValuesOrZero) {
  EXPECT_EQ(plain_number(std::bit_cast<double>(0xFFFF000000000000ull)), 0.0);
  EXPECT_FALSE(is_embedded(std::bit_cast<double>(0xFFFF000000000000ull)));

  aMatrix* m = aMatrix::mk(&gc, 2, 1, nullptr, nullptr);
  m->data.rvp[0] = std::bit_cast<double>(0xFFFF000000000000ull);
  Anyval* zero = m->select(&gc, 0, false);
  ASSERT_EQ(zero->type, Num);
  EXPECT_EQ(as<aComplex>(zero)->data.rp, 0.0);
}

TEST_F(MatrixTest, UnitedMatrixPairsUnitsWithElements) {
  aMatrix* values = aMatrix::mk(&gc, 3, 1, nullptr, nullptr);
  values->data.rvp[0] = 1.5;
  aString* text = aString::mk(&gc, "s");
  values->data.rvp[1] = make_embedded(value(text));
  aMatrix* nested = aMatrix::mk(&gc, 1, 1, nullptr, nullptr);
  values->data.rvp[2] = make_embedded(value(nested));
  values->_flags = MATRIX_HAS_EMBEDDED;

  Anyval* metre = value(aUnit::mk(&gc, UnitPowers{{1}}));
  Anyval* second = value(aUnit::mk(&gc, UnitPowers{{0, 0, 1}}));
  aList* units = aList::mk(&gc, Cons::mk(&gc, metre, Cons::mk(&gc, second, nullptr)), 0);

  aUnitedMatrix* u = aUnitedMatrix::mk(&gc, values, units);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->type, UMat);
  EXPECT_EQ(u->rows(), 3);
  EXPECT_EQ(u->cols(), 1);
  EXPECT_TRUE(u->_flags & MATRIX_HAS_EMBEDDED);

  sAnyval* first = embedded_value(u->data.rvp[0]);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->type, UnitedValue);
  const sPair* p0 = reinterpret_cast<const sPair*>(first);
  EXPECT_EQ(p0->_second, metre);
  ASSERT_EQ(p0->_first->type, Num);
  EXPECT_EQ(reinterpret_cast<const sComplex*>(p0->_first)->data.rp, 1.5);

  const sPair* p1 = reinterpret_cast<const sPair*>(embedded_value(u->data.rvp[1]));
  EXPECT_EQ(p1->type, UnitedValue);
  EXPECT_EQ(p1->_second, second);
  EXPECT_EQ(p1->_first, reinterpret_cast<sAnyval*>(text));

  // Units exhausted: the element itself, and a nested array becomes shared.
  EXPECT_EQ(embedded_value(u->data.rvp[2]), reinterpret_cast<sAnyval*>(nested));
  EXPECT_EQ(nested->_copy_on_write_info, 1);
  EXPECT_TRUE(nested->_flags & MATRIX_SHARED);

  EXPECT_EQ(aUnitedMatrix::mk(&gc, aMatrix::mk(&gc, 2, 2, nullptr, nullptr), units), nullptr);
  aUnitedMatrix* bare = aUnitedMatrix::mk(&gc, values, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(embedded_value(bare->data.rvp[1]), reinterpret_cast<sAnyval*>(text));
  EXPECT_EQ(nested->_copy_on_write_info, 2);
}

TEST_F(MatrixTest, SelectWholeArrayAndElements) {
  aMatrix* m = numbered(3, 2, 4, true);
  EXPECT_EQ(m->select(&gc, 0, 0, true, true), value(m));

  Anyval* e = m->select(&gc, 2, 1, false, false);
  ASSERT_EQ(e->type, Num);
  EXPECT_EQ(as<aComplex>(e)->data.rp, 21);
  EXPECT_EQ(as<aComplex>(e)->data.ip, 2.5);

  aMatrix* imag_only = aMatrix::mk(&gc, 2, 1, nullptr, nullptr);
  imag_only->data.ivp = aMatrix::mkDbl(&gc, 2);
  imag_only->data.rvp = nullptr;
  imag_only->data.ivp[1] = 7;
  Anyval* z = imag_only->select(&gc, 1, false);
  EXPECT_EQ(as<aComplex>(z)->data.rp, 0);
  EXPECT_EQ(as<aComplex>(z)->data.ip, 7);
}

TEST_F(MatrixTest, ArrayWithoutPlanesReadsAsZeros) {
  double re[4] = {};
  aMatrix* m = aMatrix::mk(&gc, 2, 2, re, nullptr);
  m->data.rvp = nullptr;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      Anyval* e = m->select(&gc, i, j, false, false);
      ASSERT_EQ(e->type, Num);
      EXPECT_EQ(as<aComplex>(e)->data.rp, 0.0);
      EXPECT_EQ(as<aComplex>(e)->data.ip, 0.0);
    }
  }
  aMatrix* col = as<aMatrix>(m->select(&gc, 0, 1, true, false));
  EXPECT_EQ(col->data.rvp, nullptr);
  EXPECT_EQ(col->data.ivp, nullptr);
  EXPECT_EQ(col->rows(), 2);
}

TEST_F(MatrixTest, SelectEmbeddedElementAsItStands) {
  aMatrix* m = aMatrix::mk(&gc, 2, 2, nullptr, nullptr);
  m->data.ivp = aMatrix::mkDbl(&gc, 4);
  aString* s = aString::mk(&gc, "abc");
  m->data.rvp[3] = make_embedded(value(s));
  m->data.ivp[3] = 9;  // ignored behind an embedded element
  m->_flags = MATRIX_HAS_EMBEDDED;
  EXPECT_EQ(m->select(&gc, 1, 1, false, false), value(s));
}

TEST_F(MatrixTest, SelectColumn) {
  aMatrix* m = numbered(3, 2, 5, true);
  Anyval* c = m->select(&gc, 0, 1, true, false);
  ASSERT_EQ(c->type, Mat);
  aMatrix* col = as<aMatrix>(c);
  EXPECT_EQ(col->rows(), 3);
  EXPECT_EQ(col->cols(), 1);
  EXPECT_EQ(col->_anr, 3);
  EXPECT_EQ(col->_flags, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(col->data.rvp[i], 10 * i + 1);
    EXPECT_EQ(col->data.ivp[i], i + 0.5);
  }
  EXPECT_NE(col->data.rvp, m->data.rvp + 5);  // a copy, not a view

  aMatrix* real = numbered(3, 2, 3, false);
  EXPECT_EQ(as<aMatrix>(real->select(&gc, 0, true))->data.ivp, nullptr);
}

TEST_F(MatrixTest, SelectRow) {
  aMatrix* m = numbered(3, 2, 5, false);
  Anyval* r = m->select(&gc, 2, 0, false, true);
  ASSERT_EQ(r->type, Mat);
  aMatrix* row = as<aMatrix>(r);
  EXPECT_EQ(row->rows(), 1);
  EXPECT_EQ(row->cols(), 2);
  EXPECT_EQ(row->_anr, 1);
  EXPECT_EQ(row->data.rvp[0], 20);
  EXPECT_EQ(row->data.rvp[1], 21);
  EXPECT_EQ(row->data.ivp, nullptr);
}

TEST_F(MatrixTest, SelectRowAndColumnKeepEmbeddedValues) {
  aMatrix* m = aMatrix::mk(&gc, 2, 2, nullptr, nullptr);
  aString* s = aString::mk(&gc, "x");
  m->data.rvp[0] = make_embedded(value(s));
  m->data.rvp[1] = 4;
  m->data.rvp[2] = 5;
  m->_flags = MATRIX_HAS_EMBEDDED;

  const int planes_before = gc.dbl_vec_calls;
  aMatrix* col = as<aMatrix>(m->select(&gc, 0, 0, true, false));
  EXPECT_EQ(gc.dbl_vec_calls, planes_before + 1);  // planes come from the allocator
  EXPECT_EQ(embedded_value(col->data.rvp[0]), reinterpret_cast<sAnyval*>(s));
  EXPECT_EQ(col->data.rvp[1], 4);
  EXPECT_TRUE(col->_flags & MATRIX_HAS_EMBEDDED);

  aMatrix* row = as<aMatrix>(m->select(&gc, 0, 0, false, true));
  EXPECT_EQ(gc.dbl_vec_calls, planes_before + 2);
  EXPECT_EQ(embedded_value(row->data.rvp[0]), reinterpret_cast<sAnyval*>(s));
  EXPECT_EQ(row->data.rvp[1], 5);
  EXPECT_TRUE(row->_flags & MATRIX_HAS_EMBEDDED);

  // Column 1 holds numbers only: no flag.
  EXPECT_EQ(as<aMatrix>(m->select(&gc, 0, 1, true, false))->_flags, 0);
}

TEST_F(MatrixTest, SelectOutOfBoundsGivesError) {
  aMatrix* m = numbered(3, 2, 3, false);
  struct Case {
    int i, j;
    bool column, row;
  };
  const Case cases[] = {
      {3, 0, false, false},  {0, 2, false, false}, {-1, 0, false, false},
      {0, -1, false, false}, {0, -1, true, false},  {-1, 0, false, true},
      {5, 0, true, false},   {0, 7, false, true},   {3, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.i << "," << c.j << " " << c.column << c.row);
    Anyval* e = m->select(&gc, c.i, c.j, c.column, c.row);
    ASSERT_EQ(e->type, Err);
    EXPECT_STREQ(as<aError>(e)->description->data.val, "index out of bounds");
    EXPECT_EQ(as<aError>(e)->param_no, 2);
    EXPECT_EQ(as<aError>(e)->_error, 0);
  }
  // A whole column ignores the row index once it passes the bounds test.
  EXPECT_EQ(m->select(&gc, -1, 1, true, false)->type, Mat);
}

TEST_F(MatrixTest, AllocatorPassThroughs) {
  aMatrix* m = numbered(2, 2, 2, false);
  aMatrix* copy = aMatrix::cp(&gc, m, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->data.rvp, m->data.rvp);
  EXPECT_EQ(copy->data.rvp[3], 11);
  EXPECT_EQ(aMatrix::cp(&gc, reinterpret_cast<aMatrix*>(sComplexOne), false), nullptr);

  void* block = aMatrix::mkObj(&gc, 24);
  ASSERT_NE(block, nullptr);
  aMatrix::delObj(&gc, block);
  ASSERT_EQ(gc.freed.size(), 1u);
  EXPECT_EQ(gc.freed[0], block);

  try {
    aMatrix::mkDbl(&gc, -1);
    FAIL() << "accepted";
  } catch (const char* key) {
    EXPECT_STREQ(key, "size too large");
  }
}

TEST_F(MatrixTest, MissingPlaneRaisesAllocationFailure) {
  class NoPlanes : public ts::testing::TestAllocator {
    HRESULT mkDblVec(double** out, int32_t) override {
      *out = nullptr;
      return S_OK;
    }
  } no_planes;
  aMatrix* m = numbered(2, 2, 2, false);
  EXPECT_THROW(m->select(&no_planes, 0, 0, true, false), gc_alloc_failure);
  EXPECT_THROW(aMatrix::mk(&no_planes, 2, 2, nullptr, nullptr), gc_alloc_failure);
}

}  // namespace
