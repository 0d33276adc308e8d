// Small random programs (assignments to parameters and locals, if expressions, if-blocks,
// counted and while loops) give the same result with the optimiser on and off.
#include "closure_fixture.h"

#include <cstdint>
#include <vector>

#include "testsupport/gc_stress.h"

namespace closure_test {
namespace {

// A seeded generator of request texts; the same seed always gives the same programs.
class ProgramMaker {
 public:
  explicit ProgramMaker(uint64_t seed) : state_(seed * 2654435761u + 1) {}

  // (-sequence (statements... result)) over the parameters x and y and the locals a and b;
  // sometimes the body of a function called with x and y, so that its own parameters are the
  // ones reassigned.
  std::string program() {
    loop_names_ = 0;
    std::string body = "(-sequence (";
    // Locals start from the parameters, or (sometimes) are first assigned inside the body.
    if (pick(4) != 0) body += "(-localassign a (-plus x 1)) ";
    if (pick(4) != 0) body += "(-localassign b (-sub y 2)) ";
    const int count = 1 + pick(3);
    for (int k = 0; k < count; ++k) body += statement(2) + " ";
    body += "(-plus (-plus x (-mult 10 y)) (-plus (-mult 100 a) (-mult 1000 b)))))";
    if (pick(3) == 0) return "(-let ((f (-lambda (x y) " + body + "))) (f x y))";
    return body;
  }

  int small_number() { return pick(9) - 3; }

 private:
  int pick(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<int>(state_ % static_cast<uint64_t>(n));
  }

  std::string variable() {
    static const char* const NAMES[] = {"x", "y", "a", "b"};
    return NAMES[pick(4)];
  }

  std::string atom() { return pick(2) == 0 ? variable() : std::to_string(pick(6)); }

  std::string condition(int depth) {
    static const char* const ORDERS[] = {"-lthan", "-gthan", "-LTEQ"};
    return std::string("(") + ORDERS[pick(3)] + " " + expression(depth) + " " + atom() + ")";
  }

  std::string expression(int depth) {
    if (depth <= 0) return atom();
    switch (pick(5)) {
      case 0: return "(-plus " + expression(depth - 1) + " " + atom() + ")";
      case 1: return "(-sub " + atom() + " " + expression(depth - 1) + ")";
      case 2:
        return "(if " + condition(depth - 1) + " " + expression(depth - 1) + " " +
               expression(depth - 1) + ")";
      case 3:
        return "(-ifblock ((" + expression(depth - 1) + " " + condition(depth - 1) + ") (" +
               atom() + " " + condition(0) + ")) " + expression(depth - 1) + ")";
      default: return atom();
    }
  }

  std::string statements(int depth) {
    std::string out = "(-sequence (";
    const int count = 1 + pick(2);
    for (int k = 0; k < count; ++k) out += statement(depth) + " ";
    return out + "))";
  }

  std::string statement(int depth) {
    const int kind = depth > 0 ? pick(6) : 0;
    switch (kind) {
      case 3: {  // a counted loop
        const std::string k = "k" + std::to_string(loop_names_++);
        return "(-for " + k + " (-range 1 " + std::to_string(pick(4)) + ") " +
               statements(depth - 1) + ")";
      }
      case 4: {  // a while loop over a counter the body does not assign
        const std::string c = "c" + std::to_string(loop_names_++);
        return "(-sequence ((-localassign " + c + " 0) (-while (-lthan " + c + " " +
               std::to_string(pick(4)) + ") (-sequence (" + statement(depth - 1) + " " +
               statement(depth - 1) + " (-localassign " + c + " (-plus " + c + " 1)))))))";
      }
      case 5:  // a statement under a condition
        return "(if " + condition(1) + " " + statement(depth - 1) + " 0)";
      default: return "(-localassign " + variable() + " " + expression(1 + pick(2)) + ")";
    }
  }

  uint64_t state_;
  int loop_names_ = 0;
};

// One shard of the programs: ctest runs the shards side by side.
class RandomPrograms : public ClosureTest, public ::testing::WithParamInterface<int> {
 protected:
  // The program run on arguments 0, 1, 2 ... chosen per parameter; its result's text.
  std::string run_program(const std::string& request, const std::vector<double>& values,
                          bool optimise) {
    set_closure_optimizer_enabled(optimise);
    Anyval* program = compiled(request);
    set_closure_optimizer_enabled(true);
    if (!is_kind(program, Lam)) return text(program);
    const int count = list_length(as<sLambda>(program)->_bvs);
    ts::gc_vector<Anyval*> args;
    for (int k = 0; k < count; ++k)
      args.push_back(num(values[static_cast<size_t>(k) % values.size()]));
    switch (count) {
      case 0: return text(run(program));
      case 1: return text(run(program, {args[0]}));
      case 2: return text(run(program, {args[0], args[1]}));
      case 3: return text(run(program, {args[0], args[1], args[2]}));
      default: return text(run(program, {args[0], args[1], args[2], args[3]}));
    }
  }
};

constexpr int SHARDS = 10;
constexpr int PROGRAMS_PER_SHARD = 1000;

TEST_P(RandomPrograms, OptimisedAndUnoptimisedAgree) {
  // Ten thousand compilations: the stress run collects now and then, not at every few steps.
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(2000));
  ProgramMaker maker(20261215u + static_cast<uint64_t>(GetParam()));
  int failures = 0;
  for (int n = 0; n < PROGRAMS_PER_SHARD && failures < 5; ++n) {
    const std::string request = maker.program();
    const std::vector<double> values = {static_cast<double>(maker.small_number()),
                                        static_cast<double>(maker.small_number()),
                                        static_cast<double>(maker.small_number()),
                                        static_cast<double>(maker.small_number())};
    const std::string unoptimised = run_program(request, values, false);
    const std::string optimised = run_program(request, values, true);
    if (optimised == unoptimised) continue;
    ++failures;
    ADD_FAILURE() << "program " << n << ": " << request << "\nwith " << values[0] << ", "
                  << values[1] << ", " << values[2] << ", " << values[3]
                  << "\nunoptimised: " << unoptimised << "\noptimised:   " << optimised;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomPrograms, ::testing::Range(0, SHARDS));

}  // namespace
}  // namespace closure_test
