#include "valuehelpers/engine_values.h"

#include <gtest/gtest.h>

#include "testsupport/template_test_support.h"
#include "testsupport/value_cast.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/identifier_tables.h"

namespace {

using template_test::show;

using ts::testing::value;

class EngineValues : public ::testing::Test {
 protected:
  aUnit* unit(double length, double time = 0) {
    UnitPowers p{};
    p.dims[1] = length;
    p.dims[2] = time;
    return aUnit::mk(&alloc_, p);
  }
  Anyval* united(double re, aUnit* u, double im = 0) {
    return value(aUnitedValue::mk(&alloc_, value(u), make_.num(re, im)));
  }
  // A rows x cols matrix whose elements are the given values, stored embedded, column order.
  aMatrix* of_values(int rows, int cols, std::initializer_list<Anyval*> elements) {
    aMatrix* m = make_.matrix(rows, cols, std::vector<double>(rows * cols, 0.0));
    int k = 0;
    for (Anyval* e : elements) m->data.rvp[k++] = make_embedded(e);
    m->_flags |= MATRIX_HAS_EMBEDDED;
    return m;
  }

  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST_F(EngineValues, ChainsInOrderAndReversed) {
  Anyval* a = make_.id("a");
  Anyval* b = make_.id("b");
  Anyval* c = make_.id("c");
  Cons* abc = cons_list_of(&alloc_, 3, a, b, c);
  EXPECT_EQ(show(value(aList::mk(&alloc_, abc, 0))), "(a b c)");
  EXPECT_EQ(cons_list_of(&alloc_, 0), nullptr);
  Cons* cba = engine_cons_reverse_copy(&alloc_, abc);
  EXPECT_EQ(show(value(aList::mk(&alloc_, cba, 0))), "(c b a)");
  EXPECT_EQ(show(value(aList::mk(&alloc_, abc, 0))), "(a b c)") << "the original is untouched";
  EXPECT_EQ(engine_cons_reverse_copy(&alloc_, nullptr), nullptr);
}

TEST_F(EngineValues, NumbersAndMatrixCells) {
  EXPECT_EQ(show(value(make_number(&alloc_, 1.5, -2))), "1.5-2i");
  aMatrix* m = make_.matrix(2, 2, {1, 2, 3, 4});  // [[1 3] [2 4]]
  EXPECT_EQ(*matrix_element_real(m, 1, 0), 2);
  EXPECT_EQ(*matrix_element_real(m, 0, 1), 3);
  EXPECT_EQ(*matrix_element_imag(m, 1, 1), 0) << "an absent plane reads as zero";
  EXPECT_EQ(matrix_element_slot(m, 0, 0), nullptr);
  Anyval* s = make_.str("s");
  m->data.rvp[3] = make_embedded(s);
  EXPECT_EQ(matrix_element_slot(m, 1, 1), s);
}

TEST_F(EngineValues, MatrixOfUnitedValuesFolds) {
  aUnit* metre = unit(1);
  aMatrix* m = of_values(2, 2, {united(1, metre), united(2, metre), united(3, metre),
                                united(4, metre)});
  Anyval* folded = united_matrix_from_elements(&alloc_, value(m));
  ASSERT_EQ(folded->type, UnitedValue);
  EXPECT_EQ(as<sPair>(folded)->_second, value(metre));
  const auto* r = as<sMatrix>(as<sPair>(folded)->_first);
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(r->data.dims[0], 2);
  EXPECT_EQ(r->data.dims[1], 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(r->data.rvp[k], k + 1);
  EXPECT_EQ(r->data.ivp, nullptr);
  EXPECT_EQ(r->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(EngineValues, UnfoldableMatricesComeBackUnchanged) {
  aUnit* metre = unit(1);
  aUnit* second = unit(0, 1);
  Anyval* mixed = value(of_values(1, 2, {united(1, metre), united(2, second)}));
  EXPECT_EQ(united_matrix_from_elements(&alloc_, mixed), mixed);
  Anyval* plain = value(of_values(1, 2, {united(1, metre), make_.num(2)}));
  EXPECT_EQ(united_matrix_from_elements(&alloc_, plain), plain);
  Anyval* numbers = value(make_.matrix(1, 2, {1, 2}));
  EXPECT_EQ(united_matrix_from_elements(&alloc_, numbers), numbers);
  Anyval* s = make_.str("s");
  EXPECT_EQ(united_matrix_from_elements(&alloc_, s), s);

  // A matrix that holds itself never ends the folding by itself.
  aMatrix* cyclic = of_values(1, 2, {united(1, metre), nullptr});
  cyclic->data.rvp[1] = make_embedded(value(cyclic));
  EXPECT_EQ(united_matrix_from_elements(&alloc_, value(cyclic)), value(cyclic));
}

TEST_F(EngineValues, ComplexPartsAndEmbeddedParts) {
  aUnit* metre = unit(1);
  // Row by row: (0,0) real, (0,1) complex, (1,0) real.
  Anyval* nested_part = value(make_.matrix(1, 1, {9}));
  Anyval* nested = value(aUnitedValue::mk(&alloc_, value(metre), nested_part));
  aMatrix* m = of_values(2, 2, {united(1, metre), united(3, metre), united(2, metre, 5), nested});
  Anyval* folded = united_matrix_from_elements(&alloc_, value(m));
  ASSERT_EQ(folded->type, UnitedValue);
  const auto* r = as<sMatrix>(as<sPair>(folded)->_first);
  ASSERT_NE(r->data.ivp, nullptr);
  EXPECT_EQ(r->data.ivp[0], 0);
  EXPECT_EQ(r->data.ivp[1], 0);
  EXPECT_EQ(r->data.ivp[2], 5);
  EXPECT_EQ(r->data.rvp[2], 2);
  EXPECT_EQ(embedded_value(r->data.rvp[3]), nested_part);
  EXPECT_NE(r->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_NE(as<sMatrix>(nested_part)->_flags & MATRIX_SHARED, 0);
  EXPECT_EQ(as<sMatrix>(nested_part)->_copy_on_write_info, 1);

  // A nested matrix of united values is folded first.
  Anyval* inner = value(of_values(1, 1, {united(7, metre)}));
  Anyval* outer = value(of_values(1, 2, {united(1, metre), inner}));
  Anyval* both = united_matrix_from_elements(&alloc_, outer);
  ASSERT_EQ(both->type, UnitedValue);
  const auto* o = as<sMatrix>(as<sPair>(both)->_first);
  const sAnyval* e = embedded_value(o->data.rvp[1]);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->type, Mat);
  EXPECT_EQ(as<sMatrix>(e)->data.rvp[0], 7);
}

// An allocator whose collectable blocks have run out.
struct ExhaustedAllocator : ts::testing::TestAllocator {
  HRESULT gcAlloc(unsigned char** out, int32_t) override {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
};

TEST_F(EngineValues, CheckedAllocation) {
  void* block = gc_alloc_checked(24, &alloc_);
  EXPECT_NE(block, nullptr);
  ExhaustedAllocator exhausted;
  try {
    gc_alloc_checked(24, &exhausted);
    ADD_FAILURE() << "no exception";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "gc: memory allocation failed");
  }
}

TEST_F(EngineValues, UnitsEqualByExponents) {
  EXPECT_TRUE(units_equal(value(unit(1)), value(unit(1))));
  EXPECT_FALSE(units_equal(value(unit(1)), value(unit(1, 1))));
  EXPECT_FALSE(units_equal(value(unit(1)), make_.num(1)));
  EXPECT_TRUE(units_equal(value(sUnitZero), value(unit(0))));
}

}  // namespace

namespace {

TEST_F(EngineValues, BigNumbersCutToDoublePrecision) {
  auto big = [&](const char* re, const char* im) {
    return value(aBigComplex::mk(&alloc_, re ? aString::mk(&alloc_, re) : nullptr,
                                 im ? aString::mk(&alloc_, im) : nullptr));
  };
  EXPECT_EQ(show(big_number_to_complex(&alloc_, big("1.25", "-3"))), "1.25-3i");
  EXPECT_EQ(show(big_number_to_complex(&alloc_, big("123456789012345678901234567890", nullptr))),
            "1.2345678901234568e+29");
  EXPECT_EQ(show(big_number_to_complex(&alloc_, big("junk", "2"))), "0+2i");
  EXPECT_EQ(show(big_number_to_complex(&alloc_, big("1e999", "junk"))), "<overflow>");
  EXPECT_EQ(show(big_number_to_complex(&alloc_, big("1", "-1e999"))), "<overflow>");
}

}  // namespace
