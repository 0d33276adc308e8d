// sort, rsort and the sorting engine they share with csort.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"
#include "valueops/list_access.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

class Sorting : public xfn_test::ValueTest {
 protected:
  aMatrix* strings(const std::vector<const char*>& items) {
    std::vector<double> zeros(items.size(), 0.0);
    aMatrix* m = column(zeros);
    for (size_t i = 0; i < items.size(); ++i) embed(m, static_cast<int>(i), 0, text(items[i]));
    return m;
  }
  static std::vector<std::string> string_column(const Anyval* v) {
    std::vector<std::string> out;
    const auto* m = reinterpret_cast<const sMatrix*>(v);
    if (v->type != Mat) return out;
    for (int i = 0; i < m->data.dims[0]; ++i) {
      const sAnyval* e = embedded_value(m->data.rvp[i]);
      out.push_back(e != nullptr && e->type == Str ? reinterpret_cast<const sString*>(e)->data.val
                                                   : "?");
    }
    return out;
  }
};

TEST_F(Sorting, SortsAVector) {
  aMatrix* v = column({3, 1, 2});
  Anyval* r = sort(ctx(), any(v));
  EXPECT_EQ(real_column(r), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(real_column(any(v)), (std::vector<double>{3, 1, 2}));  // unchanged
  EXPECT_EQ(reinterpret_cast<sMatrix*>(r)->data.ivp, nullptr);
}

TEST_F(Sorting, SortAcceptsVectorsOnly) {
  for (Anyval* v : {any(matrix({{1, 2}, {3, 4}})), number(1), text("x"), lambda()}) {
    Anyval* r = sort(ctx(), v);
    EXPECT_EQ(key_of(r), "must be vector");
    EXPECT_EQ(argno_of(r), 1);
  }
}

TEST_F(Sorting, StringsByUnsignedBytes) {
  Anyval* r = sort(ctx(), any(strings({"b", "a", "B", "\xe9", "ab"})));
  EXPECT_EQ(string_column(r), (std::vector<std::string>{"B", "a", "ab", "b", "\xe9"}));
  EXPECT_TRUE(reinterpret_cast<sMatrix*>(r)->_flags & MATRIX_HAS_EMBEDDED);
}

TEST_F(Sorting, MixedAndNestedKeys) {
  aMatrix* mixed = column({1, 0, 2});
  embed(mixed, 1, 0, text("x"));
  Anyval* r = sort(ctx(), any(mixed));
  EXPECT_EQ(key_of(r), "cannot mix scalar with string when sorting");
  EXPECT_EQ(argno_of(r), 0);
  aMatrix* strings_first = strings({"a", "b"});
  strings_first->data.rvp[1] = 4.0;
  EXPECT_EQ(key_of(sort(ctx(), any(strings_first))), "cannot mix scalar with string when sorting");
  aMatrix* nested = column({1, 0});
  embed(nested, 1, 0, any(column({5})));
  EXPECT_EQ(key_of(sort(ctx(), any(nested))), "may not be nested");
}

TEST_F(Sorting, AgreesWithAReferenceSortOnManyKeys) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> small(-20, 20);
  std::vector<double> values(501);
  for (double& x : values) x = small(random) * 0.5;  // many equal keys
  std::vector<double> imag(values.size());
  for (size_t k = 0; k < values.size(); ++k) imag[k] = values[k] * 10;  // travels with its key
  std::vector<std::vector<double>> re_rows, im_rows;
  for (size_t k = 0; k < values.size(); ++k) {
    re_rows.push_back({values[k]});
    im_rows.push_back({imag[k]});
  }
  Anyval* r = sort(ctx(), any(matrix(re_rows, im_rows)));
  std::vector<double> expected = values;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(real_column(r), expected);
  for (size_t k = 0; k < values.size(); ++k)
    EXPECT_EQ(at(r, static_cast<int>(k), 0).ip, expected[k] * 10);
}

TEST_F(Sorting, NaNKeysComeAfterEveryNumber) {
  // Any order of NaNs among the keys gives the numbers ascending, then the NaNs.
  const std::vector<std::vector<double>> inputs = {
      {NAN, 1, NAN, 0}, {2, NAN, 1, NAN, 0}, {NAN, NAN, 3}, {5, 4, 3, NAN, 2, 1, NAN, 0, -1}};
  for (const auto& input : inputs) {
    std::vector<double> got = real_column(sort(ctx(), any(column(input))));
    ASSERT_EQ(got.size(), input.size());
    std::vector<double> numbers;
    for (double x : input)
      if (!std::isnan(x)) numbers.push_back(x);
    std::sort(numbers.begin(), numbers.end());
    for (size_t k = 0; k < got.size(); ++k) {
      if (k < numbers.size()) {
        EXPECT_EQ(got[k], numbers[k]) << k;
      } else {
        EXPECT_TRUE(std::isnan(got[k])) << k;
      }
    }
  }
}

TEST_F(Sorting, ImaginaryKeysWithoutARealPlane) {
  Anyval* r = sort(ctx(), any(matrix({}, {{3}, {1}, {2}})));
  const auto* m = reinterpret_cast<const sMatrix*>(r);
  EXPECT_EQ(m->data.rvp, nullptr);
  EXPECT_EQ(at(r, 0, 0).ip, 1.0);
  EXPECT_EQ(at(r, 2, 0).ip, 3.0);
}

TEST_F(Sorting, NothingToReorder) {
  aMatrix* one = column({4});
  Anyval* r = sort(ctx(), any(one));
  EXPECT_NE(r, any(one));
  EXPECT_EQ(real_column(r), std::vector<double>{4});
  sMatrix* empty = nullptr;
  ASSERT_EQ(gc()->mkMatrix(&empty, nullptr, nullptr, 3, 1, 24), S_OK);
  EXPECT_EQ(sort_by_key(ctx(), static_cast<aMatrix*>(empty), 0, SORT_VECTOR), empty);
}

TEST_F(Sorting, RsortOrdersColumnsByARow) {
  aMatrix* m = matrix({{3, 1}, {5, 7}});
  Anyval* r = rsort(ctx(), any(m), number(0), number(0));
  EXPECT_EQ(real_column(r, 0), (std::vector<double>{1, 7}));
  EXPECT_EQ(real_column(r, 1), (std::vector<double>{3, 5}));
  r = rsort(ctx(), any(m), number(2), number(1));  // row 2 counted from 1
  EXPECT_EQ(real_column(r, 0), (std::vector<double>{3, 5}));

  struct Case {
    const char* what;
    Anyval* m;
    Anyval* i;
    Anyval* origin;
    const char* key;
    int argno;
  };
  const ts::gc_vector<Case> cases = {
      {"ORIGIN 1, row 0", any(m), number(0), number(1), "index out of bounds", 1},
      {"row past the end", any(m), number(2), number(0), "index out of bounds", 1},
      {"fractional row", any(m), number(0.5), number(0), "must be integer", 2},
      {"row not a number", any(m), text("0"), number(0), "non-scalar value", 2},
      {"complex ORIGIN", any(m), number(0), number(0, 1), "illegal ORIGIN", 0},
      {"ORIGIN not a number", any(m), number(0), text("0"), "illegal ORIGIN", 0},
      {"not a matrix", number(3), number(0), number(0), "must be array", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* e = rsort(ctx(), c.m, c.i, c.origin);
    EXPECT_EQ(key_of(e), c.key);
    EXPECT_EQ(argno_of(e), c.argno);
  }
}

TEST_F(Sorting, RsortRowTests) {
  aMatrix* m = matrix({{0, 0}, {2, 1}});
  embed(m, 0, 0, text("b"));
  embed(m, 0, 1, text("a"));
  Anyval* r = rsort(ctx(), any(m), number(0), number(0));
  EXPECT_EQ(real_column(r, 0)[1], 1.0);
  embed(m, 0, 1, any(column({1})));
  Anyval* e = rsort(ctx(), any(m), number(0), number(0));
  EXPECT_EQ(key_of(e), "may not be nested");
  EXPECT_EQ(argno_of(e), 1);
  m->data.rvp[m->_anr] = 9.0;  // a number beside the string
  e = rsort(ctx(), any(m), number(0), number(0));
  EXPECT_EQ(key_of(e), "cannot mix scalar with string when sorting");
  EXPECT_EQ(argno_of(e), 1);
}

TEST_F(Sorting, NestedArraysInOtherColumnsMoveAndBecomeShared) {
  aMatrix* inner = column({1, 2});
  aMatrix* m = matrix({{2, 0}, {1, 0}});
  embed(m, 0, 1, any(inner));
  aMatrix* r = sort_by_key(ctx(), m, 0, SORT_ROWS_BY_COLUMN);
  ASSERT_EQ(r->type, Mat);
  EXPECT_EQ(embedded_value(r->data.rvp[1 + r->_anr]), any(inner));
  EXPECT_EQ(inner->_copy_on_write_info, 1);
  EXPECT_TRUE(inner->_flags & MATRIX_SHARED);
  EXPECT_TRUE(r->_flags & MATRIX_HAS_EMBEDDED);
}

TEST(PermuteByIndex, RowsAndColumnsOfAStridedPlane) {
  // 2 x 3 in a plane of leading dimension 3 (the third row is padding).
  const double source[] = {1, 2, -1, 3, 4, -1, 5, 6, -1};
  const int rows_first[] = {1, 0};
  double out[6] = {};
  permute_by_index(2, 3, 3, source, out, rows_first, SORT_ROWS_BY_COLUMN);
  EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{2, 1, 4, 3, 6, 5}));
  const int columns[] = {2, 0, 1};
  permute_by_index(2, 3, 3, source, out, columns, SORT_COLUMNS_BY_ROW);
  EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{5, 6, 1, 2, 3, 4}));
}

}  // namespace
