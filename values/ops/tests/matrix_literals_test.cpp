#include "valueops/matrix_literals.h"

#include "testsupport/thrown.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_text_fixture.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "valueops/parse_anyval.h"

namespace {

using namespace value_text_test;

class MatrixLiterals : public ValueTextTest {
 protected:
  Anyval* from(const char* literal) {
    return matrix_from_literal_form(gc(), parseAnyval(gc(), literal));
  }
  static std::vector<double> plane(const void* v, bool imaginary) {
    const auto* m = static_cast<const sMatrix*>(v);
    const double* p = imaginary ? m->data.ivp : m->data.rvp;
    if (p == nullptr) return {};
    return std::vector<double>(p, p + int64_t{m->data.dims[0]} * m->data.dims[1]);
  }
  Anyval* big(const char* real_text, const char* imag_text = nullptr) {
    return any(aBigComplex::mk(gc(), text(real_text),
                               imag_text != nullptr ? text(imag_text) : nullptr));
  }
  Anyval* literal(ts::gc_vector<Anyval*> rest) {
    rest.insert(rest.begin(), any(mkMatrix_sUnIdent));
    return any(list(rest));
  }
};

TEST_F(MatrixLiterals, LiteralListBecomesAMatrix) {
  Anyval* m = from("(-mkMatrix 2 2 1 2 3 4)");
  ASSERT_EQ(show(m), "[2 x 2]");
  EXPECT_EQ(plane(m, false), (std::vector<double>{1, 3, 2, 4}));
  EXPECT_TRUE(plane(m, true).empty()) << "no imaginary plane without imaginary parts";
  EXPECT_EQ(as<sMatrix>(m)->_flags, 0);

  Anyval* short_list = parseAnyval(gc(), "(-mkMatrix 2 2 1 2 3)");
  EXPECT_EQ(matrix_from_literal_form(gc(), short_list), short_list);

  Anyval* complex = from("(-mkMatrix 1 2 1+2i 3)");
  EXPECT_EQ(plane(complex, false), (std::vector<double>{1, 3}));
  EXPECT_EQ(plane(complex, true), (std::vector<double>{2, 0}));
  EXPECT_EQ(show(from("(-mkMatrix 1 1 5 6 7)")), "[1 x 1]") << "extra elements are ignored";
}

TEST_F(MatrixLiterals, NestedLiteralsAndOtherElementsAreEmbedded) {
  Anyval* m = from("(-mkMatrix 1 3 (-mkMatrix 1 1 7) \"s\" x)");
  ASSERT_EQ(show(m), "[1 x 3]");
  const auto* outer = as<sMatrix>(m);
  EXPECT_EQ(outer->_flags & MATRIX_HAS_EMBEDDED, MATRIX_HAS_EMBEDDED);
  const sAnyval* inner = embedded_value(outer->data.rvp[0]);
  ASSERT_EQ(show(inner), "[1 x 1]");
  EXPECT_EQ(as<sMatrix>(inner)->_copy_on_write_info, 1);
  EXPECT_EQ(as<sMatrix>(inner)->_flags & MATRIX_SHARED, MATRIX_SHARED);
  EXPECT_EQ(show(embedded_value(outer->data.rvp[1])), "\"s\"");
  EXPECT_EQ(show(embedded_value(outer->data.rvp[2])), "x");

  // An existing matrix stored twice is shared twice.
  aMatrix* shared = as<aMatrix>(from("(-mkMatrix 1 1 1)"));
  Anyval* twice = matrix_from_literal_form(gc(), literal({num(2), num(1), any(shared), any(shared)}));
  ASSERT_EQ(show(twice), "[2 x 1]");
  EXPECT_EQ(shared->_copy_on_write_info, 2);
}

TEST_F(MatrixLiterals, NaNElementsCannotForgeReferences) {
  const double forged = std::bit_cast<double>(uint64_t{0xFFFF000000001234});
  Anyval* m = matrix_from_literal_form(gc(), literal({num(1), num(1), num(forged, forged)}));
  ASSERT_EQ(show(m), "[1 x 1]");
  const double re = as<sMatrix>(m)->data.rvp[0];
  EXPECT_FALSE(is_embedded(re));
  EXPECT_EQ(std::bit_cast<uint64_t>(re),
            std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(as<sMatrix>(m)->_flags, 0);
}

TEST_F(MatrixLiterals, CountsFollowTheIntegerRule) {
  auto shape = [&](Anyval* rows, Anyval* cols) {
    return show(matrix_from_literal_form(gc(), literal({rows, cols, num(1), num(2)})));
  };
  EXPECT_EQ(shape(num(2.00000000001), num(1)), "[2 x 1]");
  EXPECT_EQ(shape(num(1, 1e-11), num(2)), "[1 x 2]");
  EXPECT_EQ(shape(big("2"), num(1)), "[2 x 1]");
  EXPECT_EQ(shape(any(aSymbolicExpression::mk(gc(), " 2", 0)), num(1)), "[2 x 1]");
  // Counts that give 0 (or less) leave the list as it is.
  for (Anyval* bad : {num(1.5), num(1, 1), num(-2), num(3e9), big("2e0"), str("2"),
                      any(aSymbolicExpression::mk(gc(), "2x", 0)), id("n")}) {
    Anyval* l = literal({bad, num(1), num(1), num(2)});
    EXPECT_EQ(matrix_from_literal_form(gc(), l), l) << show(bad);
  }
}

TEST_F(MatrixLiterals, ShortListWithHugeCountsAllocatesNothing) {
  const int calls = alloc_.dbl_vec_calls;
  Anyval* l = literal({num(100000), num(100000), num(1)});
  EXPECT_EQ(matrix_from_literal_form(gc(), l), l);
  EXPECT_EQ(alloc_.dbl_vec_calls, calls);
}

TEST_F(MatrixLiterals, OtherValuesStayThemselves) {
  for (const char* text : {"(-mkMatrix 1)", "(mkMatrix 1 1 1)", "(\"-mkMatrix\" 1 1 1)", "3",
                           "x", "()"}) {
    Anyval* v = parseAnyval(gc(), text);
    EXPECT_EQ(matrix_from_literal_form(gc(), v), v) << text;
  }
  EXPECT_EQ(matrix_from_literal_form(gc(), nullptr), nullptr);
}

TEST_F(MatrixLiterals, RoundTripThroughTheLiteralForm) {
  const char* text = "(-mkMatrix 2 3 1 2+1i (-mkMatrix 1 2 5 6) 4 \"s\" 0-3i)";
  Anyval* m = from(text);
  EXPECT_EQ(show(matrix_to_literal_form(gc(), m, false)),
            "(-mkMatrix 2 3 1 2+1i (-mkMatrix 1 2 5 6) 4 \"s\" 0-3i)");
  EXPECT_EQ(show(matrix_to_literal_form(gc(), m, true)),
            "(-mkMatrix 2 3 1 4 2+1i \"s\" (-mkMatrix 1 2 5 6) 0-3i)");
  Anyval* s = str("not a matrix");
  EXPECT_EQ(matrix_to_literal_form(gc(), s, false), s);
}

TEST_F(MatrixLiterals, IntegerFromBigNumber) {
  const char* key = "2.must be integer";
  auto with_key = [&](Anyval* b) {
    try {
      return std::to_string(integer_from_big_number(as<aBigComplex>(b), key));
    } catch (const char* thrown) {
      return std::string(thrown);
    }
  };
  auto without = [&](Anyval* b) { return integer_from_big_number(as<aBigComplex>(b), nullptr); };

  EXPECT_EQ(without(big("12.0000000000001")), 12);
  EXPECT_EQ(with_key(big("12.0000000000001")), "12");
  EXPECT_EQ(without(big("-7")), -7);
  EXPECT_EQ(without(big("  4 ")), 4);
  EXPECT_EQ(without(big("1e3")), 0) << "the letter e is not allowed";
  EXPECT_EQ(with_key(big("1e3")), key);
  EXPECT_EQ(without(big("3000000000")), 0);
  EXPECT_EQ(with_key(big("3000000000")), "0") << "too large gives 0, never the key";
  EXPECT_EQ(with_key(big("-3000000000")), "0");
  EXPECT_EQ(without(big("2.5")), 0);
  EXPECT_EQ(with_key(big("2.5")), key);
  EXPECT_EQ(with_key(big("2", "1")), key) << "an imaginary part";
  EXPECT_EQ(without(big("2", "1")), 0);
  EXPECT_EQ(with_key(big("")), key);
  EXPECT_EQ(with_key(big("-")), key);
  EXPECT_EQ(with_key(nullptr), key);
  EXPECT_EQ(without(nullptr), 0);
}

TEST_F(MatrixLiterals, NewRealMatrixAndAllocationFailure) {
  aMatrix* m = new_real_matrix(gc(), 2, 3);
  EXPECT_EQ(m->type, Mat);
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(m->cols(), 3);
  EXPECT_EQ(m->_anr, 2);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(plane(m, false), std::vector<double>(6, 0.0));

  auto failure_text = [](auto&& f) -> std::string {
    try {
      f();
    } catch (const std::bad_alloc& e) {
      return e.what();
    }
    return "(nothing thrown)";
  };
  EXPECT_EQ(failure_text([] { raise_allocation_failure(); }), "gc: memory allocation failed");
  EXPECT_EQ(failure_text([&] { new_real_matrix(gc(), -1, 2); }), "gc: memory allocation failed");
  EXPECT_EQ(failure_text([&] { new_real_matrix(gc(), 65536, 65536); }),
            "gc: memory allocation failed");
}

TEST_F(MatrixLiterals, ConsHelpers) {
  Cons* abc = chain({id("a"), id("b"), id("c")});
  Cons* de = chain({id("d"), id("e")});
  EXPECT_EQ(cons_append(gc(), nullptr, de), de);
  EXPECT_EQ(cons_append(gc(), abc, nullptr), abc);
  Cons* joined = cons_append(gc(), abc, de);
  EXPECT_EQ(show(aList::mk(gc(), joined, 0)), "(a b c d e)");
  EXPECT_NE(joined, abc);
  EXPECT_EQ(joined->tl()->tl()->tl(), de) << "the second chain itself ends the result";
  EXPECT_EQ(show(aList::mk(gc(), abc, 0)), "(a b c)") << "the first chain is not changed";

  EXPECT_EQ(cons_length(abc), 3);
  EXPECT_EQ(cons_length(nullptr), 0);

  Cons* reversed = cons_reverse_copy(gc(), abc);
  EXPECT_EQ(show(aList::mk(gc(), reversed, 0)), "(c b a)");
  EXPECT_EQ(show(aList::mk(gc(), abc, 0)), "(a b c)");
  EXPECT_EQ(cons_reverse_copy(gc(), nullptr), nullptr);

  Cons* all = cons_first_n(gc(), 5, abc);
  EXPECT_EQ(show(aList::mk(gc(), all, 0)), "(a b c)");
  EXPECT_NE(all, abc) << "new cells even when every element is taken";
  EXPECT_EQ(show(aList::mk(gc(), cons_first_n(gc(), 2, abc), 0)), "(a b)");
  EXPECT_EQ(cons_first_n(gc(), 0, abc), nullptr);
  EXPECT_EQ(cons_first_n(gc(), -1, abc), nullptr);
}

TEST_F(MatrixLiterals, ReadValueTemplate) {
  Anyval* v = num(3);
  EXPECT_EQ(show(read_value_template(gc(), "(-EVAL %a %s)", v, "t")), "(-EVAL 3 \"t\")");
  EXPECT_THROW(read_value_template(gc(), "(-EVAL %q)"), const char*);
}

TEST_F(MatrixLiterals, CompileAndApply) {
  TestEngine engine(gc());
  XfnCallContext ctx{gc(), &engine};
  Anyval* source = id("f");
  EXPECT_EQ(show(compile_and_apply(&ctx, 4, source)), "40");
  EXPECT_EQ(engine.compiled_source, source);

  auto thrown = [&](int n) {
    return ts::testing::thrown_key([&] { compile_and_apply(&ctx, n, source); }, "(nothing thrown)");
  };
  engine.compile_result = E_FAIL;
  EXPECT_EQ(thrown(1), "unknown error");
  engine.compile_result = S_OK;
  engine.compiled_kind = List;
  EXPECT_EQ(thrown(1), "unknown error");
  engine.compiled_kind = Lam;
  engine.eval_result = E_FAIL;
  EXPECT_EQ(thrown(1), "unknown error");

  XfnCallContext no_engine{gc(), nullptr};
  EXPECT_THROW(compile_and_apply(&no_engine, 1, source), const char*);
}

}  // namespace
