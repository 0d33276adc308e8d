// Matrix, range, list and unit constructors and the integer tests.
#include "valueops/constructors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "arithmetic_fixture.h"
#include "gcext/gc_containers.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/identifier_tables.h"

namespace {

using arith_test::cplx;

class Constructors : public arith_test::ValuesTest {
 protected:
  // mkMatrix (or mkMatrixNotNested) over numbers given as (re, im) pairs or values.
  Anyval* matrix_of(std::initializer_list<Anyval*> args, bool nested = true) {
    ts::gc_vector<Anyval*> a(args);
    return nested ? mkMatrix(&ctx_, static_cast<int32_t>(a.size()), a.data())
                  : mkMatrixNotNested(&ctx_, static_cast<int32_t>(a.size()), a.data());
  }
  Anyval* range_of(std::initializer_list<Anyval*> args) {
    ts::gc_vector<Anyval*> a(args);
    return mkRange(&ctx_, static_cast<int32_t>(a.size()), a.data());
  }
  static std::vector<double> bounds(const Anyval* r) {
    const auto* range = reinterpret_cast<const sRange*>(r);
    EXPECT_EQ(r->type, Rng) << key(r);
    if (r->type != Rng) return {};
    return {number(static_cast<Anyval*>(range->_initial)).real(),
            number(static_cast<Anyval*>(range->_next)).real(),
            number(static_cast<Anyval*>(range->_final)).real()};
  }
};

TEST_F(Constructors, MatrixFromArguments) {
  Anyval* m = matrix_of({num(2), num(2), num(1), num(2), num(3), num(4)});
  EXPECT_TRUE(matrices_near(m, {{1, 2}, {3, 4}}, 0));
  EXPECT_FALSE(has_imag(m));
  // Rows and columns are the floors of the numbers.
  Anyval* floored = matrix_of({num(2.7), num(1.2), num(5), num(6)});
  EXPECT_TRUE(matrices_near(floored, {{5}, {6}}, 0));
  // Only imaginary parts: no real plane. All zero: a real plane only.
  Anyval* imaginary = matrix_of({num(1), num(2), num(0, 1), num(0)});
  EXPECT_FALSE(has_real(imaginary));
  EXPECT_TRUE(matrices_near(imaginary, {{{0, 1}, 0}}, 0));
  Anyval* zero = matrix_of({num(1), num(2), num(0), num(0)});
  EXPECT_TRUE(has_real(zero));
  EXPECT_FALSE(has_imag(zero));
}

TEST_F(Constructors, MatrixArgumentErrors) {
  const struct {
    std::vector<double> args;
    const char* expected;
  } cases[] = {
      {{2, 2, 1, 2, 3}, "Wrong number of arguments"},
      {{2, 2, 1, 2, 3, 4, 5}, "Wrong number of arguments"},
      {{0, 2}, "rows or cols must be greater than 0"},
      {{2}, "Wrong number of arguments"},
      {{}, "Wrong number of arguments"},
      {{0, 5, 1}, "Wrong number of arguments"},  // 0 x 5 + 2 is not 3
      {{-1, -1, 7}, "rows or cols must be greater than 0"},
      {{1e300, 2, 1}, "Wrong number of arguments"},
      {{NAN, 1, 1}, "Wrong number of arguments"},
  };
  for (const auto& c : cases) {
    ts::gc_vector<Anyval*> args;
    for (double x : c.args) args.push_back(num(x));
    Anyval* r = mkMatrix(&ctx_, static_cast<int32_t>(args.size()), args.data());
    EXPECT_EQ(failure(r), std::string(c.expected) + "@0") << c.args.size();
  }
  EXPECT_EQ(key(matrix_of({str("2"), num(1), num(1)})), "row argument not a number");
  EXPECT_EQ(key(matrix_of({num(1), str("1"), num(1)})), "column argument not a number");
}

TEST_F(Constructors, MatrixWithNestedValues) {
  Anyval* inner = mat({{7, 8}});
  Anyval* text = str("s");
  Anyval* m = matrix_of({num(2), num(1), text, inner});
  ASSERT_EQ(m->type, Mat) << key(m);
  const sMatrix* rec = matrix(m);
  EXPECT_NE(rec->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(embedded_value(rec->data.rvp[0]), reinterpret_cast<sAnyval*>(text));
  EXPECT_EQ(embedded_value(rec->data.rvp[1]), reinterpret_cast<sAnyval*>(inner));
  const sMatrix* stored = matrix(inner);
  EXPECT_EQ(stored->_copy_on_write_info, 1);
  EXPECT_NE(stored->_flags & MATRIX_SHARED, 0);
  // A string beside imaginary numbers still gets the real plane it is stored in.
  Anyval* mixed = matrix_of({num(1), num(2), num(0, 1), str("t")});
  ASSERT_EQ(mixed->type, Mat) << key(mixed);
  EXPECT_TRUE(has_real(mixed));
  EXPECT_TRUE(is_embedded(matrix(mixed)->data.rvp[1]));
  EXPECT_EQ(at(mixed, 0, 0), cplx(0, 1));
  // The not-nested form refuses arrays, but not strings.
  EXPECT_EQ(failure(matrix_of({num(1), num(1), mat({{1}})}, false)), "may not be nested@0");
  EXPECT_EQ(matrix_of({num(1), num(1), str("u")}, false)->type, Mat);
}

TEST_F(Constructors, Ranges) {
  EXPECT_EQ(bounds(range_of({num(1), num(10), num(2)})), (std::vector<double>{1, 2, 10}));
  EXPECT_EQ(bounds(range_of({num(1), num(10)})), (std::vector<double>{1, 2, 10}));
  EXPECT_EQ(bounds(range_of({num(10), num(1)})), (std::vector<double>{10, 9, 1}));
  EXPECT_EQ(bounds(range_of({num(3), num(3)})), (std::vector<double>{3, 4, 3}));
  EXPECT_EQ(bounds(range_of({num(0), num(1), num(0.25)})), (std::vector<double>{0, 0.25, 1}));
  // Bounds written as symbolic text, or as big complex values, are read as numbers.
  Anyval* text = any(aSymbolicExpression::mk(gc_, "2.5", 0));
  EXPECT_EQ(bounds(range_of({num(0), text})), (std::vector<double>{0, 1, 2.5}));
  Anyval* big = any(aBigComplex::mk(gc_, aString::mk(gc_, "4"), nullptr));
  EXPECT_EQ(bounds(mkRange(&ctx_, num(1), big)), (std::vector<double>{1, 2, 4}));
}

TEST_F(Constructors, RangeErrors) {
  const struct {
    std::vector<double> args;  // first, last[, second]
    const char* expected;
  } cases[] = {
      {{1, 1, 1}, "illegal range@0"},      {{1, 10, 0}, "illegal range@0"},
      {{10, 1, 11}, "illegal range@0"},    {{0, 1, 1e-9}, "illegal range@0"},
      {{NAN, 1}, "illegal range@0"},       {{1, 2}, "(not an error)@-1"},
      {{0, 1, 2e-9}, "(not an error)@-1"},
  };
  for (const auto& c : cases) {
    ts::gc_vector<Anyval*> args;
    for (double x : c.args) args.push_back(num(x));
    Anyval* r = mkRange(&ctx_, static_cast<int32_t>(args.size()), args.data());
    EXPECT_EQ(failure(r), c.expected) << c.args[0] << " " << c.args[1];
  }
  EXPECT_EQ(failure(mkRange(&ctx_, num(1), lambda(), str("x"))), "illegal context@2");
  EXPECT_EQ(failure(mkRange(&ctx_, str("x"), num(1), range(1, 2, 3))), "illegal context@3");
  EXPECT_EQ(failure(mkRange(&ctx_, num(1), str("x"), num(3))), "must be scalar@2");
  EXPECT_EQ(failure(mkRange(&ctx_, num(1), num(2), num(3, 1))), "must be real@3");
  EXPECT_EQ(failure(mkRange(&ctx_, num(1, 1), num(3))), "must be real@1");
  EXPECT_EQ(failure(range_of({num(1)})), "Wrong number of arguments@0");
}

TEST_F(Constructors, Lists) {
  Anyval* inner = mat({{1, 2}});
  Anyval* args[] = {num(1), str("two"), inner};
  Anyval* l = mkList(&ctx_, 3, args);
  ASSERT_EQ(l->type, List);
  const sCons* cell = reinterpret_cast<const sList*>(l)->_list;
  for (Anyval* expected : args) {
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_hd, reinterpret_cast<sAnyval*>(expected));
    cell = cell->_tl;
  }
  EXPECT_EQ(cell, nullptr);
  EXPECT_NE(matrix(inner)->_flags & MATRIX_SHARED, 0);
  EXPECT_EQ(matrix(inner)->_copy_on_write_info, 0) << "a list does not count its arrays";
  Anyval* with_na[] = {num(1), reinterpret_cast<Anyval*>(not_available_sUnIdent)};
  EXPECT_EQ(mkList(&ctx_, 2, with_na), reinterpret_cast<Anyval*>(sError_Invalid));
  Anyval* empty = mkList(&ctx_, 0, nullptr);
  EXPECT_EQ(reinterpret_cast<const sList*>(empty)->_list, nullptr);
}

TEST_F(Constructors, Units) {
  Anyval* u = mkUnit(&ctx_, num(1), num(0), num(-2), num(0), num(0), num(0), num(0.5));
  ASSERT_EQ(u->type, Unit);
  const UnitPowers& p = reinterpret_cast<const sUnit*>(u)->_powers;
  const double expected[9] = {1, 0, -2, 0, 0, 0, 0.5, 0, 0};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(p.dims[k], expected[k]) << k;
  EXPECT_EQ(failure(mkUnit(&ctx_, num(1), num(0), str("m"), num(0), num(0), num(0), num(0))),
            "Must be a unit@0");
}

TEST(IntegerTests, WholeNumbers) {
  const struct {
    double x;
    int integer, big;
  } cases[] = {
      {3, 1, 1},
      {3.00000000001, 1, 1},
      {2.99999999999, 1, 1},
      {0.5, 0, 0},
      {0, 1, 1},
      {-7, 1, 1},
      {3e9, 0, 1},  // outside the int range
      {9007199254740991.0, 0, 1},
      {9007199254740992.0, 0, 0},  // 2^53
      {NAN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isInteger(c.x), c.integer) << c.x;
    EXPECT_EQ(isBigInteger(c.x), c.big) << c.x;
  }
  sComplex z{Num, {4, 0}};
  EXPECT_EQ(isInteger(nullptr, static_cast<aComplex*>(&z)), 1);
  z.data.ip = 1e-20;
  EXPECT_EQ(isInteger(nullptr, static_cast<aComplex*>(&z)), 0);
}

}  // namespace
