// Iterated sums and products through a fake engine, the vector sum, the cross product and
// the unit check of the range sum.
#include "xfn/summation.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "comparisons_fixture.h"
#include "gcext/gc_containers.h"

namespace {

using cmp_test::any;
using cmp_test::EngineTest;

constexpr double INF = std::numeric_limits<double>::infinity();

class Summation : public EngineTest {
 protected:
  // The indices the body was called with, in order.
  std::vector<double> indices() const {
    std::vector<double> out;
    for (const auto& call : engine_.calls) out.push_back(call.empty() ? NAN : call[0]);
    return out;
  }
  // A result as "value" (real numbers) or "key@argno".
  static std::string shown(const Anyval* v) {
    const scalar_val z = num(v);
    if (z.ip == 0 && z.rp == z.rp) return std::to_string(z.rp);
    return failure(v);
  }
};

TEST_F(Summation, IndexFormsOverWholeNumbers) {
  struct Case {
    bool sum;
    double a;
    double b;
    double expected;
    std::vector<double> indices;
  };
  const ts::gc_vector<Case> cases = {
      {true, 1, 4, 10, {1, 2, 3, 4}},
      {true, 4, 1, 10, {1, 2, 3, 4}},  // bounds exchanged
      {true, -2, -2, -2, {-2}},
      {true, 2.99999999995, 4, 7, {3, 4}},  // a bound within 1e-10 of a whole number
      {false, 1, 4, 24, {1, 2, 3, 4}},
      {false, 4, 1, 24, {4, 3, 2, 1}},  // descending steps
      {false, 0, 0, 0, {0}},
      {false, -1, 1, 0, {-1, 0, 1}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    engine_.calls.clear();
    const Case& c = cases[k];
    Anyval* r = c.sum ? range_sum(ectx(), number(c.a), number(c.b), identity())
                      : range_product(ectx(), number(c.a), number(c.b), identity());
    EXPECT_EQ(re(r), c.expected) << failure(r);
    EXPECT_EQ(indices(), c.indices);
  }
}

TEST_F(Summation, IndexFormErrors) {
  Anyval* f = identity();
  struct Case {
    bool sum;
    Anyval* a;
    Anyval* b;
    Anyval* f;
    std::string expected;
  };
  const ts::gc_vector<Case> cases = {
      {true, number(1), number(2.5), f, "must be integer@1"},
      {true, number(2.5), number(1), f, "must be integer@1"},
      {true, number(1), number(3, 1), f, "must be real@1"},
      {true, number(1), number(16000001), f, "integer too large@1"},
      {true, number(-16000001), number(1), f, "integer too small@1"},
      {true, number(1), number(NAN), f, "must be integer@1"},
      {true, lambda(), number(1), f, "illegal context@1"},
      {true, text("1"), number(1), f, "non-scalar value@1"},
      {true, number(1), range(1, 2, 3), f, "illegal context@2"},
      {true, number(1), any(column({1})), f, "non-scalar value@2"},
      {true, number(1), number(2), number(3), "must be function@3"},
      {true, number(1), number(2), function(), "must be function@3"},
      {false, number(1), number(2.5), f, "must be integer@1"},
      {false, number(1, 1), number(2), f, "must be integer@1"},
      {false, number(3e9), number(2), f, "must be integer@1"},
      {false, function(), number(2), f, "illegal context@1"},
      {false, number(1), text("2"), f, "non-scalar value@2"},
      {false, number(1), number(2), text("f"), "must be function@3"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Case& c = cases[k];
    Anyval* r = c.sum ? range_sum(ectx(), c.a, c.b, c.f) : range_product(ectx(), c.a, c.b, c.f);
    EXPECT_EQ(failure(r), c.expected);
  }
  EXPECT_TRUE(engine_.calls.empty());
}

TEST_F(Summation, RangeForms) {
  // A range 0, 0.1 .. 1 sums 11 terms despite rounded steps.
  Anyval* r = sum_op(ectx(), range(0, 0.1, 1), constant(number(1)));
  EXPECT_EQ(re(r), 11);
  EXPECT_EQ(engine_.calls.size(), 11u);

  engine_.calls.clear();
  EXPECT_EQ(re(sum_op(ectx(), range(1, 2, 0), identity())), 0);  // empty: 0
  EXPECT_TRUE(engine_.calls.empty());
  EXPECT_EQ(re(prod_op(ectx(), range(3, 4, 3), identity())), 3);  // one term
  // A product must step towards its end (descending: strictly); a sum is then empty.
  EXPECT_EQ(failure(prod_op(ectx(), range(3, 5, 2), identity())), "illegal range@0");
  EXPECT_EQ(failure(prod_op(ectx(), range(3, 2, 3), identity())), "illegal range@0");
  EXPECT_EQ(re(sum_op(ectx(), range(3, 5, 2), identity())), 0);
  EXPECT_EQ(failure(prod_op(ectx(), range(5, 4, 5), identity())), "illegal range@0");
  EXPECT_EQ(re(sum_op(ectx(), range(5, 4, 5), identity())), 5);

  // The product snaps whole bounds; the sum uses them as they are.
  engine_.calls.clear();
  EXPECT_EQ(re(prod_op(ectx(), range(1, 2, 3.00000000001), identity())), 6);
  EXPECT_EQ(indices(), (std::vector<double>{1, 2, 3}));
  engine_.calls.clear();
  EXPECT_EQ(re(sum_op(ectx(), range(0.5, 1.5, 2.5), identity())), 4.5);
  EXPECT_EQ(indices(), (std::vector<double>{0.5, 1.5, 2.5}));

  // Built-in function values are accepted as bodies.
  EXPECT_EQ(re(sum_op(ectx(), range(1, 2, 2),
                      builtin([this](const auto& a) { return number(10 * re(a[0])); }))),
            30);
}

TEST_F(Summation, RangeFormErrors) {
  struct Case {
    bool sum;
    Anyval* r;
    Anyval* f;
    std::string expected;
  };
  Anyval* f = identity();
  Anyval* complex_range = any(aRange::mk(gc(), number(1), number(2, 1), number(3)));
  Anyval* text_range = any(aRange::mk(gc(), number(1), number(2), text("3")));
  const ts::gc_vector<Case> cases = {
      {true, range(1, 1, 5), f, "increment can not be zero@0"},
      {false, range(1, 1, 5), f, "increment may not be zero@0"},
      {true, complex_range, f, "must be real@0"},
      {false, text_range, f, "must be real@0"},
      {true, lambda(), f, "illegal context@1"},
      {false, function(), f, "illegal context@1"},
      {true, number(1), f, "must be range@1"},
      {false, text("r"), f, "must be range@1"},
      {true, range(1, 2, 3), number(1), "must be function@2"},
      {true, range(0, 1, INF), f, "illegal range@0"},
      {false, range(0, 1, NAN), f, "illegal range@0"},
      {true, range(NAN, 1, 2), f, "illegal range@0"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    const Case& c = cases[k];
    EXPECT_EQ(failure(c.sum ? sum_op(ectx(), c.r, c.f) : prod_op(ectx(), c.r, c.f)), c.expected);
  }
  EXPECT_TRUE(engine_.calls.empty());
}

TEST_F(Summation, BodyResults) {
  Anyval* error = any(mkError(ectx(), "body failed", 0, 0));
  EXPECT_EQ(failure(sum_op(ectx(), range(1, 2, 3), constant(text("s")))),
            "XfnMustBeScalarOrArray@2");
  EXPECT_EQ(failure(prod_op(ectx(), range(1, 2, 3), constant(lambda()))), "illegal context@2");
  EXPECT_EQ(sum_op(ectx(), range(1, 2, 3), constant(error)), error);
  // Any other kind ends the loop and is the result.
  Anyval* other = any(list({}));
  EXPECT_EQ(prod_op(ectx(), range(1, 2, 3), constant(other)), other);
  EXPECT_EQ(engine_.calls.size(), 4u);  // one call each: string, lambda, error, list
}

TEST_F(Summation, ArrayBodiesAndFailuresOfTheOperators) {
  // Sum of [i; 2i] for i = 1..3.
  Anyval* pair = fn([this](const auto& a) {
    const double i = re(a[0]);
    return any(column({i, 2 * i}));
  });
  EXPECT_EQ(reals(range_sum(ectx(), number(1), number(3), pair)), (std::vector<double>{6, 12}));
  // A failure of add ends the loop.
  EXPECT_EQ(failure(sum_op(ectx(), range(1, 2, 2),
                           fn([this](const auto& a) {
                             return re(a[0]) == 1 ? any(column({1, 2})) : any(column({1, 2, 3}));
                           }))),
            "array size mismatch@0");
}

TEST_F(Summation, OffersTemporariesToTheEngine) {
  EXPECT_EQ(re(sum_op(ectx(), range(1, 2, 3), identity())), 6);
  EXPECT_EQ(engine_.offered.size(), 6u);  // each term and each previous sum
  engine_.offered.clear();
  EXPECT_EQ(re(prod_op(ectx(), range(1, 2, 3), identity())), 6);
  EXPECT_EQ(engine_.offered.size(), 3u);  // each previous product only
}

TEST_F(Summation, LoopsThatWouldNeverEndAreRefused) {
  // At 2^53 a step of 1 no longer moves the running value.
  const double big = 9007199254740992.0;
  EXPECT_EQ(xfn_test::thrown_key([&] {
              sum_op(ectx(), big - 2, big - 1, big + 10, constant(number(0)));
            }),
            "illegal range");
  EXPECT_LE(engine_.calls.size(), 3u);
  // The user can stop a long loop.
  engine_.calls.clear();
  engine_.polls = 0;
  engine_.interrupt_at_poll = 3;
  EXPECT_EQ(range_sum(ectx(), number(1), number(16000000), identity()),
            any(sError_Interrupted));
  EXPECT_EQ(engine_.calls.size(), 2u);
}

TEST_F(Summation, FailedCallsAreErrors) {
  engine_.eval_answer = E_FAIL;
  EXPECT_EQ(failure(sum_op(ectx(), range(1, 2, 3), identity())),
            "sum_op: function call failed@0");
  EXPECT_EQ(failure(range_product(ectx(), number(1), number(3), identity())),
            "prod_op: function call failed@0");
}

TEST_F(Summation, SigmaSum) {
  EXPECT_EQ(re(sigmasum(ectx(), any(column({1, 2, 3})))), 6);
  EXPECT_EQ(re(sigmasum(ectx(), any(matrix({{1, 2, 3}})))), 6);
  EXPECT_EQ(re(sigmasum(ectx(), any(matrix({{}})))), 0);
  // Extended precision: 1e16 + 1 survives until -1e16 comes.
  EXPECT_EQ(re(sigmasum(ectx(), any(column({1e16, 1, -1e16})))), 1);
  const scalar_val z = num(sigmasum(ectx(), any(matrix({{1, 2}}, {{3, -4}}))));
  EXPECT_EQ(z.rp, 3);
  EXPECT_EQ(z.ip, -1);
  // A row read through a stride larger than its row count.
  aMatrix* strided = aMatrix::mk(gc(), 1, 3, 4, nullptr, nullptr, 0);
  for (int j = 0; j < 3; ++j) strided->data.rvp[j * 4] = j + 1;
  EXPECT_EQ(re(sigmasum(ectx(), any(strided))), 6);

  aMatrix* nested = column({0, 1});
  embed(nested, 0, 0, text("s"));
  EXPECT_EQ(failure(sigmasum(ectx(), any(nested))), "may not be nested@2");
  EXPECT_EQ(failure(sigmasum(ectx(), any(matrix({{1, 2}, {3, 4}})))), "must be vector@2");
  EXPECT_EQ(failure(sigmasum(ectx(), number(1))), "must be vector@1");
  EXPECT_EQ(failure(sigmasum(ectx(), text("v"))), "must be vector@1");
  EXPECT_EQ(failure(sigmasum(ectx(), range(1, 2, 3))), "illegal context@1");
  EXPECT_EQ(failure(sigmasum(ectx(), any(column({1e308, 1e308})))), "overflow@0");
}

TEST_F(Summation, CrossProduct) {
  Anyval* r = crossprod(ectx(), any(column({1, 0, 0})), any(column({0, 1, 0})));
  EXPECT_EQ(reals(r), (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(as<sMatrix>(r)->data.ivp, nullptr);
  EXPECT_EQ(reals(crossprod(ectx(), any(column({1, 2, 3})), any(column({4, 5, 6})))),
            (std::vector<double>{-3, 6, -3}));

  // Purely imaginary result: the real plane goes.
  Anyval* imaginary = crossprod(ectx(), any(matrix({{0}, {0}, {0}}, {{1}, {0}, {0}})),
                                any(column({0, 1, 0})));
  ASSERT_EQ(failure(imaginary), "(not an error)");
  EXPECT_EQ(as<sMatrix>(imaginary)->data.rvp, nullptr);
  EXPECT_EQ(at(imaginary, 2, 0).ip, 1);
  // Complex products without conjugation: (i, 0, 0) x (i, i, 0) = (0, 0, -1).
  Anyval* both = crossprod(ectx(), any(matrix({{0}, {0}, {0}}, {{1}, {0}, {0}})),
                           any(matrix({{0}, {0}, {0}}, {{1}, {1}, {0}})));
  EXPECT_EQ(reals(both), (std::vector<double>{0, 0, -1}));
  EXPECT_EQ(as<sMatrix>(both)->data.ivp, nullptr);
  Anyval* mixed = crossprod(ectx(), any(matrix({{1}, {0}, {0}}, {{1}, {0}, {0}})),
                            any(column({0, 1, 0})));
  EXPECT_EQ(at(mixed, 2, 0).rp, 1);
  EXPECT_EQ(at(mixed, 2, 0).ip, 1);

  aMatrix* nested = column({1, 0, 0});
  embed(nested, 1, 0, text("s"));
  struct Case {
    Anyval* a;
    Anyval* b;
    std::string expected;
  };
  Anyval* v3 = any(column({1, 2, 3}));
  const ts::gc_vector<Case> cases = {
      {any(column({1, 2})), v3, "must be 3-vector@1"},
      {v3, any(matrix({{1, 2, 3}})), "must be 3-vector@2"},
      {any(column({1, 2})), lambda(), "illegal context@2"},
      {text("a"), v3, "must be array@1"},
      {v3, number(1), "must be array@2"},
      {function(), number(1), "illegal context@1"},
      {any(nested), v3, "may not be nested@1"},
      {v3, any(nested), "may not be nested@2"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(failure(crossprod(ectx(), cases[k].a, cases[k].b)), cases[k].expected);
  }
}

TEST_F(Summation, UnitCheckOfTheRangeSum) {
  Anyval* u1 = any(metre());
  EXPECT_EQ(sum_op_dimcheck(ectx(), u1, any(unit({}))), u1);
  EXPECT_EQ(failure(sum_op_dimcheck(ectx(), u1, any(second()))), "must be dimensionless@2");
  EXPECT_EQ(failure(sum_op_dimcheck(ectx(), u1, any(unit({0, 0, 0, 0, 0, 0, 0, 0, 1})))),
            "must be dimensionless@2");
}

TEST_F(Summation, TableRecordsRunTheOperators) {
  EXPECT_EQ(re(invoke("-range_sum", {number(1), number(4), identity()})), 10);
  EXPECT_EQ(re(invoke("-range_product", {number(1), number(4), identity()})), 24);
  EXPECT_EQ(re(invoke("-sum_op", {range(1, 2, 4), identity()})), 10);
  EXPECT_EQ(re(invoke("-prod_op", {range(1, 2, 4), identity()})), 24);
  EXPECT_EQ(re(invoke("-sigma_sum", {any(column({1, 2, 3}))})), 6);
  EXPECT_EQ(reals(invoke("-CROSSPROD", {any(column({1, 0, 0})), any(column({0, 1, 0}))})),
            (std::vector<double>{0, 0, 1}));
  Anyval* u1 = any(metre());
  EXPECT_EQ(invoke("(-lambda (r f) f)", {u1, any(unit({}))}), u1);
}

}  // namespace
