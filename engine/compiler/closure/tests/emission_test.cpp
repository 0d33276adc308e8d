// Emission through the runtime's instruction builders, and the compile entry.
#include "closure_fixture.h"
#include "closure/emit.h"
#include "core/instruction_builders.h"
#include "core/opcodes.h"

namespace closure_test {
namespace {

const char* opcode_name(int32_t opcode) {
  static const char* const NAMES[] = {
#define TS_OPCODE_NAME(number, name) #name,
      TS_OPCODES(TS_OPCODE_NAME)
#undef TS_OPCODE_NAME
  };
  return opcode >= 0 && opcode < OPCODE_COUNT ? NAMES[opcode] : "?";
}

std::string operand(const sAnyval* v) {
  if (v == nullptr) return "-";
  if (intptr_t r = register_number(v)) return "r" + std::to_string(r);
  if (is_kind(v, Id) && as<sIdentifier>(v)->_idtype == IDTYPE_LOCAL)
    return std::string(as<aIdentifier>(v)->name()) + "@" +
           std::to_string(as<sIdentifier>(v)->_local.chain_offset) + ":" +
           std::to_string(as<sIdentifier>(v)->_local.frame_offset);
  if (is_kind(v, Fun)) return "#'" + std::string(as<sFunction>(v)->data.english_name->data.val);
  return text(v);
}

// One line per instruction: opcode, operands A B C, destination.
std::string steps(const sAnyval* body) {
  if (!is_kind(body, tAnyvalVec)) return "literal " + text(body);
  const auto* vector = as<sAnyvalVec>(body);
  std::string out;
  for (int32_t k = 1; k < vector->_size; ++k) {
    const auto* op = as<sOpCode>(vector->slots()[k]);
    out += opcode_name(op->iparam2);
    const bool jump = is_jump_opcode(op->iparam2);
    for (int p = 0; p < 3; ++p)
      out += " " + (p == 0 && jump ? std::to_string(reinterpret_cast<intptr_t>(op->Params[0]))
                                   : operand(op->Params[p]));
    if (op->Params[3] != nullptr) out += " -> " + operand(op->Params[3]);
    out += "\n";
  }
  return out;
}

// The lambda a body yields: the body itself, or the operand of its one move.
const sAnyval* lambda_of(const sAnyval* body) {
  if (is_kind(body, tAnyvalVec) && as<sAnyvalVec>(body)->_size == 2) {
    const auto* op = as<sOpCode>(as<sAnyvalVec>(body)->slots()[1]);
    if (op->iparam2 == OP_MOVE_VAR) return op->Params[0];
  }
  return body;
}

using Emission = ClosureTest;

TEST_F(Emission, ArithmeticAndFrames) {
  Anyval* program = compiled("(-lambda (a b) (-mult a b))");
  ASSERT_TRUE(is_kind(program, Lam));
  const sAnyval* inner = lambda_of(as<sLambda>(program)->_body);
  ASSERT_TRUE(is_kind(inner, Lam)) << steps(as<sLambda>(program)->_body);
  const auto* l = as<sLambda>(inner);
  // locals in slots 1 to k, slot k + 1 free, then the parameters
  EXPECT_EQ(l->_arity, 2);
  const int locals = l->_size - 2;
  EXPECT_EQ(operand(l->_bvs->_hd), "a@0:" + std::to_string(locals + 2));
  EXPECT_EQ(operand(l->_bvs->_tl->_hd), "b@0:" + std::to_string(locals + 3));
  const std::string code = steps(l->_body);
  EXPECT_NE(code.find("UNIT_OF r" + std::to_string(locals + 2)), std::string::npos) << code;
  EXPECT_NE(code.find("TIMES r"), std::string::npos) << code;
  EXPECT_NE(code.find("UV r"), std::string::npos) << "the result joins value and unit:\n" << code;
  EXPECT_EQ(text(run(program, {})), text(run(program, {})));
}

TEST_F(Emission, BranchesLandOnInstructionIndexes) {
  Anyval* program = compiled("(if (-lthan x 3) 10 20)");
  ASSERT_TRUE(is_kind(program, Lam));
  const std::string code = steps(as<sLambda>(program)->_body);
  // Every jump target is an index inside the program.
  const auto* vector = as<sAnyvalVec>(as<sLambda>(program)->_body);
  int jumps = 0;
  for (int32_t k = 1; k < vector->_size; ++k) {
    const auto* op = as<sOpCode>(vector->slots()[k]);
    if (!is_jump_opcode(op->iparam2)) continue;
    ++jumps;
    const intptr_t target = reinterpret_cast<intptr_t>(op->Params[0]);
    EXPECT_GE(target, 0) << code;
    EXPECT_LE(target, vector->_size - 1) << code;
  }
  EXPECT_GE(jumps, 2) << code;
  EXPECT_NE(code.find("TEST "), std::string::npos) << code;
  EXPECT_NE(code.find("BRANCH "), std::string::npos) << code;
}

TEST_F(Emission, NestedBodiesAreFlattenedAndLabelsPointAtTheNextStatement) {
  cstate().allocator = gc();
  asn_label* l = make_label();
  asn_variable* x = make_temporary(0);
  x->record->binding->slot = 1;
  asn* body = make_body(make_body_of({make_goto(l), make_number(5)}),
                        make_body_of({l, make_body_of({make_number(6), make_number(7)})}));
  // A body built without extending: nested sequences in a sequence.
  asn_body* nested = arena_new<asn_body>(
      arena_new<asn_body>(make_goto(l), arena_new<asn_body>(make_number(5), nullptr)),
      arena_new<asn_body>(l, arena_new<asn_body>(arena_new<asn_body>(make_number(6), arena_new<asn_body>(make_number(7), nullptr)), nullptr)));
  (void)body;
  Anyval* code = emit_root(gc(), nested);
  EXPECT_EQ(steps(code), "BRANCH 2 - -\nMOVE_LIT 5 - -\nMOVE_LIT 6 - -\nMOVE_LIT 7 - -\n");
  EXPECT_EQ(text(emit_root(gc(), make_body_of({make_number(8)}))), "8")
      << "one constant step is its value";
}

TEST_F(Emission, VariablesOfEnclosingFunctions) {
  Anyval* program = compiled("(-lambda (a) (-lambda (b) (-mult a b)))");
  const sAnyval* outer = lambda_of(as<sLambda>(program)->_body);
  ASSERT_TRUE(is_kind(outer, Lam)) << steps(as<sLambda>(program)->_body);
  const sAnyval* inner = lambda_of(as<sLambda>(outer)->_body);
  ASSERT_TRUE(is_kind(inner, Lam)) << steps(as<sLambda>(outer)->_body);
  EXPECT_NE(as<sLambda>(inner)->_local_vars, nullptr) << "a closure: it captures a";
  const std::string code = steps(as<sLambda>(inner)->_body);
  EXPECT_NE(code.find("a@1:"), std::string::npos) << "one static link up:\n" << code;
}

TEST_F(Emission, UnitComputationsAreMarked) {
  functions_->add("unitfn", Any_to_Any, xfn_entry(&unit_part_entry), "typed_uv_to_unit");
  Anyval* program = compiled("(unitfn x)");
  const std::string code = steps(as<sLambda>(program)->_body);
  EXPECT_NE(code.find("CALL_1U"), std::string::npos) << code;
}

TEST_F(Emission, ABuiltInWithoutEntryFailsWhenCalled) {
  functions_->add("noentry", Any_to_Any, nullptr, "valcall");
  Anyval* out = result("(-plus 1 (noentry x))", {num(0)});
  EXPECT_EQ(text(out), "<must be function>");
}

using CompileEntry = ClosureTest;

TEST_F(CompileEntry, ANestedCompilationReturnsItsInput) {
  Anyval* input = num(3);
  set_closure_compilation_in_progress(true);
  EXPECT_EQ(compile_to_code(input, functions_.Get(), gc(), 0, nullptr), input);
  set_closure_compilation_in_progress(false);
  set_compile_entry_pass_through(true);
  EXPECT_EQ(compile_to_code(input, functions_.Get(), gc(), 0, nullptr), input);
  set_compile_entry_pass_through(false);
  EXPECT_FALSE(closure_compilation_in_progress());
  EXPECT_EQ(arena_depth(), 1) << "the arena of this test only";
}

TEST_F(CompileEntry, FailuresBecomeErrorValues) {
  functions_->add("broken", Any_to_Any, nullptr, "typed_nonsense");
  Anyval* program = compiled("(broken x)");
  ASSERT_TRUE(is_kind(program, Lam)) << "a lambda input stays a lambda";
  EXPECT_EQ(text(as<sLambda>(program)->_body), "<up>");
  EXPECT_EQ(text(as<sLambda>(program)->_bvs->_hd), "x") << "over the input's parameters";
  EXPECT_FALSE(closure_compilation_in_progress());
}

TEST_F(CompileEntry, DebugDumpsGoToTheDebugOutput) {
  set_debug_switch(1);
  ::testing::internal::CaptureStderr();
  compiled("(-plus x 1)");
  const std::string dump = ::testing::internal::GetCapturedStderr();
  set_debug_switch(0);
  EXPECT_NE(dump.find("closure compiler, closure nodes:"), std::string::npos) << dump;
  EXPECT_NE(dump.find("closure compiler, simplified:"), std::string::npos);
  EXPECT_NE(dump.find("flow graph:\nblock 0"), std::string::npos);
  ::testing::internal::CaptureStderr();
  compiled("(-plus x 1)");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "off by default";
}

}  // namespace
}  // namespace closure_test
