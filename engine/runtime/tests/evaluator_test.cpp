// The evaluator object: value stack, evaluation by kind, function application, closures,
// element-wise application and the pack call-backs.
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include <gc/gc.h>

#include "evaluator_fixture.h"
#include "core/opcode_values.h"
#include "valuehelpers/engine_values.h"
#include "values/embedded.h"
#include "values/pack_protocol.h"

namespace runtime_test {
namespace {

TEST(ValueStackTest, GrowsWithinItsReservation) {
  ValueStack stack(65536, 131072);
  EXPECT_EQ(stack.committed_size(), 65536u);
  EXPECT_EQ(stack.reserved_size(), 131072u);
  char* end = stack.committed_end();
  ASSERT_TRUE(stack.grow());
  EXPECT_EQ(stack.committed_size(), 131072u);
  EXPECT_EQ(stack.committed_end(), end);
  EXPECT_EQ(stack.committed_start(), end - 131072);
  stack.committed_start()[0] = 1;  // the whole committed range is writable
  EXPECT_FALSE(stack.grow());
  EXPECT_EQ(stack.committed_size(), 131072u);
}

TEST(ValueStackTest, SizesAreRoundedToPages) {
  ValueStack stack(5, 0);
  EXPECT_EQ(stack.committed_size(), 4096u);
  EXPECT_EQ(stack.reserved_size(), 16384u);
  ValueStack small(65536, 4096);  // the commit never exceeds the reservation
  EXPECT_EQ(small.committed_size(), 4096u);
}

class Evaluator : public EvaluatorTest {};

TEST_F(Evaluator, KindTableRoutines) {
  // Values without a routine are their own result; a literal gives its payload.
  Anyval* s = value_of(aString::mk(gc(), "text"));
  EXPECT_EQ(e().evaluate(s), s);
  EXPECT_EQ(e().evaluate(nullptr), nullptr);
  EXPECT_EQ(real(e().evaluate(value_of(aEvalLiteral::mk(gc(), num(7))))), 7);
  // An application of a built-in to evaluated arguments.
  Anyval* inner = value_of(aEvalLiteral::mk(gc(), num(2)));
  Anyval* app = value_of(aApply::mk(gc(), plus(), cells({num(1), inner}), 0));
  EXPECT_EQ(real(e().evaluate(app)), 3);
  // The stack depth is what it was.
  Execute::Word* sp = e().stack_pointer();
  e().evaluate(app);
  EXPECT_EQ(e().stack_pointer(), sp);
}

TEST_F(Evaluator, ConditionalOpcode) {
  struct Case {
    Anyval* condition;
    double expected;
  };
  const Case cases[] = {{num(1), 10}, {num(0, 0), 20}, {num(-0.0, 0), 20},
                        {num(NAN), 20}, {num(0, 1), 10}};
  for (const Case& c : cases) {
    // The branch not taken would fail if it were evaluated.
    Anyval* bad = value_of(aApply::mk(gc(), num(3), nullptr, 0));
    Anyval* then_part = c.expected == 10 ? num(10) : bad;
    Anyval* else_part = c.expected == 20 ? num(20) : bad;
    Anyval* op = value_of(new_opcode_value(gc(), c.condition, then_part, else_part, 0));
    EXPECT_EQ(real(call(value_of(lambda(0, 0, op)), {})), c.expected);
  }
  Anyval* op = value_of(
      new_opcode_value(gc(), value_of(aString::mk(gc(), "s")), num(1), num(2), 0));
  EXPECT_EQ(message(call(value_of(lambda(0, 0, op)), {})), "must be scalar");
}

TEST_F(Evaluator, ApplyByKind) {
  Anyval* unit = value_of(sUnitZero);
  Execute::Word args[1] = {num(1)};
  EXPECT_EQ(e().apply(unit, args, 1), unit);
  EXPECT_THROW(e().apply(num(1), args, 1), ErrorCondition);
  try {
    e().apply(num(1), args, 1);
  } catch (const ErrorCondition& c) {
    EXPECT_EQ(message(c.value), "IllegalFunctionValue");
  }
}

TEST_F(Evaluator, LambdaArgumentCounts) {
  // (p0 p1) -> p0 - p1
  Anyval* body = program({instruction(OP_MINUS, reg(2), reg(3), nullptr, reg(1)),
                          instruction(OP_RETURN, reg(1))});
  Anyval* f = value_of(lambda(2, 0, body));
  EXPECT_EQ(real(call(f, {num(5), num(3)})), 2);
  EXPECT_EQ(message(call(f, {num(5), num(3), num(1)})), "too many arguments");
  EXPECT_EQ(message(call(f, {num(5)})), "too few arguments");
  Anyval* rest = value_of(lambda(2, 0, body, 0x20));
  EXPECT_EQ(real(call(rest, {num(5), num(3), num(1)})), 2);
  EXPECT_EQ(message(call(rest, {num(5)})), "too few arguments");
}

// A pack entry of declared arity 0 receives the count, then the arguments.
Anyval* count_arguments(XfnCallContext* ctx, int32_t count, Anyval** args) {
  double sum = count * 1000;
  for (int32_t i = 0; i < count; ++i) sum += as<sComplex>(args[i])->data.rp;
  return value_of(make_number(ctx->gc, sum, 0));
}

TEST_F(Evaluator, PackCallingConventions) {
  sFunctionInfo variable{nullptr, nullptr, {Num, 0}, 1};
  sXfnFuncInfo record{};
  record.fun_info = &variable;
  record.english_name = aString::mk(gc(), "count");
  record.Execute = xfn_entry(&count_arguments);
  Anyval* f = value_of(aFunction::mk(gc(), record, nullptr));
  Execute::Word args[3] = {num(1), num(2), num(3)};
  EXPECT_EQ(real(e().call_builtin(f, args, 3)), 3006);
  EXPECT_EQ(real(e().call_builtin(f, args, 0)), 0);
  // A fixed-arity built-in called with another count answers an error instead of reading
  // arguments that are not there.
  try {
    e().call_builtin(plus(), args, 3);
    ADD_FAILURE();
  } catch (const ErrorCondition& c) {
    EXPECT_EQ(message(c.value), "too many arguments");
  }
}

TEST_F(Evaluator, ElementwiseApplication) {
  Anyval* add_values = plus();
  Anyval* a = value_of(ts::testing::real_matrix(gc(), {{1, 2, 3}, {4, 5, 6}}));
  Anyval* b = value_of(ts::testing::real_matrix(gc(), {{1, 2}, {3, 4}}));
  Execute::Word mismatch[2] = {a, b};
  EXPECT_THROW(e().apply_vectorised(add_values, mismatch, 2), ErrorCondition);

  Execute::Word with_scalar[2] = {a, num(10)};
  Anyval* sum = e().apply_vectorised(add_values, with_scalar, 2);
  ASSERT_TRUE(is_kind(sum, Mat));
  EXPECT_EQ(text(sum), text(value_of(ts::testing::real_matrix(gc(), {{11, 12, 13}, {14, 15, 16}}))));
  EXPECT_EQ(as<sMatrix>(sum)->data.ivp, nullptr);

  Execute::Word complex[2] = {a, num(0, 1)};
  Anyval* shifted = e().apply_vectorised(add_values, complex, 2);
  ASSERT_NE(as<sMatrix>(shifted)->data.ivp, nullptr);
  EXPECT_EQ(as<sMatrix>(shifted)->data.ivp[5], 1);

  // A function of each element that answers a string: an array of embedded strings.
  Anyval* body = program({instruction(OP_MOVE_LIT, value_of(aString::mk(gc(), "x")))});
  Anyval* stringy = value_of(lambda(1, 0, body));
  Execute::Word one[1] = {b};
  Anyval* strings = e().apply_vectorised(stringy, one, 1);
  ASSERT_TRUE(is_kind(strings, Mat));
  EXPECT_NE(as<sMatrix>(strings)->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_TRUE(is_kind(embedded_value(as<sMatrix>(strings)->data.rvp[3]), Str));
}

// The arithmetic built-ins over plain arrays answer what the built-in answers for each pair
// of elements, bit for bit: strides beyond the rows, a missing real plane, complex parts, a
// number operand either side; an element that overflows or meets a NaN is the built-in's error.
TEST_F(Evaluator, ElementwiseArithmeticMatchesTheBuiltInPerElement) {
  const double big = 1e308;
  aMatrix* strided = ts::testing::matrix_from_rows(gc(), 2, 2, {0.1, -2.5, 3e-300, 7}, {}, 3, 99);
  aMatrix* complex = ts::testing::matrix_from_rows(gc(), 2, 2, {1.5, 0, -1, 1e10}, {0.25, -3, 0, 2});
  aMatrix* imaginary_only = ts::testing::matrix_from_rows(gc(), 2, 2, {}, {1, 2, 3, 4});
  aMatrix* huge = ts::testing::real_matrix(gc(), {{1, big}, {-big, 2}});
  aMatrix* with_nan = ts::testing::real_matrix(gc(), {{1, std::nan("")}, {3, 4}});
  struct Case {
    const char* what;
    Anyval* a;
    Anyval* b;
    bool fails;
  };
  const Case cases[] = {
      {"strided by complex", value_of(strided), value_of(complex), false},
      {"number by strided", num(0.3), value_of(strided), false},
      {"complex by complex number", value_of(complex), num(-0.7, 1.1), false},
      {"missing real plane", value_of(imaginary_only), value_of(strided), false},
      {"overflow", value_of(huge), num(big), true},
      {"NaN element", num(2), value_of(with_nan), true},
  };
  for (const char* name : {"-plus", "-sub", "-mult"}) {
    Anyval* f = builtin(name);
    ASSERT_NE(f, nullptr) << name;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ", " + c.what);
      Execute::Word args[2] = {c.a, c.b};
      Anyval* got = e().apply_vectorised(f, args, 2);
      // The expectation: the built-in on each pair of elements, in column order.
      Anyval* expected_error = nullptr;
      std::vector<scalar_val> expected;
      for (int32_t col = 0; col < 2 && expected_error == nullptr; ++col)
        for (int32_t row = 0; row < 2 && expected_error == nullptr; ++row) {
          Execute::Word pair[2];
          for (int k = 0; k < 2; ++k) {
            const auto* m = is_kind(args[k], Mat) ? as<sMatrix>(args[k]) : nullptr;
            pair[k] = m == nullptr ? args[k]
                                   : num(*matrix_element_real(m, row, col),
                                         *matrix_element_imag(m, row, col));
          }
          try {
            expected.push_back(as<sComplex>(e().call_builtin(f, pair, 2))->data);
          } catch (const ErrorCondition& error) {
            expected_error = error.value;
          }
        }
      // Subtraction of equal huge parts does not overflow.
      if (std::strcmp(name, "-sub") != 0 || std::strcmp(c.what, "overflow") != 0) {
        EXPECT_EQ(expected_error != nullptr, c.fails);
      }
      if (expected_error != nullptr) {
        EXPECT_TRUE(is_kind(got, Err)) << text(got);
        EXPECT_EQ(message(got), message(expected_error));
        continue;
      }
      ASSERT_TRUE(is_kind(got, Mat)) << text(got);
      const auto* m = as<sMatrix>(got);
      for (int32_t col = 0, k = 0; col < 2; ++col)
        for (int32_t row = 0; row < 2; ++row, ++k) {
          EXPECT_EQ(std::bit_cast<uint64_t>(*matrix_element_real(m, row, col)),
                    std::bit_cast<uint64_t>(expected[k].rp)) << row << "," << col;
          EXPECT_EQ(std::bit_cast<uint64_t>(*matrix_element_imag(m, row, col)),
                    std::bit_cast<uint64_t>(expected[k].ip)) << row << "," << col;
        }
    }
  }
}

// Operands the planes cannot stand for keep the element-by-element path: an array holding a
// string answers the built-in's error for that element.
TEST_F(Evaluator, ElementwiseArithmeticOverOtherOperands) {
  aMatrix* nested = ts::testing::real_matrix(gc(), {{1, 2}});
  nested->data.rvp[nested->_anr] = make_embedded(value_of(aString::mk(gc(), "s")));
  Execute::Word strings[2] = {value_of(nested), num(1)};
  Anyval* refused = e().apply_vectorised(builtin("-plus"), strings, 2);
  EXPECT_TRUE(is_kind(refused, Err)) << text(refused);
}

// A nested array among numbers: each element answers what the built-in answers for it, the
// nested one staying an embedded array and the numbers beside it numbers.
TEST_F(Evaluator, ElementwiseArithmeticOverNestedArrays) {
  aMatrix* outer = ts::testing::real_matrix(gc(), {{1, 2}, {3, 4}});
  outer->data.rvp[outer->_anr] = make_embedded(value_of(ts::testing::real_matrix(gc(), {{10, 20}})));
  outer->_flags |= MATRIX_HAS_EMBEDDED;
  Anyval* a = value_of(outer);
  struct Case {
    const char* name;
    Anyval* x;
    Anyval* y;
  };
  const Case cases[] = {{"-plus", a, a}, {"-plus", a, num(1)}, {"-sub", num(1), a}, {"-mult", a, num(2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + text(c.x) + " " + text(c.y));
    Anyval* f = builtin(c.name);
    Execute::Word args[2] = {c.x, c.y};
    Anyval* got = e().apply_vectorised(f, args, 2);
    ASSERT_TRUE(is_kind(got, Mat)) << text(got);
    const auto* m = as<sMatrix>(got);
    EXPECT_NE(m->_flags & MATRIX_HAS_EMBEDDED, 0);
    for (int32_t col = 0; col < 2; ++col)
      for (int32_t row = 0; row < 2; ++row) {
        Execute::Word pair[2];
        for (int k = 0; k < 2; ++k) {
          if (!is_kind(args[k], Mat)) {
            pair[k] = args[k];
            continue;
          }
          const auto* in = as<sMatrix>(args[k]);
          Anyval* slot = value_of(matrix_element_slot(in, row, col));
          pair[k] = slot != nullptr ? slot : num(*matrix_element_real(in, row, col));
        }
        Anyval* want = e().call_builtin(f, pair, 2);
        Anyval* slot = value_of(matrix_element_slot(m, row, col));
        EXPECT_EQ(slot != nullptr ? text(slot) : text(num(*matrix_element_real(m, row, col))), text(want))
            << row << "," << col;
      }
  }
}

// An element-wise call of f over the operands (registers or values) into register d, as the
// compiler makes it for a name called element by element.
Anyval* elementwise_call_instruction(const char* f, std::initializer_list<Anyval*> operands, intptr_t d) {
  aOpCode* op = make_operator_instruction(gc(), OP_CALL_VEC, nullptr, reg(d), 7);
  op->Params[0] = value_of(aList::mk(gc(), cells(operands), 0));
  op->Params[2] = builtin(f);
  return value_of(op);
}

// Same array answer to the bit (both planes, embedded values by their text), or the same error.
void expect_same_elementwise_answer(const Anyval* got, const Anyval* want) {
  ASSERT_EQ(is_kind(got, Mat), is_kind(want, Mat)) << text(got) << " / " << text(want);
  if (!is_kind(want, Mat)) {
    EXPECT_EQ(text(got), text(want));
    return;
  }
  const auto* g = as<sMatrix>(got);
  const auto* w = as<sMatrix>(want);
  ASSERT_EQ(g->data.dims[0], w->data.dims[0]);
  ASSERT_EQ(g->data.dims[1], w->data.dims[1]);
  EXPECT_EQ(g->data.ivp == nullptr, w->data.ivp == nullptr);
  int mismatches = 0;
  for (int32_t c = 0; c < w->data.dims[1]; ++c)
    for (int32_t r = 0; r < w->data.dims[0] && mismatches < 5; ++r) {
      const sAnyval* gs = matrix_element_slot(g, r, c);
      const sAnyval* ws = matrix_element_slot(w, r, c);
      const bool same = gs != nullptr || ws != nullptr
                            ? gs != nullptr && ws != nullptr && text(gs) == text(ws)
                            : std::bit_cast<uint64_t>(*matrix_element_real(g, r, c)) ==
                                      std::bit_cast<uint64_t>(*matrix_element_real(w, r, c)) &&
                                  *matrix_element_imag(g, r, c) == *matrix_element_imag(w, r, c);
      if (!same) {
        ++mismatches;
        ADD_FAILURE() << "element " << r << "," << c;
      }
    }
}

// v * v + y where the product is a fresh array that only the sum reads: the sum may write over
// it, and answers exactly what the two element-wise calls answer one after the other, for
// elements that are not finite, overflow, nested arrays and complex or infinite addends too.
TEST_F(Evaluator, ElementwiseSumOverAFreshProductAnswersAsTwoCalls) {
  constexpr int32_t kRows = 5000;
  const auto vector = [](std::initializer_list<std::pair<int32_t, double>> specials) {
    aMatrix* v = aMatrix::mk(gc(), kRows, 1, nullptr, nullptr);
    for (int32_t k = 0; k < kRows; ++k) v->data.rvp[k] = k * 0.5 - 900;
    for (const auto& [at, x] : specials) v->data.rvp[at] = x;
    return v;
  };
  aMatrix* nested = vector({});
  nested->data.rvp[17] = make_embedded(value_of(ts::testing::real_matrix(gc(), {{10, 20}})));
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  aMatrix* wide = aMatrix::mk(gc(), 100, 50, nullptr, nullptr);
  for (int32_t k = 0; k < 5000; ++k) wide->data.rvp[k] = k;
  struct Case {
    const char* name;
    aMatrix* v;
    Anyval* y;
    const char* op;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"plain", vector({}), num(1), "-plus"},
      {"difference", vector({}), num(0.25), "-sub"},
      {"product", vector({}), num(-3), "-mult"},
      {"NaN and infinities among the elements", vector({{3, nan}, {600, HUGE_VAL}, {4999, -HUGE_VAL}}), num(1),
       "-plus"},
      {"a sum that overflows at one element", vector({{2345, 1e154}}), num(1.7e308), "-plus"},
      {"an infinite addend", vector({}), num(HUGE_VAL), "-plus"},
      {"a NaN addend", vector({}), num(nan), "-plus"},
      {"a complex addend", vector({}), value_of(make_number(gc(), 1, 2)), "-plus"},
      {"a nested array", nested, num(1), "-plus"},
      {"several columns", wide, num(1), "-plus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // p0 is register 6 (four locals and the free slot before it).
    Anyval* body = program({elementwise_call_instruction("-mult", {reg(6), reg(6)}, 1),
                            elementwise_call_instruction(c.op, {reg(1), c.y}, 2), instruction(OP_RETURN, reg(2))});
    Anyval* got = call(value_of(lambda(1, 4, body)), {value_of(c.v)});
    Execute::Word square_args[2] = {value_of(c.v), value_of(c.v)};
    Anyval* square = e().apply_vectorised(builtin("-mult"), square_args, 2);
    Execute::Word sum_args[2] = {square, c.y};
    Anyval* want = is_kind(square, Err) ? square : e().apply_vectorised(builtin(c.op), sum_args, 2);
    // The program's errors carry the instruction's location.
    if (is_kind(want, Err)) want = e().attach_error_location(want, 7);
    expect_same_elementwise_answer(got, want);
  }
}

// A fresh product read again after the sum keeps its elements: (v * v + 1) - v * v is 1.
TEST_F(Evaluator, ElementwiseTemporaryReadTwiceIsKept) {
  constexpr int32_t kRows = 5000;
  aMatrix* v = aMatrix::mk(gc(), kRows, 1, nullptr, nullptr);
  for (int32_t k = 0; k < kRows; ++k) v->data.rvp[k] = k * 0.5;
  Anyval* body = program({elementwise_call_instruction("-mult", {reg(6), reg(6)}, 1),
                          elementwise_call_instruction("-plus", {reg(1), num(1)}, 2),
                          elementwise_call_instruction("-sub", {reg(2), reg(1)}, 3), instruction(OP_RETURN, reg(3))});
  Anyval* got = call(value_of(lambda(1, 4, body)), {value_of(v)});
  ASSERT_TRUE(is_kind(got, Mat)) << text(got);
  for (int32_t k = 0; k < kRows; ++k) ASSERT_EQ(as<sMatrix>(got)->data.rvp[k], 1.0) << k;
  // The operand itself is unchanged.
  for (int32_t k = 0; k < kRows; ++k) ASSERT_EQ(v->data.rvp[k], k * 0.5) << k;
}

// The elementary built-ins over a whole array answer, element for element and bit for bit,
// what one call per element answers: real arrays with complex answers (square roots and
// logarithms of negatives, asin beyond 1), complex arrays, several columns, errors.
TEST_F(Evaluator, ElementaryFunctionsOverArraysAnswerAsPerElement) {
  const auto ramp = [](int32_t rows, int32_t cols, double from, double step, bool complex) {
    aMatrix* m = aMatrix::mk(gc(), rows, cols, nullptr, complex ? aMatrix::mkDbl(gc(), rows * cols) : nullptr);
    for (int32_t k = 0; k < rows * cols; ++k) {
      m->data.rvp[k] = from + step * k;
      if (complex) m->data.ivp[k] = 0.5 - step * k;
    }
    return m;
  };
  struct Case {
    const char* what;
    const char* f;
    aMatrix* v;
  };
  const Case cases[] = {
      {"square roots of negatives and positives", "-sqrt", ramp(3000, 1, -1.5, 0.001, false)},
      {"logarithms of negatives", "ln", ramp(3000, 1, -2, 0.0013, false)},
      {"asin beyond one", "asin", ramp(3000, 1, -1.2, 0.0008, false)},
      {"only real answers", "-sqrt", ramp(3000, 1, 0.5, 0.001, false)},
      {"a complex array", "sin", ramp(3000, 1, -3, 0.002, true)},
      {"exp of a complex array", "exp", ramp(3000, 1, -3, 0.002, true)},
      {"several large columns", "-sqrt", ramp(200, 60, -4, 0.001, false)},
      {"several complex columns", "cos", ramp(200, 60, -4, 0.001, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* f = builtin(c.f);
    Execute::Word args[1] = {value_of(c.v)};
    Anyval* got = e().apply_vectorised(f, args, 1);
    ASSERT_TRUE(is_kind(got, Mat)) << text(got);
    const auto* m = as<sMatrix>(got);
    ASSERT_EQ(m->data.dims[0], c.v->data.dims[0]);
    ASSERT_EQ(m->data.dims[1], c.v->data.dims[1]);
    bool any_imaginary = false;
    int mismatches = 0;
    for (int32_t col = 0; col < m->data.dims[1]; ++col)
      for (int32_t row = 0; row < m->data.dims[0] && mismatches < 5; ++row) {
        Execute::Word element[1] = {value_of(
            make_number(gc(), *matrix_element_real(c.v, row, col), *matrix_element_imag(c.v, row, col)))};
        Anyval* want = e().call_builtin(f, element, 1);
        ASSERT_TRUE(is_kind(want, Num)) << text(want);
        const scalar_val z = as<sComplex>(want)->data;
        any_imaginary = any_imaginary || z.ip != 0;
        if (std::bit_cast<uint64_t>(*matrix_element_real(m, row, col)) != std::bit_cast<uint64_t>(z.rp) ||
            *matrix_element_imag(m, row, col) != z.ip) {
          ++mismatches;
          ADD_FAILURE() << row << "," << col << ": " << *matrix_element_real(m, row, col) << " "
                        << *matrix_element_imag(m, row, col) << " against " << text(want);
        }
      }
    EXPECT_EQ(m->data.ivp != nullptr, any_imaginary);
  }
}

// A logarithm over an array with a 0 among its elements is the built-in's error for that element.
TEST_F(Evaluator, ElementaryFunctionOverAnArrayFailsAtItsElement) {
  aMatrix* v = aMatrix::mk(gc(), 5000, 1, nullptr, nullptr);
  for (int32_t k = 0; k < 5000; ++k) v->data.rvp[k] = k - 2500.5;
  v->data.rvp[3210] = 0;
  Execute::Word args[1] = {value_of(v)};
  Anyval* got = e().apply_vectorised(builtin("ln"), args, 1);
  Execute::Word zero[1] = {num(0)};
  Anyval* want = nullptr;
  try {
    want = e().call_builtin(builtin("ln"), zero, 1);
  } catch (const ErrorCondition& c) {
    want = c.value;
  }
  ASSERT_TRUE(is_kind(want, Err)) << text(want);
  EXPECT_EQ(text(got), text(want));
}

// The array a large several-column call reads keeps its elements after the call's own arrays
// are collected and their space is used again.
TEST_F(Evaluator, ElementaryFunctionOverColumnsLeavesItsOperandWhole) {
  aMatrix* v = aMatrix::mk(gc(), 300, 40, nullptr, nullptr);
  for (int32_t k = 0; k < 12000; ++k) v->data.rvp[k] = k * 0.25;
  for (int round = 0; round < 3; ++round) {
    Execute::Word args[1] = {value_of(v)};
    ASSERT_TRUE(is_kind(e().apply_vectorised(builtin("sin"), args, 1), Mat));
    GC_gcollect();
    GC_gcollect();
    // New arrays of the same size may take released space.
    for (int k = 0; k < 4; ++k) aMatrix::mk(gc(), 300, 40, nullptr, nullptr)->data.rvp[0] = -1;
  }
  for (int32_t k = 0; k < 12000; ++k) ASSERT_EQ(v->data.rvp[k], k * 0.25) << k;
}

TEST_F(Evaluator, ClosuresKeepEnclosingLocals) {
  // outer(p) = (lambda () p + 1), the inner lambda reading p through its static link.
  Anyval* inner_body = program({instruction(OP_PLUS, local("p", 3, 1), num(1), nullptr, reg(1)),
                                instruction(OP_RETURN, reg(1))});
  aLambda* inner = lambda(0, 1, inner_body, 0, cells({id("p")}));
  Anyval* outer_body = program({instruction(OP_MOVE_VAR, value_of(inner), nullptr, nullptr, reg(1)),
                                instruction(OP_RETURN, reg(1))});
  Anyval* outer = value_of(lambda(1, 1, outer_body));
  Anyval* closure = call(outer, {num(41)});
  ASSERT_TRUE(is_kind(closure, Lam));
  EXPECT_NE(as<sLambda>(closure)->_closure, nullptr);
  // The outer call has returned and its frame is gone from the value stack; the stack is
  // reused by another call before the closure runs.
  call(outer, {num(-5)});
  EXPECT_EQ(real(call(closure, {})), 42);
}

TEST_F(Evaluator, CopyingApplyForPacks) {
  // (p0) -> p0 with a unit: the pack receives the bare value; its matrix argument is shared.
  Anyval* body = program({instruction(OP_RETURN, reg(2))});
  aLambda* identity = lambda(1, 0, body);
  Anyval* united = value_of(aUnitedValue::mk(gc(), value_of(sUnitZero), num(3)));
  sAnyval* out = nullptr;
  EXPECT_EQ(e().EvalLambda1(identity, united, &out), 0);
  EXPECT_EQ(real(out), 3);
  aMatrix* m = ts::testing::real_matrix(gc(), {{1}});
  EXPECT_EQ(e().EvalLambda2(lambda(2, 0, body), value_of(m), num(1), &out), 0);
  EXPECT_EQ(m->_copy_on_write_info, 1);
  EXPECT_NE(m->_flags & MATRIX_SHARED, 0);
  // A built-in as the function; its error comes back as the value, never as an exception.
  Anyval* text = value_of(aString::mk(gc(), "a"));
  EXPECT_EQ(e().EvalLambda2(as<sLambda>(plus()), text, num(1), &out), 0);
  EXPECT_TRUE(is_kind(out, Err));
  EXPECT_EQ(e().EvalLambda1(as<sLambda>(num(1)), num(1), &out), 0);
  EXPECT_EQ(message(out), "must be function");
}

TEST_F(Evaluator, SettingsThroughTheCallBack) {
  int32_t value = 0;
  e().SetSeed(77);
  EXPECT_EQ(e().GetSeed(&value), S_OK);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(seed_, 77);
  EXPECT_EQ(e().GetUnitSystem(&value), S_OK);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(e().GetExactEquality(&value), S_OK);
  EXPECT_EQ(value, 0);
  interruption_.stop_after = 1;
  EXPECT_EQ(e().ContinuingAction(1), S_OK);
  EXPECT_EQ(e().interrupted, 0);
  EXPECT_EQ(e().ContinuingAction(1), S_FALSE);
  EXPECT_EQ(e().interrupted, 1);
  void* object = nullptr;
  EXPECT_EQ(e().QueryInterface(IXfnToCore::iid, &object), E_NOINTERFACE);
  sAnyval* cell = nullptr;
  EXPECT_EQ(e().RegisterFunction(&cell), 0);
  EXPECT_EQ(e().DeleteIfNeeded(&cell), 0);
}

TEST_F(Evaluator, EnvironmentArgument) {
  Anyval* current = e().environment_argument(nullptr);
  EXPECT_EQ(environment_of(current), e().current_environment());
  EXPECT_EQ(environment_of(e().environment_argument(num(1.00000000001))),
            e().second_environment());
  EXPECT_EQ(environment_of(e().environment_argument(num(2))), e().current_environment());
  Anyval* list = ts::testing::list(gc(), {});
  EXPECT_EQ(e().environment_argument(list), list);
}

TEST_F(Evaluator, ErrorLocationChains) {
  Anyval* error = e().make_error_at("3.bad thing", 17, 0);
  EXPECT_EQ(message(error), "bad thing");
  EXPECT_EQ(as<sError>(error)->param_no, 3);
  EXPECT_EQ(as<sError>(error)->_error, 17);
  // Passing through another place chains that place in front.
  Anyval* outer = e().attach_error_location(error, 40);
  EXPECT_EQ(as<sError>(outer)->_error, 40);
  EXPECT_EQ(as<sError>(outer)->_next_error, error);
  EXPECT_EQ(e().attach_error_location(outer, 40), outer);
}

}  // namespace
}  // namespace runtime_test
