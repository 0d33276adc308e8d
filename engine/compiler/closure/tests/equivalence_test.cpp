// Each program gives the same result with the optimiser on and off, and the expected one.
#include "closure_fixture.h"

#include <cstdio>

#include "testsupport/param_names.h"

namespace closure_test {
namespace {

Anyval* counter_entry(XfnCallContext*, Anyval*);
int counter = 0;

Anyval* counter_entry(XfnCallContext*, Anyval*) { return num(++counter); }

// Numbers and errors as core text; a united value as its number and the toy system's units.
std::string result_text(const sAnyval* v) {
  if (!is_kind(v, UnitedValue)) return text(v);
  std::string out = text(as<sPair>(v)->_first);
  const sAnyval* unit = as<sPair>(v)->_second;
  static const char* const NAMES[] = {"m", "kg", "s"};
  for (int k = 0; k < 3 && is_kind(unit, Unit); ++k) {
    const double d = as<sUnit>(unit)->_powers.dims[k];
    if (d == 1.0) out += std::string(" ") + NAMES[k];
    else if (d != 0.0) out += std::string(" ") + NAMES[k] + "^" + std::to_string(d);
  }
  return out;
}

struct Program {
  const char* request;
  std::vector<double> args;  // in the order of the top-level lambda's parameters
  const char* expected;
};

void PrintTo(const Program& p, std::ostream* out) { *out << p.request; }

class Equivalence : public ClosureTest, public ::testing::WithParamInterface<Program> {
 protected:
  void SetUp() override {
    ClosureTest::SetUp();
    counter = 0;
    functions_->add("counter", Any_to_Any, xfn_entry(&counter_entry), "valcall");
  }
  std::string run_once(bool optimise) {
    set_closure_optimizer_enabled(optimise);
    counter = 0;
    Anyval* program = compiled(GetParam().request);
    ts::gc_vector<Anyval*> args;
    for (double a : GetParam().args) args.push_back(num(a));
    Anyval* out = nullptr;
    switch (args.size()) {
      case 0: out = run(program); break;
      case 1: out = run(program, {args[0]}); break;
      case 2: out = run(program, {args[0], args[1]}); break;
      default: out = run(program, {args[0], args[1], args[2]}); break;
    }
    set_closure_optimizer_enabled(true);
    return result_text(out);
  }

  void check() {
    const std::string unoptimised = run_once(false);
    const std::string optimised = run_once(true);
    EXPECT_EQ(unoptimised, GetParam().expected) << GetParam().request;
    EXPECT_EQ(optimised, unoptimised) << GetParam().request;
  }
};

TEST_P(Equivalence, OptimisedAndUnoptimisedAgree) { check(); }

// The same programs over the operators of the registered packs, without stand-ins.
class EquivalenceWithPacks : public Equivalence {
 protected:
  void SetUp() override {
    Equivalence::SetUp();
    functions_->clear();
    functions_->add("counter", Any_to_Any, xfn_entry(&counter_entry), "valcall");
  }
};

TEST_P(EquivalenceWithPacks, OptimisedAndUnoptimisedAgree) { check(); }

const Program PROGRAMS[] = {
    // arithmetic and folding
    {"(-plus x 1)", {2}, "3"},
    {"(-mult (-plus 1 2) (-plus x x))", {4}, "24"},
    {"(-sub (-mult x 1) (-plus x 0))", {7}, "0"},
    // branches
    {"(if (-lthan x 3) 10 20)", {1}, "10"},
    {"(if (-lthan x 3) 10 20)", {5}, "20"},
    // if-block equations are pairs (value condition); the last true one wins
    {"(-ifblock ((1 (-lthan x 0)) (2 (-lthan x 10))) 3)", {5}, "2"},
    {"(-ifblock ((1 (-lthan x 0)) (2 (-lthan x 10))) 3)", {50}, "3"},
    {"(-ifblock ((1 (-lthan x 0)) (2 (-lthan x 10))) 3)", {-4}, "2"},
    {"(-ifblock ((7 (-lthan x 0))) 3)", {-1}, "7"},
    {"(-ifblock ((7 (-lthan x 0))) 3)", {0}, "3"},
    // sign: one if-block per statement, the last with the otherwise part
    {"(-sequence ((-ifblock ((1 (-lthan 0 x)) (-1 (-lthan x 0))) 0)))", {5}, "1"},
    {"(-sequence ((-ifblock ((1 (-lthan 0 x)) (-1 (-lthan x 0))) 0)))", {-5}, "-1"},
    {"(-sequence ((-ifblock ((1 (-lthan 0 x)) (-1 (-lthan x 0))) 0)))", {0}, "0"},
    // loops
    {"(-sequence ((-localassign a 1) (-while (-lthan a 10) (-localassign a (-plus a 1))) a))", {}, "10"},
    {"(-sequence ((-localassign s 0) (-for i (-range 1 4) (-localassign s (-plus s i))) s))", {}, "10"},
    {"(-sequence ((-localassign s 0) (-for i (-range 1 n) (-localassign s (-plus s (-mult i i)))) s))",
     {10}, "385"},
    // stepped loops: (-for k first second last body)
    {"(-sequence ((-localassign s 0) (-for k 1 3 n (-localassign s (-plus s k))) s))", {9}, "25"},
    {"(-sequence ((-localassign s 0) (-for k 10 8 n (-localassign s (-plus s k))) s))", {1}, "30"},
    {"(-sequence ((-localassign s 0) (-for k 1 2 n (-localassign s (-plus s k))) s))", {0},
     "<illegal range>"},
    // a loop-invariant product moved out of the loop
    {"(-sequence ((-localassign s 0) (-for i (-range 1 3) (-localassign s (-plus s (-mult c c)))) s))",
     {4}, "48"},
    // a while loop that never runs keeps its invariant division from failing
    {"(-sequence ((-localassign a 5) (-while (-lthan a 0) (-localassign a (-div 1 z))) a))", {0},
     "5"},
    // break and continue
    {"(-sequence ((-localassign s 0) (-for k (-range 1 10) (-sequence ((if (-lthan 4 k) -break 0) "
     "(-localassign s (-plus s k))))) s))",
     {}, "10"},
    {"(-sequence ((-localassign s 0) (-for k (-range 1 6) (-sequence ((if (-lthan k 4) -continue 0) "
     "(-localassign s (-plus s k))))) s))",
     {}, "15"},
    // break, continue and return under an if-block condition
    {"(-sequence ((-localassign s 0) (-for k (-range 1 10) (-sequence ((-ifblock ((-break "
     "(-lthan 4 k))) -not_available) (-localassign s (-plus s k))))) s))",
     {}, "10"},
    {"(-sequence ((-localassign s 0) (-for k (-range 1 6) (-sequence ((-ifblock ((-continue "
     "(-lthan k 4))) -not_available) (-localassign s (-plus s k))))) s))",
     {}, "15"},
    {"(-sequence ((-localassign s 0) (-localassign k 0) (-while (-lthan k 100) (-sequence ("
     "(-localassign k (-plus k 1)) (-ifblock ((-break (-lthan 5 k))) -not_available) "
     "(-localassign s (-plus s k))))) s))",
     {}, "15"},
    {"(-let ((f (-lambda (n) (-sequence ((-ifblock (((-return 100) (-lthan n 0))) "
     "-not_available) (-mult n 2)))))) (f x))",
     {-3}, "100"},
    {"(-let ((f (-lambda (n) (-sequence ((-ifblock (((-return 100) (-lthan n 0))) "
     "-not_available) (-mult n 2)))))) (f x))",
     {3}, "6"},
    // recursion that ends at n <= 0
    {"(-let ((f (-lambda (g n) (-ifblock ((0 (-LTEQ n 0))) (-plus n (g g (-sub n 1))))))) "
     "(f f x))",
     {4}, "10"},
    {"(-let ((f (-lambda (g n) (-sequence ((-ifblock (((-return 0) (-LTEQ n 0))) "
     "-not_available) (-plus n (g g (-sub n 1)))))))) (f f x))",
     {4}, "10"},
    // swapping through a temporary in a loop
    {"(-sequence ((-localassign a 1) (-localassign b 2) (-for i (-range 1 3) (-sequence "
     "((-localassign t a) (-localassign a b) (-localassign b t)))) (-plus (-mult a 10) b)))",
     {}, "21"},
    // lambdas: inlined, closures over parameters, nested, recursive through a parameter
    {"(-let ((f (-lambda (a) (-mult a a)))) (f x))", {3}, "9"},
    {"(-sequence ((-localassign f (-lambda (a) (-plus a x))) (f 5)))", {1}, "6"},
    {"(-let ((add (-lambda (a) (-lambda (b) (-plus a b))))) ((add 2) x))", {40}, "42"},
    {"(-sequence ((-localassign k 1) (-localassign g (-lambda (a) (-mult a k))) (-localassign k 3) "
     "(g 5)))",
     {}, "15"},
    // on-error
    {"(-onerror (-div 1 x) 7)", {0}, "7"},
    {"(-onerror (-div 1 x) 7)", {4}, "0.25"},
    {"(-sequence ((-localassign s 0) (-for i (-range 1 3) (-localassign s (-plus s (-onerror (-div 1 (-sub i 2)) 100)))) s))",
     {}, "100"},
    // impure built-ins are never merged or moved
    {"(-plus (counter 0) (counter 0))", {}, "3"},
    {"(-sequence ((-localassign s 0) (-for i (-range 1 3) (-localassign s (-plus s (counter 0)))) s))",
     {}, "6"},
    // nested loops with an invariant product in the inner one
    {"(-sequence ((-localassign s 0) (-for a (-range 1 3) (-for b (-range 1 3) (-localassign s "
     "(-plus s (-mult a c))))) s))",
     {2}, "36"},
    // a closure made in a loop sees the loop variable of its iteration
    {"(-sequence ((-localassign s 0) (-for k (-range 1 3) (-sequence ((-localassign g (-lambda (y) "
     "(-plus y k))) (-localassign s (-plus s (g 10)))))) s))",
     {}, "36"},
    // an early return from a loop inside a function
    {"(-let ((f (-lambda (n) (-sequence ((-for k (-range 1 n) (if (-lthan 2 k) (-return k) 0)) "
     "0))))) (f 5))",
     {}, "3"},
    // recursion through a parameter
    {"(-let ((f (-lambda (g n) (if (-lthan n 1) 0 (-plus n (g g (-sub n 1))))))) (f f 4))", {},
     "10"},
    // a function's parameter reassigned in a loop, read before its assignment in the body
    {"(-let ((f (-lambda (n) (-sequence ((-localassign s 0) (-while (-lthan 0 n) (-sequence ("
     "(-localassign s (-plus s n)) (-localassign n (-sub n 1))))) s))))) (f x))",
     {5}, "15"},
    // ... read in the condition of the if expression or if-block it is assigned from
    {"(-let ((g (-lambda (n) (-sequence ((-for k (-range 1 3) (-localassign n (if (-lthan n 15) "
     "(-plus n 10) (-plus n 1)))) n))))) (g x))",
     {6}, "18"},
    {"(-let ((g (-lambda (n) (-sequence ((-for k (-range 1 3) (-localassign n (-ifblock (((-plus "
     "n 10) (-lthan n 15))) (-plus n 1)))) n))))) (g x))",
     {6}, "18"},
    // ... under a condition of its own
    {"(-let ((g (-lambda (n) (-sequence ((-for k (-range 1 4) (if (-lthan n 10) (-localassign n "
     "(-mult n 2)) 0)) n))))) (g x))",
     {3}, "12"},
    // ... in a digit sum, whose loop ends only when the condition reads the new value
    {"(-let ((d (-lambda (n) (-sequence ((-localassign s 0) (-while (-lthan 0 n) (-sequence ("
     "(-localassign s (-plus s (-sub n (-mult 10 (floor (-div n 10)))))) (-localassign n (floor "
     "(-div n 10)))))) s))))) (d x))",
     {1234}, "10"},
    // two parameters that trade values in a loop
    {"(-let ((g (-lambda (m n) (-sequence ((-for k (-range 1 3) (-sequence ((-localassign n "
     "(-plus n m)) (-localassign m (-mult m 2))))) (-plus (-mult 100 m) n)))))) (g 1 x))",
     {0}, "807"},
    // a local assigned before a loop and again inside it, read before that assignment
    {"(-let ((f (-lambda (n) (-sequence ((-localassign s 0) (-localassign p 0) (-for k (-range 1 n) "
     "(-sequence ((-localassign s (-plus (-mult s 10) p)) (-localassign p k)))) s))))) (f x))",
     {3}, "12"},
    // a parameter assigned inside an if-block's statement
    {"(-let ((g (-lambda (n) (-sequence ((-for k (-range 1 3) (-ifblock (((-localassign n (-plus n "
     "k)) (-lthan n 4))) -not_available)) n))))) (g x))",
     {0}, "6"},
    // an if without otherwise that does nothing passes the block's value on, also while the
    // block has none yet (first in a loop body)
    {"(-sequence ((-localassign c 0) (-for i (-mkList 1 2 3 4 5) (if (-gthan i 3) (-localassign "
     "c (-plus c 1)) -not_available)) c))",
     {}, "2"},
    // a held equation whose value is an inner if that did nothing still keeps the otherwise
    // from running, with one statement or two in it
    {"(-let ((f (-lambda (n) (-sequence ((-ifblock (((-ifblock (((-localassign n 1) (-gthan n "
     "50))) -not_available) (-gthan n 0)) ((-localassign n 3) (-lthan n -10))) (-localassign n "
     "7)) n))))) (f x))",
     {9}, "9"},
    {"(-let ((p (-lambda (n) (-sequence ((-localassign r 0) (-ifblock (((-ifblock (((-localassign "
     "r 1) (-gthan n 50))) -not_available) (-gthan n 0)) ((-localassign r 3) (-lthan n -10))) "
     "(-sequence ((-localassign w 0) (-while (-lthan w 2) (-sequence ((-localassign w (-plus w "
     "1)) (-localassign r 7))))))) r))))) (p x))",
     {9}, "0"},
    {"(-let ((p (-lambda (n) (-sequence ((-localassign r 0) (-ifblock (((-ifblock (((-localassign "
     "r 1) (-gthan n 50))) -not_available) (-gthan n 0)) ((-localassign r 3) (-lthan n -10))) "
     "(-sequence ((-localassign w 0) (-while (-lthan w 2) (-sequence ((-localassign w (-plus w "
     "1)) (-localassign r 7))))))) r))))) (p x))",
     {-5}, "7"},
    // subscripts with an origin
    {"(-sequence ((-localassign M (-mkMatrix 3 1 1 2 3)) (-localassign (-SUBSCRIPT M (1)) 9) "
     "(-plus (-SUBSCRIPT M (0)) (-SUBSCRIPT M (1)))))",
     {0}, "10"},
    // units
    {"(-plus (-mult 2 m) (-mult 3 m))", {}, "5 m"},
    {"(-mult (-mult 2 m) (-mult 3 s))", {}, "6 m s"},
    {"(-plus (-mult 2 m) 3)", {}, "<incompatible units>"},
};

// The request and the arguments it runs with.
std::string program_name(const ::testing::TestParamInfo<Program>& info) {
  std::string name = ts::testing::param_name(info.param.request, 100);
  for (double a : info.param.args) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", a);
    name += "_" + ts::testing::param_name(text);
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, Equivalence, ::testing::ValuesIn(PROGRAMS), program_name);
INSTANTIATE_TEST_SUITE_P(Programs, EquivalenceWithPacks, ::testing::ValuesIn(PROGRAMS),
                         program_name);

Anyval* list_of(std::initializer_list<Anyval*> items) {
  Cons* chain = nullptr;
  for (auto it = std::rbegin(items); it != std::rend(items); ++it)
    chain = Cons::mk(gc(), *it, chain);
  return value(aList::mk(gc(), chain, 0));
}

Anyval* name(const char* text) { return value(aIdentifier::mk(gc(), text, 0)); }

// (-lambda (i j) (op a b)) with a literal on either side, built as a value: the text form reads
// "10 j" as one imaginary number.
TEST_F(ClosureTest, LiteralOperandsOnEitherSide) {
  const struct {
    const char* op;
    double literal;
    bool literal_first;
    const char* variable;
    const char* expected;  // with i = 2, j = 5
  } CASES[] = {
      {"-sub", 10, true, "j", "5"},           {"-sub", 10, false, "j", "-5"},
      {"-sub", 10, true, "i", "8"},           {"-plus", 10, true, "j", "15"},
      {"-plus", 10, false, "i", "12"},        {"-mult", 3, true, "j", "15"},
      {"-mult", 3, false, "j", "15"},         {"-div", 10, true, "j", "2"},
      {"-div", 10, false, "j", "0.5"},        {"-lthan", 3, true, "j", "1"},
      {"-lthan", 3, false, "j", "0"},         {"-better_POWER", 2, true, "j", "32"},
      {"-better_POWER", 2, false, "j", "25"}, {"-div", 0, false, "i", "<singularity>"},
  };
  for (const bool packs_only : {false, true}) {
    if (packs_only) functions_->clear();
    for (const bool optimise : {false, true}) {
      set_closure_optimizer_enabled(optimise);
      for (const auto& c : CASES) {
        Anyval* literal = num(c.literal);
        Anyval* variable = name(c.variable);
        Anyval* call = c.literal_first ? list_of({name(c.op), literal, variable})
                                       : list_of({name(c.op), variable, literal});
        Anyval* request = list_of({name("-lambda"), list_of({name("i"), name("j")}), call});
        const std::string shown = text(call) + (optimise ? " optimised" : "") +
                                  (packs_only ? " over the packs" : "");
        Anyval* function = run(compiled(request));
        EXPECT_TRUE(is_kind(function, Lam)) << shown << ": " << text(function);
        EXPECT_EQ(text(run(function, {num(2), num(5)})), c.expected) << shown;
      }
    }
  }
  set_closure_optimizer_enabled(true);
}

// A chain of 40 locals in a loop: more variables than one bit-set word holds.
std::string long_chain() {
  std::string r = "(-sequence ((-localassign s 0) (-for k (-range 1 2) (-sequence ((-localassign v1 (-plus k 1))";
  for (int n = 2; n <= 40; ++n)
    r += " (-localassign v" + std::to_string(n) + " (-plus v" + std::to_string(n - 1) + " 1))";
  return r + " (-localassign s (-plus s v40))))) s))";
}

TEST_F(ClosureTest, ManyVariablesAgree) {
  const std::string request = long_chain();
  set_closure_optimizer_enabled(false);
  const std::string unoptimised = text(result(request));
  set_closure_optimizer_enabled(true);
  EXPECT_EQ(unoptimised, "83");
  EXPECT_EQ(text(result(request)), unoptimised);
}

}  // namespace
}  // namespace closure_test
