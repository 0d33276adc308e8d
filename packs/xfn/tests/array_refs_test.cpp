// Reading and writing array elements, rows and columns counted from ORIGIN.
#include "xfn/array_refs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "value_fixture.h"
#include "values/identifier_tables.h"
#include "xfn_records_lookup.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;
using xfn_test::thrown_key;

scalar_val number_of(const Anyval* v) {
  if (v == nullptr || v->type != Num) return {NAN, NAN};
  return reinterpret_cast<const sComplex*>(v)->data;
}

aMatrix* as_matrix(Anyval* v) { return v != nullptr && v->type == Mat ? as<aMatrix>(v) : nullptr; }

class ArrayRefs : public xfn_test::ValueTest {
 protected:
  void SetUp() override { set_origin(0); }
  void TearDown() override {
    set_origin(0);
    xfn_test::ValueTest::TearDown();
  }

  Anyval* all() { return any(aIdentifier::mk(gc(), "..")); }
  Anyval* symbolic(const char* text) { return any(aSymbolicExpression::mk(gc(), text, 0)); }
  Anyval* big(const char* re, const char* im) {
    return any(aBigComplex::mk(gc(), aString::mk(gc(), re),
                               im != nullptr ? aString::mk(gc(), im) : nullptr));
  }
  static void expect_error(const Anyval* r, const char* key, int argno) {
    EXPECT_EQ(key_of(r), key);
    if (r != nullptr && r->type == Err) {
      EXPECT_EQ(argno_of(r), argno);
    }
  }
  // The array [[1, 2], [3, 4]].
  aMatrix* square() { return matrix({{1, 2}, {3, 4}}); }
};

TEST_F(ArrayRefs, IndexValuesCountFromOrigin) {
  struct Case {
    const char* what;
    double origin;
    Anyval* index;
    int want;  // -1: refused
  };
  const Case cases[] = {
      {"0 at ORIGIN 0", 0, number(0), 0},
      {"1 at ORIGIN 1", 1, number(1), 0},
      {"2 at ORIGIN 1", 1, number(2), 1},
      {"0 at ORIGIN 1", 1, number(0), -1},
      {"1.5", 0, number(1.5), -1},
      {"1 + 0i", 0, number(1, 0), 1},
      {"1 + 1e-12 i", 0, number(1, 1e-12), -1},
      {"1.00000000001", 0, number(1.00000000001), 1},
      {"0.99999999999", 0, number(0.99999999999), 1},
      {"1.0000001", 0, number(1.0000001), -1},
      {"-1", 0, number(-1), -1},
      {"-1e-11", 0, number(-1e-11), -1},
      {"2 of 2", 0, number(2), -1},
      // Below the limit, but its whole number is the limit itself.
      {"1.99999999999 of 2", 0, number(1.99999999999), -1},
      {"NaN", 0, number(NAN), -1},
      {"text 1", 0, symbolic("1"), 1},
      {"text \" 2.0\" at ORIGIN 1", 1, symbolic(" 2.0"), 1},
      {"text x", 0, symbolic("x"), -1},
      {"big 1", 0, big("1", nullptr), 1},
      {"big 1 + 0i", 0, big("1", "0"), -1},
      {"string", 0, text("1"), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_origin(c.origin);
    EXPECT_EQ(index_from_value(c.index, nullptr, 2), c.want);
    if (c.want < 0) {
      EXPECT_EQ(thrown_key([&] { index_from_value(c.index, "2.index out of bounds", 2); }),
                "2.index out of bounds");
    }
  }
  EXPECT_TRUE(is_range_token(all()));
  EXPECT_FALSE(is_range_token(any(aIdentifier::mk(gc(), "x"))));
  EXPECT_FALSE(is_range_token(text("..")));
}

TEST_F(ArrayRefs, ReadingElements) {
  aMatrix* m = square();
  EXPECT_EQ(number_of(aref_2(ctx(), any(m), number(1), number(0))).rp, 3.0);
  EXPECT_EQ(number_of(aref_1(ctx(), any(column({5, 6})), number(1))).rp, 6.0);
  EXPECT_EQ(thrown_key([&] { aref_2(ctx(), any(m), number(2), number(0)); }),
            "2.index out of bounds");
  EXPECT_EQ(thrown_key([&] { aref_2(ctx(), any(m), number(0), number(2)); }),
            "3.index out of bounds");
  set_origin(1);
  EXPECT_EQ(number_of(aref_2(ctx(), any(m), number(1), number(2))).rp, 2.0);
  EXPECT_EQ(thrown_key([&] { aref_1(ctx(), any(m), number(1.5)); }), "2.index out of bounds");
  set_origin(0);
  EXPECT_EQ(number_of(aref_2(ctx(), any(m), symbolic("1"), number(1))).rp, 4.0);
  EXPECT_EQ(thrown_key([&] { aref_2(ctx(), any(m), symbolic("one"), number(1)); }),
            "2.index out of bounds");

  // Complex elements and a matrix without a real plane.
  const scalar_val z = number_of(aref_1(ctx(), any(matrix({{1}, {2}}, {{0}, {5}})), number(1)));
  EXPECT_EQ(z.rp, 2.0);
  EXPECT_EQ(z.ip, 5.0);
  const scalar_val w = number_of(aref_1(ctx(), any(matrix({}, {{7}})), number(0)));
  EXPECT_EQ(w.rp, 0.0);
  EXPECT_EQ(w.ip, 7.0);
}

TEST_F(ArrayRefs, ReadingRowsAndColumns) {
  aMatrix* m = square();
  aMatrix* first_column = as_matrix(aref_1(ctx(), any(m), all()));
  ASSERT_NE(first_column, nullptr);
  EXPECT_EQ(real_column(any(first_column)), (std::vector<double>{1, 3}));
  first_column->data.rvp[0] = 99;  // a copy
  EXPECT_EQ(m->data.rvp[0], 1.0);

  aMatrix* row = as_matrix(aref_2(ctx(), any(m), number(1), all()));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->rows(), 1);
  EXPECT_EQ(row->cols(), 2);
  EXPECT_EQ(at(any(row), 0, 1).rp, 4.0);
  EXPECT_EQ(real_column(aref_2(ctx(), any(m), all(), number(1))), (std::vector<double>{2, 4}));
  EXPECT_EQ(aref_2(ctx(), any(m), all(), all()), any(m));
  EXPECT_EQ(real_column(colref(ctx(), any(m), number(1))), (std::vector<double>{2, 4}));
  EXPECT_EQ(thrown_key([&] { colref(ctx(), any(m), number(2)); }), "2.index out of bounds");
  aMatrix* imaginary = as_matrix(aref_1(ctx(), any(matrix({{1}, {2}}, {{3}, {4}})), all()));
  ASSERT_NE(imaginary, nullptr);
  ASSERT_NE(imaginary->data.ivp, nullptr);
  EXPECT_EQ(imaginary->data.ivp[1], 4.0);
}

TEST_F(ArrayRefs, ReadingFailures) {
  aMatrix* m = square();
  struct Case {
    const char* what;
    Anyval* result;
    const char* key;
    int argno;
  };
  Anyval* one[] = {any(m)};
  Anyval* four[] = {any(m), number(0), number(0), number(0)};
  const Case cases[] = {
      {"aref of 1", aref(ctx(), 1, one), "too few arguments", 0},
      {"aref of 4", aref(ctx(), 4, four), "too many arguments", 0},
      {"aref_1 of a number", aref_1(ctx(), number(1), number(0)), "must be array", 1},
      {"aref_1 [\"a\"]", aref_1(ctx(), any(m), text("a")), "index out of bounds", 2},
      {"aref_2 of a list", aref_2(ctx(), any(list({})), number(0), number(0)), "must be array", 1},
      {"aref_2 [\"a\", 0]", aref_2(ctx(), any(m), text("a"), number(0)), "index out of bounds", 2},
      {"aref_2 [0, \"a\"]", aref_2(ctx(), any(m), number(0), text("a")), "index out of bounds", 3},
      {"aref_2 [.., \"a\"]", aref_2(ctx(), any(m), all(), text("a")), "index out of bounds", 3},
      {"colref [\"a\"]", colref(ctx(), any(m), text("a")), "must be integer", 2},
      {"colref of a string", colref(ctx(), text("m"), number(0)), "must be array", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_error(c.result, c.key, c.argno);
  }
  Anyval* two[] = {any(m), number(1)};
  EXPECT_EQ(number_of(aref(ctx(), 2, two)).rp, 3.0);
}

TEST_F(ArrayRefs, WritingGrowsAnUnsharedTargetInPlace) {
  aMatrix* m = column({1, 2});
  Anyval* r = set_aref_1(ctx(), number(9), any(m), number(5));
  EXPECT_EQ(r, any(m));
  EXPECT_EQ(real_column(r), (std::vector<double>{1, 2, 0, 0, 0, 9}));

  aMatrix* wide = square();
  r = set_aref_2(ctx(), number(7), any(wide), number(1), number(3));
  EXPECT_EQ(r, any(wide));
  EXPECT_EQ(wide->rows(), 2);
  EXPECT_EQ(wide->cols(), 4);
  EXPECT_EQ(at(r, 1, 3).rp, 7.0);
  EXPECT_EQ(at(r, 1, 1).rp, 4.0);
  EXPECT_EQ(at(r, 0, 2).rp, 0.0);
}

TEST_F(ArrayRefs, WritingLeavesASharedTargetAlone) {
  aMatrix* m = column({1, 2});
  m->_copy_on_write_info = 1;
  Anyval* r = set_aref_1(ctx(), number(9), any(m), number(5));
  ASSERT_NE(as_matrix(r), nullptr);
  EXPECT_NE(r, any(m));
  EXPECT_EQ(real_column(r), (std::vector<double>{1, 2, 0, 0, 0, 9}));
  EXPECT_EQ(real_column(any(m)), (std::vector<double>{1, 2}));

  r = set_aref_1(ctx(), number(5), any(m), number(0));
  EXPECT_NE(r, any(m));
  EXPECT_EQ(real_column(r), (std::vector<double>{5, 2}));
  EXPECT_EQ(m->data.rvp[0], 1.0);
}

TEST_F(ArrayRefs, ComplexValueAddsAnImaginaryPlane) {
  aMatrix* m = column({1, 2});
  Anyval* r = set_aref_1(ctx(), number(3, 4), any(m), number(1));
  EXPECT_EQ(r, any(m));
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(at(r, 1, 0).rp, 3.0);
  EXPECT_EQ(at(r, 1, 0).ip, 4.0);
  EXPECT_EQ(at(r, 0, 0).rp, 1.0);
  EXPECT_EQ(at(r, 0, 0).ip, 0.0);
  // A real value into the complex array clears the imaginary part there.
  set_aref_1(ctx(), number(6), any(m), number(1));
  EXPECT_EQ(at(r, 1, 0).ip, 0.0);
}

TEST_F(ArrayRefs, NestedArraysAreShared) {
  aMatrix* outer = column({1, 2});
  aMatrix* inner = column({7, 8});
  Anyval* r = set_aref_1(ctx(), any(inner), any(outer), number(1));
  EXPECT_EQ(r, any(outer));
  EXPECT_TRUE(outer->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_TRUE(inner->_flags & MATRIX_SHARED);
  EXPECT_EQ(inner->_copy_on_write_info, 1);
  EXPECT_EQ(aref_1(ctx(), any(outer), number(1)), any(inner));
  EXPECT_EQ(inner->_copy_on_write_info, 2);
  // The shared inner array is copied, not changed, by a write into it.
  Anyval* changed = set_aref_1(ctx(), number(0), any(inner), number(0));
  EXPECT_NE(changed, any(inner));
  EXPECT_EQ(inner->data.rvp[0], 7.0);
  // A column copy holds the nested array too.
  aMatrix* copy = as_matrix(aref_1(ctx(), any(outer), all()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(inner->_copy_on_write_info, 3);
}

TEST_F(ArrayRefs, WritingFailures) {
  aMatrix* m = square();
  struct Case {
    const char* what;
    Anyval* result;
    const char* key;
    int argno;
  };
  Anyval* two[] = {number(1), any(m)};
  Anyval* five[] = {number(1), any(m), number(0), number(0), number(0)};
  const Case cases[] = {
      {"set_aref of 2", set_aref(ctx(), 2, two), "too few arguments", 0},
      {"set_aref of 5", set_aref(ctx(), 5, five), "too many arguments", 0},
      {"[..]", set_aref_1(ctx(), number(1), any(column({1})), all()), "cannot be defined", 0},
      {"[\"a\"]", set_aref_1(ctx(), number(1), any(column({1})), text("a")), "index out of bounds",
       3},
      {"[0, ..]", set_aref_2(ctx(), number(1), any(m), number(0), all()), "not implemented", 1},
      {"[.., ..]", set_aref_2(ctx(), number(1), any(m), all(), all()), "cannot be defined", 0},
      {"[0, \"a\"]", set_aref_2(ctx(), number(1), any(m), number(0), text("a")),
       "index out of bounds", 4},
      {"[.., \"a\"]", set_aref_2(ctx(), number(1), any(m), all(), text("a")), "index out of bounds",
       4},
      {"[\"a\", 0]", set_aref_2(ctx(), number(1), any(m), text("a"), number(0)),
       "index out of bounds", 3},
      {"column of a number", set_aref_column(ctx(), number(1), any(m), number(0)), "must be vector",
       1},
      {"too large to grow",
       set_aref_2(ctx(), number(1), any(m), number(15999999), number(15999999)), "out of memory",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_error(c.result, c.key, c.argno);
  }
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(m->cols(), 2);

  EXPECT_EQ(thrown_key([&] { set_aref_1(ctx(), number(1), any(m), number(0)); }),
            "1.must be vector");
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(thrown_key([&] { set_aref_1(ctx(), number(1), any(m), number(16000000)); }),
            "3.index out of bounds");
  EXPECT_EQ(thrown_key([&] { set_aref_2(ctx(), number(1), any(m), number(0), number(-1)); }),
            "4.index out of bounds");
  EXPECT_EQ(thrown_key([&] { set_aref_column(ctx(), any(column({1})), any(m), number(1.5)); }),
            "9.index out of bounds");
  // A new target past the array-size limit: the allocator's key passes through.
  EXPECT_EQ(thrown_key([&] {
              set_aref_2(ctx(), number(1), number(0), number(15999999), number(15999999));
            }),
            "size too large");
}

TEST_F(ArrayRefs, TargetsThatAreNoArray) {
  Anyval* r = set_aref_1(ctx(), number(4), number(0), number(2));
  EXPECT_EQ(real_column(r), (std::vector<double>{0, 0, 4}));
  EXPECT_EQ(as_matrix(r)->data.ivp, nullptr);
  r = set_aref_2(ctx(), number(1, 2), text("undefined"), number(1), number(1));
  ASSERT_NE(as_matrix(r), nullptr);
  EXPECT_EQ(at(r, 1, 1).ip, 2.0);
  // The literal (-mkMatrix 1 1 7) is its array.
  Anyval* literal = any(list({any(mkMatrix_sUnIdent), number(1), number(1), number(7)}));
  r = set_aref_1(ctx(), number(8), literal, number(1));
  EXPECT_EQ(real_column(r), (std::vector<double>{7, 8}));
}

TEST_F(ArrayRefs, WritingColumns) {
  aMatrix* m = square();
  Anyval* r = set_aref_2(ctx(), any(column({5, 6, 7})), any(m), all(), number(1));
  EXPECT_EQ(r, any(m));
  EXPECT_EQ(m->rows(), 3);
  EXPECT_EQ(real_column(r, 1), (std::vector<double>{5, 6, 7}));
  EXPECT_EQ(real_column(r, 0), (std::vector<double>{1, 3, 0}));

  // A complex column into a real array; a short column leaves the rows below.
  r = set_aref_column(ctx(), any(matrix({{1}}, {{2}})), any(m), number(0));
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(at(r, 0, 0).ip, 2.0);
  EXPECT_EQ(at(r, 1, 0).rp, 3.0);

  // A number into no array: a row with the number in its column.
  r = set_aref_column(ctx(), number(3), number(0), number(2));
  ASSERT_NE(as_matrix(r), nullptr);
  EXPECT_EQ(as_matrix(r)->rows(), 1);
  EXPECT_EQ(as_matrix(r)->cols(), 3);
  EXPECT_EQ(at(r, 0, 2).rp, 3.0);

  // Nested values in the column mark the target and stay shared.
  aMatrix* inner = column({1});
  aMatrix* source = column({0, 0});
  embed(source, 1, 0, any(inner));
  aMatrix* target = column({1, 2});
  r = set_aref_column(ctx(), any(source), any(target), number(1));
  EXPECT_TRUE(as_matrix(r)->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(aref_2(ctx(), r, number(1), number(1)), any(inner));
  EXPECT_EQ(set_aref_row(ctx(), number(1), any(m), number(0))->type, Err);
}

TEST_F(ArrayRefs, SymbolicSubscriptCountsFromZero) {
  set_origin(1);
  aMatrix* m = column({1, 2});
  Anyval* four[] = {number(9), any(m), number(123), number(0)};
  EXPECT_EQ(set_symbolic_subscript(ctx(), 4, four), any(m));
  EXPECT_EQ(real_column(any(m)), (std::vector<double>{9, 2}));
  EXPECT_EQ(array_origin, 1.0);

  aMatrix* wide = square();
  Anyval* five[] = {number(5), any(wide), number(0), number(1), number(1)};
  set_symbolic_subscript(ctx(), 5, five);
  EXPECT_EQ(at(any(wide), 1, 1).rp, 5.0);
  EXPECT_EQ(array_origin, 1.0);

  // Also when the inner call throws.
  Anyval* bad[] = {number(9), any(m), number(0), number(-1)};
  EXPECT_EQ(thrown_key([&] { set_symbolic_subscript(ctx(), 4, bad); }), "3.index out of bounds");
  EXPECT_EQ(array_origin, 1.0);
  expect_error(set_symbolic_subscript(ctx(), 3, four), "too few arguments", 0);
  Anyval* six[] = {number(9), any(m), number(0), number(0), number(0), number(0)};
  expect_error(set_symbolic_subscript(ctx(), 6, six), "too many arguments", 0);
  EXPECT_EQ(array_origin, 1.0);
}

TEST_F(ArrayRefs, UnitRuleOfAnAssignment) {
  EXPECT_EQ(SetArefDims(ctx(), number(1), any(metre()), any(second()))->type, Unit);
  Anyval* s = any(second());
  EXPECT_EQ(SetArefDims(ctx(), number(1), any(metre()), s), s);
  expect_error(SetArefDims(ctx(), number(1), any(metre()), number(2)), "must be unit", 2);
  // An array target: the two units must agree.
  EXPECT_EQ(SetArefDims(ctx(), any(square()), any(metre()), any(metre()))->type, Unit);
  EXPECT_EQ(key_of(SetArefDims(ctx(), any(square()), any(metre()), any(second()))),
            "incompatible units");
}

TEST_F(ArrayRefs, RowsOfThePackTable) {
  const void* anchor = reinterpret_cast<const void*>(&index_from_value);
  const sXfnFuncInfo* row = xfn_test::pack_record(anchor, "-aref2", true);
  ASSERT_NE(row, nullptr);
  Anyval* read[] = {any(square()), number(1), number(0)};
  EXPECT_EQ(number_of(xfn_invoke(*row, ctx(), 3, read)).rp, 3.0);
  row = xfn_test::pack_record(anchor, "-set_aref", true);
  ASSERT_NE(row, nullptr);
  aMatrix* m = column({1});
  Anyval* write[] = {number(2), any(m), number(1)};
  EXPECT_EQ(xfn_invoke(*row, ctx(), 3, write), any(m));
  EXPECT_EQ(real_column(any(m)), (std::vector<double>{1, 2}));
}

}  // namespace
