// Ranges, range-loop protection and iterated sums and products.
#include "translator_fixture.h"

namespace translator_test {
namespace {

class Ranges : public TranslatorTest {
 protected:
  void expect(std::initializer_list<Row> rows) {
    for (const Row& row : rows) EXPECT_EQ(body(row.request), row.core) << row.request;
  }
};

TEST_F(Ranges, SumsOverAnEquation) {
  expect({
      // The step defaults to one: (-mkRange s last (-plus s 1)), translated under protection.
      {"(-sum_op (-NUMERIC_EVAL (-range (-EQUALS i 1) n)) (f i))",
       "(%apply -sum_op (%apply -mkRange-f--r- 1 n-r- (%apply -plus-f--r- 1 1)) (%lambda (i) "
       "(%apply f-f- i)))"},
      {"(-prod_op (-NUMERIC_EVAL (-range (-EQUALS i 1) 3 n)) i)",
       "(%apply -prod_op (%apply -mkRange-f--r- 1 n-r- 3) (%lambda (i) i))"},
      // Rests of other lengths are treated as a range variable would be: here the lambda's
      // parameter is not a name.
      {"(-sum_op (-NUMERIC_EVAL (-range (-EQUALS i 1))) i)", "<cannot be defined>"},
  });
}

TEST_F(Ranges, SteppedForLoopsLoopOverTheRangeForm) {
  expect({
      // (-for v first second last body) is the loop over (-range first second last).
      {"(-for i 1 3 n (f i))",
       "(%apply (%lambda () (%for i (%apply -mkRange-f- 1 n 3) (%apply f-f- i)) :size 1 :locals "
       "(i)))"},
      {"(-lambda (a b) (-for k a b 0 k))",
       "(%lambda (a b) (%for k (%apply -mkRange-f- a 0 b) k) :size 3 :locals (k))"},
  });
}

TEST_F(Ranges, SumsOverARangeVariable) {
  expect({
      {"(-sum_op k (f k))", "(%apply -sum_op k-r- (%lambda (k) (%apply f-f- k)))"},
      // A local named k is not used for the range operand.
      {"(-lambda (k) (-sum_op k k))", "(%lambda (k) (%apply -sum_op k-r- (%lambda (k) k)))"},
  });
  bind("k", value(aString::mk(gc(), "range k")));
  EXPECT_EQ(body("(-sum_op k k)"), "(%apply -sum_op \"range k\" (%lambda (k) k))");
}

TEST_F(Ranges, ProtectionMarksOnlyUnresolvedNames) {
  bind("n", value(aString::mk(gc(), "n value")));
  EXPECT_EQ(body("(-RANGE_LOOP_PROTECT (i j) (f i n j m))"),
            "(%apply f-f--rf- i-r- \"n value\" j-r- m-rf-)");
  EXPECT_EQ(body("(-lambda (i) (-RANGE_LOOP_PROTECT (f i)))"), "(%lambda (i) (%apply f-f--r- i))");
}

TEST_F(Ranges, SumLocationIsTheOperatorIdentifiers) {
  EXPECT_EQ(body("(-sum_op k k)", true), "(%apply -sum_op@2 k-r-@3 (%lambda (k@3) k@3))@2");
}

}  // namespace
}  // namespace translator_test
