// The interpreter: registers and number cells, jumps and traps, arithmetic faults, array
// elements, units, interruption and machine-stack overflow.
#include <cmath>

#include "evaluator_fixture.h"
#include "runtime/iterators.h"
#include "values/identifier_tables.h"

namespace runtime_test {
namespace {

class Interpreting : public EvaluatorTest {};

Anyval* label(int index) { return num(index); }

TEST_F(Interpreting, EmptyProgramIsInvalid) {
  EXPECT_EQ(run(program({})), value_of(sError_Invalid));
}

TEST_F(Interpreting, ResultOfTheLastValueProducingInstruction) {
  // BRANCH without a destination, SET_ORIGIN and the trap instructions keep the result.
  EXPECT_EQ(real(run(program({instruction(OP_MOVE_LIT, num(4)),
                              instruction(OP_BRANCH, label(2)),
                              instruction(OP_SET_ORIGIN, num(0))}))),
            4);
  EXPECT_EQ(real(run(program({instruction(OP_MOVE_LIT, num(4)),
                              instruction(OP_BRANCH, label(2), num(9), nullptr, reg(1)),
                              instruction(OP_TRAP_SET, label(0))}))),
            9);
}

TEST_F(Interpreting, TestsOfZero) {
  Anyval* marker = value_of(not_available_sUnIdent);
  // TEST jumps over the MOVE when the value is not zero; TEST_NOT when it is.
  const auto outcome = [&](int32_t opcode, Anyval* v) {
    return real(run(program({instruction(opcode, label(2), v),
                             instruction(OP_MOVE_LIT, num(1)),
                             instruction(OP_MOVE_LIT, num(2))})));
  };
  EXPECT_EQ(outcome(OP_TEST, marker), 2);  // not-available counts as zero: no jump, then 1, 2
  EXPECT_EQ(outcome(OP_TEST, num(3)), 2);
  EXPECT_EQ(outcome(OP_TEST_NOT, marker), 2);
  Anyval* failed = run(program({instruction(OP_MOVE_LIT, num(1)),
                                instruction(OP_TEST, label(0),
                                            value_of(ts::testing::real_matrix(gc(), {{1}})),
                                            nullptr, nullptr, 23)}));
  EXPECT_EQ(message(failed), "must be scalar");
  EXPECT_EQ(as<sError>(failed)->_error, 23);
  // TEST_ELSE: a zero jumps without storing; anything else is the result.
  EXPECT_EQ(real(run(program({instruction(OP_MOVE_LIT, num(5)),
                              instruction(OP_TEST_ELSE, label(3), num(0)),
                              instruction(OP_MOVE_LIT, num(6))}))),
            5);
}

TEST_F(Interpreting, RegistersHoldNumberCells) {
  // 3 := 2 + 5 in register 3's cell; x (slot 1 one frame up) := a heap copy; then 3 := 0.
  Anyval* body = program({instruction(OP_PLUS, num(2), num(5), nullptr, reg(3)),
                          instruction(OP_MOVE_VAR, reg(3), nullptr, nullptr, reg(1)),
                          instruction(OP_PLUS, num(0), num(0), nullptr, reg(3)),
                          instruction(OP_RETURN, reg(1))});
  Anyval* copied = call(value_of(lambda(0, 3, body)), {});
  EXPECT_EQ(real(copied), 7);
  // A result left in a number cell outlives the run as a heap number.
  Anyval* cell_result = call(value_of(lambda(0, 3, program({instruction(
                                                       OP_TIMES, num(6), num(7), nullptr, reg(2)),
                                                   instruction(OP_RETURN, reg(2))}))),
                             {});
  EXPECT_EQ(real(cell_result), 42);
  call(value_of(lambda(0, 3, program({instruction(OP_TIMES, num(1), num(1), nullptr, reg(2))}))),
       {});
  EXPECT_EQ(real(cell_result), 42);
}

TEST_F(Interpreting, ArithmeticFaultsAtTheirLocation) {
  struct Case {
    int32_t opcode;
    Anyval* a;
    Anyval* b;
    const char* key;
  };
  const Case cases[] = {
      {OP_DIVIDE, num(1), num(0), "singularity"},
      {OP_TIMES, num(1e300), num(1e300), "overflow"},
      {OP_POWER, num(0), num(-1), "singularity"},
  };
  for (const Case& c : cases) {
    Anyval* r = run(program({instruction(c.opcode, c.a, c.b, nullptr, reg(1), 31)}));
    EXPECT_EQ(message(r), c.key);
    EXPECT_EQ(as<sError>(r)->_error, 31) << c.key;
  }
  // Infinities that come in are no fault.
  EXPECT_TRUE(std::isinf(real(run(program({instruction(OP_PLUS, num(INFINITY), num(1))})))));
  // Operands that are not both numbers go to the pack function of the operator.
  Anyval* m = value_of(ts::testing::real_matrix(gc(), {{1, 2}}));
  Anyval* sum = run(program({instruction(OP_PLUS, m, num(1), plus())}));
  EXPECT_EQ(text(sum), text(value_of(ts::testing::real_matrix(gc(), {{2, 3}}))));
}

// Sums, differences and products of numbers into a register's cell answer what the same
// step answers without a register: finite answers, infinities that come in, faults.
TEST_F(Interpreting, ArithmeticIntoRegistersAnswersAsWithoutThem) {
  struct Case {
    int32_t opcode;
    Anyval* a;
    Anyval* b;
  };
  const Case cases[] = {
      {OP_PLUS, num(2), num(0.5)},          {OP_MINUS, num(2), num(0.5, -1)},
      {OP_TIMES, num(1, 2), num(3, -1)},    {OP_PLUS, num(INFINITY), num(1)},
      {OP_MINUS, num(INFINITY), num(INFINITY)}, {OP_PLUS, num(1e308), num(1e308)},
      {OP_TIMES, num(1e300), num(1e300)},   {OP_MINUS, num(NAN), num(1)},
  };
  for (const Case& c : cases) {
    const Anyval* alone = run(program({instruction(c.opcode, c.a, c.b, nullptr, nullptr, 9)}));
    const Anyval* in_registers = run(program({
        instruction(OP_MOVE_LIT, c.a, nullptr, nullptr, reg(1)),
        instruction(OP_MOVE_LIT, c.b, nullptr, nullptr, reg(2)),
        instruction(c.opcode, reg(1), reg(2), nullptr, reg(3), 9),
        instruction(OP_RETURN, reg(3)),
    }));
    EXPECT_EQ(text(in_registers), text(alone)) << c.opcode << " " << text(c.a) << " " << text(c.b);
    if (is_kind(alone, Err)) {
      EXPECT_EQ(as<sError>(in_registers)->_error, 9);
    }
  }
}

TEST_F(Interpreting, ArrayElements) {
  Anyval* column = value_of(ts::testing::real_matrix(gc(), {{10}, {20}, {30}}));
  Anyval* square = value_of(ts::testing::real_matrix(gc(), {{1, 2}, {3, 4}}));
  const auto element = [&](Anyval* m, Anyval* i, Anyval* j) {
    return run(program({instruction(OP_AREF, m, i, j, reg(1), 50), instruction(OP_RETURN, reg(1))}));
  };
  EXPECT_EQ(real(element(column, num(1.00000000001), nullptr)), 20);
  EXPECT_EQ(as<sError>(element(column, num(3), nullptr))->param_no, 6);
  EXPECT_EQ(message(element(column, num(3), nullptr)), "index out of bounds");
  EXPECT_EQ(message(element(column, num(1.5), nullptr)), "index out of bounds");
  EXPECT_EQ(message(element(square, num(0), nullptr)), "must be vector");
  EXPECT_EQ(real(element(square, num(1), num(0))), 3);
  EXPECT_EQ(as<sError>(element(square, num(0), num(2)))->param_no, 10);
  EXPECT_EQ(message(element(num(1), num(0), nullptr)), "must be array");
  // Whole rows and columns.
  Anyval* dots = value_of(dotdot_sUnIdent);
  EXPECT_EQ(text(element(square, dots, num(1))),
            text(value_of(ts::testing::real_matrix(gc(), {{2}, {4}}))));
  EXPECT_EQ(text(element(square, num(1), dots)),
            text(value_of(ts::testing::real_matrix(gc(), {{3, 4}}))));
  EXPECT_EQ(element(square, dots, dots), square);
  // With ORIGIN 1 the first element is element 1.
  Anyval* r = run(program({instruction(OP_SET_ORIGIN, num(1)),
                           instruction(OP_AREF, column, num(1), nullptr, reg(1)),
                           instruction(OP_RETURN, reg(1))}));
  EXPECT_EQ(real(r), 10);
  set_origin(0);
}

TEST_F(Interpreting, UnitsAndDimensionChecks) {
  UnitPowers metre{{0, 1}};
  Anyval* m = value_of(aUnit::mk(gc(), metre));
  Anyval* united = run(program({instruction(OP_UV, m, num(3))}));
  ASSERT_TRUE(is_kind(united, UnitedValue));
  EXPECT_EQ(real(united_value_of(united)), 3);
  EXPECT_EQ(real(run(program({instruction(OP_UV, value_of(sUnitZero), num(3))}))), 3);
  EXPECT_EQ(run(program({instruction(OP_UV, m, value_of(not_available_sUnIdent))})),
            value_of(sError_Invalid));

  UnitPowers tiny{{0, 1e-300}};
  Anyval* nearly = value_of(aUnit::mk(gc(), tiny));
  Anyval* failed = run(program({instruction(OP_DIMLESS, nearly, nullptr, nullptr, nullptr, 8)}));
  EXPECT_EQ(message(failed), "must be dimensionless");
  EXPECT_EQ(as<sError>(failed)->param_no, 1);
  EXPECT_EQ(message(run(program({instruction(OP_DIMLESS, m, num(1))}))), "incompatible units");
  EXPECT_EQ(run(program({instruction(OP_DIMLESS, value_of(sUnitZero))})), value_of(sUnitZero));
  EXPECT_EQ(run(program({instruction(OP_UNIT_OF, united)})), m);
  EXPECT_EQ(run(program({instruction(OP_UNIT_OF, num(1))})), value_of(sUnitZero));
}

// Unit and value parts of registers inside a run answer what the same instruction answers on
// literal operands as a run's first step: numbers, united values, units, failed checks.
TEST_F(Interpreting, UnitPartsOfRegistersAnswerAsTheGeneralPath) {
  UnitPowers metre{{0, 1}};
  Anyval* m = value_of(aUnit::mk(gc(), metre));
  Anyval* metres = run(program({instruction(OP_UV, m, num(3))}));
  Anyval* zero = value_of(sUnitZero);
  Anyval* eqdims = builtin("-EqDims");
  ASSERT_NE(eqdims, nullptr);
  struct Case {
    const char* what;
    int32_t opcode;
    Anyval* a;
    Anyval* b;
    bool b_in_register;
    Anyval* c;
  };
  const Case cases[] = {
      {"value of a number", OP_VALUE_OF, num(2), nullptr, false, nullptr},
      {"value of a united value", OP_VALUE_OF, metres, nullptr, false, nullptr},
      {"unit of a number", OP_UNIT_OF, num(2), nullptr, false, nullptr},
      {"unit of a united value", OP_UNIT_OF, metres, nullptr, false, nullptr},
      {"unit of a unit", OP_UNIT_OF, m, nullptr, false, nullptr},
      {"dimensionless", OP_DIMLESS, zero, num(1), false, nullptr},
      {"not dimensionless", OP_DIMLESS, m, num(1), false, nullptr},
      {"number without a unit", OP_UV, zero, num(4), true, nullptr},
      {"number with a unit", OP_UV, m, num(4), true, nullptr},
      {"united value without a unit", OP_UV, zero, metres, true, nullptr},
      {"equal dimensions", OP_CALL_2VU, zero, zero, true, eqdims},
      {"unequal dimensions", OP_CALL_2VU, zero, m, true, eqdims},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Anyval* alone = run(program({instruction(c.opcode, c.a, c.b, c.c)}));
    const Anyval* in_registers = run(program({
        instruction(OP_MOVE_LIT, c.a, nullptr, nullptr, reg(1)),
        instruction(OP_MOVE_LIT, c.b, nullptr, nullptr, reg(2)),
        instruction(c.opcode, reg(1), c.b_in_register ? reg(2) : c.b, c.c, reg(3)),
        instruction(OP_RETURN, reg(3)),
    }));
    EXPECT_EQ(text(in_registers), text(alone));
    if (is_kind(alone, Err)) {
      EXPECT_EQ(message(in_registers), message(alone));
    }
  }
}

// The loop polls at its jump back even when every other step is a unit part.
TEST_F(Interpreting, InterruptionStopsALoopOfUnitParts) {
  interruption_.stop_after = 2;
  Anyval* endless = program({instruction(OP_MOVE_LIT, num(1), nullptr, nullptr, reg(1)),
                             instruction(OP_UNIT_OF, reg(1), nullptr, nullptr, reg(2)),
                             instruction(OP_DIMLESS, reg(2)),
                             instruction(OP_VALUE_OF, reg(1), nullptr, nullptr, reg(3)),
                             instruction(OP_BRANCH, label(1))});
  EXPECT_EQ(message(run(endless)), "interrupted");
  EXPECT_EQ(interruption_.queries, 3);
}

TEST_F(Interpreting, TrapsCatchErrors) {
  // on error: the handler at 3 gives 99; an error inside the guarded part jumps there.
  Anyval* guarded = program({instruction(OP_TRAP_SET, label(3)),
                             instruction(OP_DIVIDE, num(1), num(0), nullptr, reg(1)),
                             instruction(OP_TRAP_POP, label(4)),
                             instruction(OP_MOVE_LIT, num(99), nullptr, nullptr, reg(1)),
                             instruction(OP_MOVE_VAR, reg(1))});
  EXPECT_EQ(real(call(value_of(lambda(0, 2, guarded)), {})), 99);
  // The same error outside any trap ends the run with the instruction's location.
  Anyval* bare = run(program({instruction(OP_DIVIDE, num(1), num(0), nullptr, reg(1), 12),
                              instruction(OP_MOVE_LIT, num(5))}));
  EXPECT_EQ(message(bare), "singularity");
  EXPECT_EQ(as<sError>(bare)->_error, 12);
  // Without an error the guarded value passes.
  Anyval* fine = program({instruction(OP_TRAP_SET, label(3)),
                          instruction(OP_PLUS, num(1), num(1), nullptr, reg(1)),
                          instruction(OP_TRAP_POP, label(4)),
                          instruction(OP_MOVE_LIT, num(99), nullptr, nullptr, reg(1)),
                          instruction(OP_MOVE_VAR, reg(1))});
  EXPECT_EQ(real(call(value_of(lambda(0, 2, fine)), {})), 2);
}

TEST_F(Interpreting, LoopsOverIterators) {
  // acc := 0; for i in 1, 2 .. n: acc := acc + i * i (n is register 6 = the parameter).
  Anyval* body = program({
      instruction(OP_MOVE_LIT, num(0), nullptr, nullptr, reg(1)),         // 0 acc := 0
      instruction(OP_ITERATOR, reg(6), num(1), nullptr, reg(4)),          // 1 holder
      instruction(OP_FIRST, reg(4), nullptr, nullptr, reg(2)),            // 2 i := first
      instruction(OP_TIMES, reg(2), reg(2), nullptr, reg(3)),             // 3 square
      instruction(OP_PLUS, reg(1), reg(3), nullptr, reg(1)),              // 4 acc += square
      instruction(OP_ITERATE, label(3), reg(4), nullptr, reg(2)),         // 5 next i
      instruction(OP_RETURN, reg(1)),                                     // 6
  });
  Anyval* f = value_of(lambda(1, 4, body));
  Anyval* up_to_10 = value_of(aRange::mk(gc(), num(1), num(2), num(10)));
  EXPECT_EQ(real(call(f, {up_to_10})), 385);
  EXPECT_EQ(message(call(f, {num(3)})), "must be range");
  Anyval* empty = value_of(aRange::mk(gc(), num(1), num(2), num(0)));
  EXPECT_EQ(message(call(f, {empty})), "empty iterator");
}

TEST_F(Interpreting, InterruptionStopsAnEndlessLoop) {
  interruption_.stop_after = 2;
  Anyval* endless = program({instruction(OP_BRANCH, label(0))});
  Anyval* r = run(endless);
  EXPECT_EQ(message(r), "interrupted");
  EXPECT_EQ(interruption_.queries, 3);
  EXPECT_EQ(e().interrupted, 1);
}

TEST_F(Interpreting, DeepRecursionOverflowsCleanly) {
  // f(self, n) = if n then self(self, n - 1) else 0; t is register 1, self 3, n 4.
  Anyval* body = program({
      instruction(OP_TEST_NOT, label(3), reg(4)),
      instruction(OP_MINUS, reg(4), num(1), nullptr, reg(1)),
      value_of(make_call_instruction(gc(), local("self", 3), cells({local("self", 3), reg(1)}),
                                     reg(1), 77, 0, 0, 0)),
      instruction(OP_RETURN, reg(1)),
  });
  Anyval* f = value_of(lambda(2, 1, body));
  Anyval* deep = call(f, {f, num(1e6)});
  EXPECT_EQ(message(deep), "stack overflow");
  // The evaluator works afterwards.
  EXPECT_EQ(real(call(f, {f, num(100)})), 0);
  EXPECT_EQ(real(run(program({instruction(OP_PLUS, num(1), num(2))}))), 3);
}

TEST(Iterators, RangesMatricesListsAndNumbers) {
  const auto values = [](Anyval* v) {
    std::string out;
    opIterator* it = make_iterator(gc(), v);
    if (it == nullptr) return std::string("none");
    while (it->next()) {
      if (it->element != nullptr && !is_kind(it->element, Num))
        out += text(it->element) + " ";
      else
        out += std::to_string(static_cast<int>(it->real)) +
               (it->imaginary != 0 ? "i" + std::to_string(static_cast<int>(it->imaginary)) : "") +
               " ";
    }
    return out;
  };
  const auto range = [](double a, double b, double c) {
    return value_of(aRange::mk(gc(), num(a), num(b), num(c)));
  };
  EXPECT_EQ(values(range(1, 2, 5)), "1 2 3 4 5 ");
  EXPECT_EQ(values(range(5, 4, 1)), "5 4 3 2 1 ");
  EXPECT_EQ(values(range(1, 2, 0)), "");
  EXPECT_EQ(values(range(1, 1, 5)), "");
  aMatrix* m = ts::testing::real_matrix(gc(), {{1, 2, 3}, {4, 5, 6}});
  EXPECT_EQ(values(value_of(m)), "1 4 2 5 3 6 ");
  m->data.ivp = aMatrix::mkDbl(gc(), 6);
  m->data.ivp[1] = 7;
  EXPECT_EQ(values(value_of(m)), "1 4i7 2 5 3 6 ");
  EXPECT_EQ(values(ts::testing::list(gc(), {range(1, 2, 3), num(7), ts::testing::list(gc(), {})})),
            "1 2 3 7 ");
  EXPECT_EQ(values(num(9)), "9 ");
  EXPECT_EQ(values(value_of(aString::mk(gc(), "s"))), "none");
  aMatrix* no_columns = aMatrix::mk(gc(), 2, 1, nullptr, nullptr);
  no_columns->data.dims[1] = 0;
  EXPECT_EQ(values(value_of(no_columns)), "");

  // 0, 0.1 .. 1 yields 11 values, the last the sum of ten additions.
  opIterator* tenths = make_iterator(gc(), range(0, 0.1, 1));
  int count = 0;
  double last = 0, sum = 0;
  while (tenths->next()) {
    ++count;
    last = tenths->real;
  }
  for (int k = 0; k < 10; ++k) sum += 0.1;
  EXPECT_EQ(count, 11);
  EXPECT_EQ(last, sum);
}

TEST(RangeStepCount, Table) {
  struct Case {
    double first, last, step;
    bool ok;
    int32_t count;
  };
  const Case cases[] = {{1, 10, 1, true, 10}, {0, 1, 0.1, true, 11}, {1, 0, 1, false, 0},
                        {1, 5, 0, false, 0},  {0, 2e9, 1, false, 0}, {10, 1, -1, true, 10}};
  for (const Case& c : cases) {
    int32_t count = 0;
    EXPECT_EQ(range_step_count(c.first, c.last, c.step, &count), c.ok) << c.first << " " << c.last;
    if (c.ok) {
      EXPECT_EQ(count, c.count);
    }
  }
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

// Built-ins that throw a value instead of answering one.
Anyval* throws_error(XfnCallContext* ctx, Anyval*) {
  throw value_of(mkError(ctx, "thrown key", 0, 0));
}
Anyval* throws_number(XfnCallContext*, Anyval* x) { throw x; }

TEST_F(Interpreting, ValuesThrownByBuiltIns) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*);
  Anyval* error = pack_function("throws_error", Any_to_Any, xfn_entry(static_cast<Entry>(&throws_error)));
  Anyval* stop = pack_function("throws_number", Any_to_Any, xfn_entry(static_cast<Entry>(&throws_number)));
  auto through_interpreter = [&](Anyval* f) {
    return run(program({value_of(make_call_instruction(gc(), f, cells({num(7)}), reg(1), 0, 0, 0, 0)),
                        instruction(OP_PLUS, reg(1), num(1))}));
  };
  auto through_application = [&](Anyval* f) {
    Anyval* body = value_of(aApply::mk(gc(), f, cells({num(7)}), 0));
    return call(value_of(lambda(0, 0, body)), {});
  };
  // A thrown error value keeps its key.
  EXPECT_EQ(message(through_interpreter(error)), "thrown key");
  EXPECT_EQ(message(through_application(error)), "thrown key");
  // Any other thrown value ends the evaluation at once and is its value (a range loop's step).
  EXPECT_EQ(real(through_interpreter(stop)), 7);
  EXPECT_EQ(real(through_application(stop)), 7);
  // The evaluator works afterwards.
  EXPECT_EQ(real(run(program({instruction(OP_PLUS, num(1), num(2))}))), 3);
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

// A built-in answering a fresh pair of its two arguments, as a pack's point maker does.
Anyval* pair_of_arguments(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return value_of(aPair::mk(ctx->gc, a, b));
}

// A pair answered by a built-in from number cells outlives the run that filled the cells,
// whichever element came from a cell; a later run over the same cells leaves it alone.
TEST_F(Interpreting, PairsOfNumberCellsOutliveTheirRun) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  Anyval* pair_of = pack_function("pair_of", Any_Any_to_Any,
                                  xfn_entry(static_cast<Entry>(&pair_of_arguments)));
  struct Case {
    bool first_from_cell;
    bool second_from_cell;
  };
  const Case cases[] = {{false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    // 2 := 3 * 2 in its cell; 3 := pair_of(2 or 1, 2 or 1); return 3.
    Anyval* body = program(
        {instruction(OP_TIMES, num(3), num(2), nullptr, reg(2)),
         value_of(make_call_instruction(gc(), pair_of,
                                        cells({c.first_from_cell ? reg(2) : num(1),
                                               c.second_from_cell ? reg(2) : num(1)}),
                                        reg(3), 0, 0, 0, 0)),
         instruction(OP_RETURN, reg(3))});
    Anyval* answer = call(value_of(lambda(0, 3, body)), {});
    ASSERT_TRUE(is_kind(answer, APair));
    // Another run writes its own number into the same cell.
    call(value_of(lambda(0, 3, program({instruction(OP_TIMES, num(7), num(9), nullptr, reg(2))}))),
         {});
    const auto* pair = as<sPair>(answer);
    for (const auto& [element, from_cell] :
         {std::pair{pair->_first, c.first_from_cell}, std::pair{pair->_second, c.second_from_cell}}) {
      ASSERT_TRUE(is_kind(element, Num));
      EXPECT_EQ(as<sComplex>(element)->data.rp, from_cell ? 6 : 1)
          << "cells " << c.first_from_cell << c.second_from_cell;
    }
  }
}

// Orderings of two numbers in registers, answered by the interpreter itself where it can,
// answer as the built-ins do: ties within the relative tolerance, values near the largest and
// the smallest doubles, infinities, NaN, complex operands and units.
TEST_F(Interpreting, OrderingsInRegistersAnswerAsTheBuiltIns) {
  const char* const names[] = {"-lthan", "-LTEQ", "-gthan", "-GTEQ"};
  UnitPowers metre{{0, 1}};
  Anyval* const m = value_of(aUnit::mk(gc(), metre));
  Anyval* const two_metres = run(program({instruction(OP_UV, m, num(2))}));
  const double big = 1.7e308;
  const std::pair<Anyval*, Anyval*> pairs[] = {
      {num(1), num(2)},
      {num(2), num(1)},
      {num(1), num(1 + 0.9e-12)},   // within the tolerance: a tie
      {num(1), num(1 + 1.1e-12)},   // beyond it
      {num(-1), num(-1 - 0.9e-12)},
      {num(big), num(big * (1 + 1e-13))},
      {num(-big), num(big)},
      {num(1e-308), num(-1e-308)},  // both below the smallest magnitudes compared
      {num(0), num(2e-307)},
      {num(INFINITY), num(INFINITY)},
      {num(-INFINITY), num(1)},
      {num(NAN), num(1)},
      {num(1), num(NAN)},
      {num(0, 1), num(0, 2)},
      {num(1, 1), num(1)},
      {num(1), num(0, 1)},
      {two_metres, num(2)},
  };
  for (const char* name : names) {
    Anyval* const f = builtin(name);
    ASSERT_NE(f, nullptr) << name;
    for (const auto& [a, b] : pairs) {
      const Anyval* inline_answer = run(program({
          instruction(OP_MOVE_LIT, a, nullptr, nullptr, reg(1)),
          instruction(OP_MOVE_LIT, b, nullptr, nullptr, reg(2)),
          instruction(OP_CALL_2, reg(1), reg(2), f, reg(3), 5),
          instruction(OP_RETURN, reg(3)),
      }));
      const Anyval* built_in = run(program({
          instruction(OP_CALL, value_of(aList::mk(gc(), cells({a, b}), 0)), nullptr, f, reg(3), 5),
          instruction(OP_RETURN, reg(3)),
      }));
      const auto shown = [](const Anyval* v) { return is_kind(v, Err) ? message(v) : text(v); };
      EXPECT_EQ(shown(inline_answer), shown(built_in))
          << name << " " << text(a) << " " << text(b);
    }
  }
}

// A test of an ordering's answer takes the way that answer gives, whether it follows the
// ordering at once or not, and leaves the result (and destination) a test leaves: the condition.
TEST_F(Interpreting, TestsOfAnOrderingTakeTheWayOfItsAnswer) {
  const std::pair<Anyval*, Anyval*> pairs[] = {
      {num(1), num(2)}, {num(2), num(1)}, {num(1), num(1)}, {num(NAN), num(1)}, {num(0, 1), num(1)}};
  enum Shape { NEXT, NEXT_WITH_DESTINATION, OF_A_COPY };
  const auto shown = [](const Anyval* v) { return is_kind(v, Err) ? message(v) : text(v); };
  for (const char* name : {"-lthan", "-GTEQ"}) {
    Anyval* const f = builtin(name);
    ASSERT_NE(f, nullptr) << name;
    for (const auto& [a, b] : pairs) {
      Anyval* const ordering = instruction(OP_CALL_2, reg(1), reg(2), f, reg(3), 5);
      const Anyval* answer = run(program({
          instruction(OP_MOVE_LIT, a, nullptr, nullptr, reg(1)),
          instruction(OP_MOVE_LIT, b, nullptr, nullptr, reg(2)),
          ordering,
          instruction(OP_RETURN, reg(3)),
      }));
      for (const int32_t opcode : {OP_TEST, OP_TEST_NOT}) {
        for (const Shape shape : {NEXT, NEXT_WITH_DESTINATION, OF_A_COPY}) {
          // The ordering into register 3 and a copy of it in register 4 (in either order);
          // the test jumps to the end, or with a destination (register 2) to its return; 10
          // when it does not jump.
          const bool into_2 = shape == NEXT_WITH_DESTINATION;
          Anyval* const copy = instruction(OP_REF, reg(3), nullptr, nullptr, reg(4));
          const Anyval* got = run(program({
              instruction(OP_MOVE_LIT, a, nullptr, nullptr, reg(1)),
              instruction(OP_MOVE_LIT, b, nullptr, nullptr, reg(2)),
              shape == OF_A_COPY ? ordering : copy,
              shape == OF_A_COPY ? copy : ordering,
              instruction(opcode, label(into_2 ? 6 : 7), shape == OF_A_COPY ? reg(4) : reg(3),
                          nullptr, into_2 ? reg(2) : nullptr),
              instruction(OP_MOVE_LIT, num(10)),
              into_2 ? instruction(OP_RETURN, reg(2)) : instruction(OP_BRANCH, label(7)),
          }));
          std::string expected = shown(answer);
          if (!is_kind(answer, Err) && shape != NEXT_WITH_DESTINATION &&
              (real(answer) != 0) != (opcode == OP_TEST))
            expected = "10";
          EXPECT_EQ(shown(got), expected) << name << " " << text(a) << " " << text(b) << " "
                                          << (opcode == OP_TEST ? "test" : "test-not") << " "
                                          << shape;
        }
      }
    }
  }
  // A test that jumps to itself stays interruptible.
  interruption_.stop_after = 2;
  Anyval* endless = program({instruction(OP_MOVE_LIT, num(1), nullptr, nullptr, reg(1)),
                             instruction(OP_CALL_2, reg(1), num(2), builtin("-lthan"), reg(3)),
                             instruction(OP_TEST, label(2), reg(3))});
  EXPECT_EQ(message(run(endless)), "interrupted");
  EXPECT_EQ(interruption_.queries, 3);
}

}  // namespace
}  // namespace runtime_test
