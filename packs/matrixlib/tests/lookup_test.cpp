// "lookup", "hlookup", "vlookup" and "match".
#include "matrixlib/lookup.h"

#include "shape_test_fixture.h"

namespace shape_test {
namespace {

class LookupTest : public ShapeTest {
 protected:
  Anyval* tol(double t = 1e-3) { return num(t); }
  Anyval* origin(double o = 0) { return num(o); }

  // [[1, 2], [2, 3]] (strided) and [[10, 20], [30, 40]].
  aMatrix* a_ = matrix(2, 2, {1, 2, 2, 3}, {}, 4);
  aMatrix* b_ = matrix(2, 2, {10, 20, 30, 40});
};

TEST_F(LookupTest, LookupGathersColumnByColumn) {
  const aMatrix* r = matrix_of(lookup(&ctx_, num(2), value(a_), value(b_), tol()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rows(), 2);
  EXPECT_EQ(r->cols(), 1);
  EXPECT_EQ(rows_of(r), (std::vector<double>{30, 20}));
  ASSERT_NE(r->data.ivp, nullptr);  // always made
  EXPECT_EQ(rows_of(r, true), (std::vector<double>{0, 0}));
  EXPECT_EQ(r->_copy_on_write_info, 1);
  EXPECT_EQ(r->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(LookupTest, LookupWithinTolerance) {
  EXPECT_EQ(rows_of(matrix_of(lookup(&ctx_, num(2.0000001), value(a_), value(b_), tol(1e-3)))),
            (std::vector<double>{30, 20}));
  EXPECT_EQ(error_of(lookup(&ctx_, num(2.0000001), value(a_), value(b_), tol(1e-9))),
            (ErrorInfo{"no match", 0, 0}));
  // The complex modulus of the difference counts; a complex TOL gives its real part.
  EXPECT_EQ(error_of(lookup(&ctx_, num(2, 0.002), value(a_), value(b_), num(1e-3, 5))),
            (ErrorInfo{"no match", 0, 0}));
}

TEST_F(LookupTest, LookupRefusals) {
  aMatrix* strings = cells(2, 2, {"a", "b", "c", "d"});
  const struct {
    const char* what;
    Anyval* result;
    ErrorInfo expected;
  } cases[] = {
      {"B smaller", lookup(&ctx_, num(2), value(a_), value(matrix(2, 1, {1, 2})), tol()),
       {"incompatible dimension", 3, 0}},
      {"B a number", lookup(&ctx_, num(2), value(a_), num(1), tol()), {"matrix[value]", 3, 0}},
      {"string key, numbers", lookup(&ctx_, str("x"), value(a_), value(b_), tol()),
       {"matrix[string]", 2, 0}},
      {"string key, unmarked strings",
       lookup(&ctx_, str("a"), value(cells(2, 2, {"a", "b", "c", "d"}, false)), value(b_), tol()),
       {"matrix[string]", 2, 0}},
      {"string key, a number among strings",
       lookup(&ctx_, str("a"), value(cells(1, 2, {"a", 1.0})), value(b_), tol()),
       {"matrix[string]", 2, 0}},
      {"number key, marked strings", lookup(&ctx_, num(1), value(strings), value(b_), tol()),
       {"matrix[complex]", 2, 0}},
      {"A not a matrix", lookup(&ctx_, num(1), num(1), value(b_), tol()),
       {"matrix[complex]", 2, 0}},
      {"list key", lookup(&ctx_, list(), value(a_), value(b_), tol()),
       {"XfnMustBeStringOrScalar", 1, 0}},
      {"no match", lookup(&ctx_, num(7), value(a_), value(b_), tol()), {"no match", 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.expected);
  }
}

TEST_F(LookupTest, LookupOfStrings) {
  aMatrix* keys = cells(2, 2, {"a", "b", "b", "c"}, true, 3);
  aMatrix* texts = cells(2, 2, {"p", "q", "r", "s"});
  const aMatrix* r = matrix_of(lookup(&ctx_, str("b"), value(keys), value(texts), tol()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(texts_of(r), (std::vector<std::string>{"r", "q"}));
  EXPECT_NE(r->_flags & MATRIX_HAS_EMBEDDED, 0);  // B is marked
  // An empty-text key matches only empty texts.
  EXPECT_EQ(error_of(lookup(&ctx_, str(""), value(keys), value(texts), tol())),
            (ErrorInfo{"no match", 0, 0}));
}

TEST_F(LookupTest, LookupOverAbsentPlanes) {
  aMatrix* imaginary = matrix(2, 2, {}, {1, 2, 2, 3});
  aMatrix* zeros = matrix(2, 2, {});
  const aMatrix* r = matrix_of(lookup(&ctx_, num(0, 2), value(imaginary), value(b_), tol()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{30, 20}));
  // Every element of an all-zero A matches 0; B without planes gives zeros.
  const aMatrix* z = matrix_of(lookup(&ctx_, num(0), value(zeros), value(zeros), tol()));
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(rows_of(z), std::vector<double>(4, 0.0));
  EXPECT_EQ(rows_of(z, true), std::vector<double>(4, 0.0));
  // B with only an imaginary plane.
  const aMatrix* i = matrix_of(lookup(&ctx_, num(3), value(a_), value(matrix(2, 2, {}, {5, 6, 7, 8})), tol()));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(rows_of(i), (std::vector<double>{0}));
  EXPECT_EQ(rows_of(i, true), (std::vector<double>{8}));
}

TEST_F(LookupTest, HlookupReadsTheMatchingColumnsOfARow) {
  aMatrix* a = matrix(2, 3, {1, 5, 5, 10, 20, 30}, {}, 3);
  const aMatrix* r = matrix_of(hlookup(&ctx_, num(5), value(a), num(1), tol(), origin()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{20, 30}));
  EXPECT_EQ(r->_copy_on_write_info, 1);
  EXPECT_EQ(rows_of(matrix_of(hlookup(&ctx_, num(5), value(a), num(2), tol(), origin(1)))),
            (std::vector<double>{20, 30}));
  EXPECT_EQ(rows_of(matrix_of(hlookup(&ctx_, num(1), value(a), num(0), tol(), origin()))),
            (std::vector<double>{1}));
}

TEST_F(LookupTest, HlookupRefusals) {
  aMatrix* a = matrix(2, 3, {1, 5, 5, 10, 20, 30});
  const struct {
    const char* what;
    Anyval* result;
    ErrorInfo expected;
  } cases[] = {
      {"r = rows", hlookup(&ctx_, num(5), value(a), num(2), tol(), origin()),
       {"index out of bounds", 3, 0}},
      {"r below origin", hlookup(&ctx_, num(5), value(a), num(0), tol(), origin(1)),
       {"index out of bounds", 3, 0}},
      {"r = -1", hlookup(&ctx_, num(5), value(a), num(-1), tol(), origin()),
       {"index out of bounds", 3, 0}},
      {"r = 1.5", hlookup(&ctx_, num(5), value(a), num(1.5), tol(), origin()), {"int", 3, 0}},
      {"r complex", hlookup(&ctx_, num(5), value(a), num(1, 1), tol(), origin()), {"int", 3, 0}},
      {"r too large", hlookup(&ctx_, num(5), value(a), num(3e9), tol(), origin()), {"int", 3, 0}},
      {"r a string", hlookup(&ctx_, num(5), value(a), str("1"), tol(), origin()), {"int", 3, 0}},
      {"A a number", hlookup(&ctx_, num(5), num(1), num(0), tol(), origin()),
       {"matrix[value]", 2, 0}},
      {"string key, numbers", hlookup(&ctx_, str("a"), value(a), num(0), tol(), origin()),
       {"matrix[string]", 2, 0}},
      {"number key, a string in the first row",
       hlookup(&ctx_, num(1), value(cells(2, 2, {"a", 1.0, 2.0, 3.0})), num(1), tol(), origin()),
       {"matrix[complex]", 2, 0}},
      {"list key", hlookup(&ctx_, list(), value(a), num(0), tol(), origin()),
       {"XfnMustBeStringOrScalar", 1, 0}},
      {"no match", hlookup(&ctx_, num(10), value(a), num(0), tol(), origin()),
       {"no match", 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_of(c.result), c.expected);
  }
}

TEST_F(LookupTest, HlookupOfStringsInTheFirstRowOnly) {
  // The first row holds strings, the second numbers; the mark is not needed.
  aMatrix* a = cells(2, 3, {"x", "y", "x", 1.0, 2.0, 3.0}, false);
  const aMatrix* r = matrix_of(hlookup(&ctx_, str("x"), value(a), num(1), tol(), origin()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 3}));
  // A first row without a real plane is not strings.
  EXPECT_EQ(error_of(hlookup(&ctx_, str("x"), value(matrix(2, 2, {}, {1, 2, 3, 4})), num(0),
                             tol(), origin())),
            (ErrorInfo{"matrix[string]", 2, 0}));
  // With a number key it reads as zeros.
  EXPECT_EQ(rows_of(matrix_of(hlookup(&ctx_, num(0, 1), value(matrix(2, 2, {}, {1, 2, 3, 4})),
                                      num(1), tol(), origin())),
                    true),
            (std::vector<double>{3}));
}

TEST_F(LookupTest, VlookupReadsTheMatchingRowsOfAColumn) {
  aMatrix* a = cells(2, 2, {"a", 1.0, "b", 2.0}, false);
  const aMatrix* r = matrix_of(vlookup(&ctx_, str("b"), value(a), num(1), tol(), origin()));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{2}));
  EXPECT_EQ(error_of(vlookup(&ctx_, str("b"), value(a), num(2), tol(), origin())),
            (ErrorInfo{"index out of bounds", 3, 0}));
  EXPECT_EQ(error_of(vlookup(&ctx_, str("b"), num(1), num(0), tol(), origin())),
            (ErrorInfo{"matrix[value]", 2, 0}));
  EXPECT_EQ(error_of(vlookup(&ctx_, num(1), value(a), num(0), tol(), origin())),
            (ErrorInfo{"matrix[complex]", 2, 0}));
  aMatrix* numbers = matrix(3, 2, {4, 1, 5, 2, 4, 3}, {}, 4);
  EXPECT_EQ(rows_of(matrix_of(vlookup(&ctx_, num(4), value(numbers), num(2), tol(), origin(1)))),
            (std::vector<double>{1, 3}));
}

TEST_F(LookupTest, MatchGivesPositionsFromOrigin) {
  const aMatrix* r = matrix_of(match(&ctx_, num(3), value(matrix(2, 2, {3, 1, 2, 3}, {}, 3)), tol(), origin()));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->rows(), 2);
  EXPECT_EQ(r->cols(), 1);
  EXPECT_NE(r->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(r->_copy_on_write_info, 1);
  const std::vector<double> expected[] = {{0, 0}, {1, 1}};
  for (int k = 0; k < 2; ++k) {
    const sAnyval* held = embedded_value(r->data.rvp[k]);
    ASSERT_NE(held, nullptr);
    const aMatrix* place = matrix_of(reinterpret_cast<const Anyval*>(held));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(rows_of(place), expected[k]);
    EXPECT_EQ(place->data.ivp, nullptr);
  }

  const aMatrix* v = matrix_of(match(&ctx_, num(3), value(matrix(3, 1, {1, 3, 3})), tol(), origin(1)));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(rows_of(v), (std::vector<double>{2, 3}));
  EXPECT_EQ(v->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(v->data.ivp, nullptr);
}

TEST_F(LookupTest, MatchOfStringsAndRefusals) {
  aMatrix* texts = cells(3, 1, {"a", "b", "a"});
  EXPECT_EQ(rows_of(matrix_of(match(&ctx_, str("a"), value(texts), tol(), origin()))),
            (std::vector<double>{0, 2}));
  EXPECT_EQ(error_of(match(&ctx_, num(9), value(matrix(2, 1, {1, 2})), tol(), origin())),
            (ErrorInfo{"no match", 0, 0}));
  EXPECT_EQ(error_of(match(&ctx_, list(), value(texts), tol(), origin())),
            (ErrorInfo{"XfnMustBeStringOrScalar", 1, 0}));
  EXPECT_EQ(error_of(match(&ctx_, num(1), value(texts), tol(), origin())),
            (ErrorInfo{"matrix[complex]", 2, 0}));
  EXPECT_EQ(error_of(match(&ctx_, str("a"), num(1), tol(), origin())),
            (ErrorInfo{"matrix[string]", 2, 0}));
  // A matrix without columns passes the string view and matches nothing.
  aMatrix* empty = matrix(1, 1, {});
  empty->data.dims[1] = 0;
  EXPECT_EQ(error_of(match(&ctx_, str("a"), value(empty), tol(), origin())),
            (ErrorInfo{"no match", 0, 0}));
}

TEST_F(LookupTest, MatchOverAbsentPlanes) {
  EXPECT_EQ(rows_of(matrix_of(match(&ctx_, num(0, 2), value(matrix(3, 1, {}, {2, 0, 2})), tol(),
                                    origin()))),
            (std::vector<double>{0, 2}));
  EXPECT_EQ(rows_of(matrix_of(match(&ctx_, num(0), value(matrix(2, 1, {})), tol(), origin(1)))),
            (std::vector<double>{1, 2}));
  // An unmarked matrix with an embedded string: the string is no number.
  aMatrix* m = cells(2, 1, {"a", 0.0}, false);
  EXPECT_EQ(rows_of(matrix_of(match(&ctx_, num(0), value(m), tol(), origin()))),
            (std::vector<double>{1}));
}

}  // namespace
}  // namespace shape_test
