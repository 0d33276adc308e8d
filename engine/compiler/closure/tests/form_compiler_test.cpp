// The form compiler: core-language forms into closure nodes, and its errors.
#include "closure_fixture.h"

namespace closure_test {
namespace {

using Forms = ClosureTest;

struct Row {
  const char* request;
  const char* form;  // the top-level lambda's body
};

std::string body_of(const std::string& form) {
  // "(lambda (params) body)" -> body
  size_t open = form.find(") ");
  return open == std::string::npos ? form : form.substr(open + 2, form.size() - open - 3);
}

TEST_F(Forms, Table) {
  const Row rows[] = {
      {"(-plus x 1)", "({plus} x 1)"},
      {"(-lambda (a) a)", "(lambda (a) a)"},
      // an applied lambda is inlined: its parameters bound by lets
      {"((-lambda (a b) (-plus a b)) 1 x)", "(let (a 1) (let (b x) ({plus} a b)))"},
      {"(-let ((a 1) (b a)) (-plus a b))", "(let (a 1) (let (b a) ({plus} a b)))"},
      {"(if (-lthan x 3) 10 20)", "(if (value_of ({-lthan} x 3)) 10 20)"},
      {"(-onerror (-div 1 x) 7)",
       "(let (%%%%1 '-not_available) (seq (set_trap ->%%0) (uv:= %%%%1 ({div} 1 x)) (clr_trap ->%%1) "
       "L:%%0 (uv:= %%%%1 7) L:%%1 %%%%1))"},
      {"(-lambda (x) (-return x))", "(lambda (x) (return x))"},
      // names read symbolically stay free names of their own
      {"(-SYMBOLIC_EVAL (-plus x 1))", "(-plus-s--f- x-s- 1)"},
  };
  for (const Row& r : rows) {
    reset_fresh_names();
    EXPECT_EQ(body_of(stages(core(r.request)).form), r.form) << r.request;
  }
}

TEST_F(Forms, SequencesStoreTheValueBeforeAJump) {
  reset_fresh_names();
  const std::string form = stages(core(
      "(-lambda (n) (-sequence ((-for k (-range 1 n) (-sequence ((-plus k 1) (-plus k 2) "
      "-break))) 0)))")).form;
  EXPECT_NE(form.find("(uv:= %%%%1 ({plus} (uv $T2 $T3) 2)) (branch ->%%1)"), std::string::npos)
      << form;
  EXPECT_NE(form.find("(seq ({plus} (uv $T2 $T3) 1) (uv:="), std::string::npos)
      << "the first statement is not stored: " << form;
}

TEST_F(Forms, Errors) {
  struct Error {
    const char* request;
    const char* key;
  } rows[] = {
      {"((-lambda (a b) a) 1)", "too few arguments"},
      {"((-lambda (a) a) 1 2)", "too many arguments"},
      {"(-lambda () (-continue))", "continue in illegal context"},
      {"(-range_sum 1 2)", "wrong number of arguments"},
  };
  for (const Error& e : rows) {
    Anyval* program = compiled(e.request);
    const sAnyval* body = is_kind(program, Lam) ? as<sLambda>(program)->_body : program;
    EXPECT_EQ(text(body), std::string("<") + e.key + ">") << e.request;
  }
}

TEST_F(Forms, ErrorsOfHandMadeForms) {
  Anyval* range = value(aRange::mk(gc(), num(1), nullptr, num(2)));
  Anyval* dotdot_loop = value(aFor::mk(gc(), value(aIdentifier::mk(gc(), "..")), range, num(1), nullptr));
  EXPECT_EQ(text(compile_to_code(dotdot_loop, functions_.Get(), gc(), 0, nullptr)),
            "<bad iteration variable>");
  Anyval* bad_if = value(aIfBlock::mk(gc(), Cons::mk(gc(), num(1), nullptr), num(2)));
  EXPECT_EQ(text(compile_to_code(bad_if, functions_.Get(), gc(), 0, nullptr)), "<Bad if>");
  Anyval* placeholder_loop = value(aFor::mk(gc(), value(aIdentifier::mk(gc(), "k", 0)),
                                            value(aIdentifier::mk(gc(), "-PLACEHOLDER", 9)),
                                            num(1), nullptr));
  Anyval* out = compile_to_code(placeholder_loop, functions_.Get(), gc(), 0, nullptr);
  EXPECT_EQ(text(out), "<incomplete expression @9>");
}

TEST_F(Forms, SubscriptAssignmentsUseTheSetters) {
  reset_fresh_names();
  const std::string two = stages(core("(-localassign (-SUBSCRIPT M (1 2)) v)")).form;
  EXPECT_NE(two.find("({setAref2} v M"), std::string::npos) << two;
  const std::string column = stages(core("(-localassign (-colref M 3) v)")).form;
  EXPECT_NE(column.find("({-set_colref} v M 3)"), std::string::npos) << column;
}

// Each held equation assigns the result and marks that one held; the otherwise reads the mark,
// never the result, which may be a value that is not available.
TEST_F(Forms, MultipleEquationsTakeTheLastTrueOne) {
  reset_fresh_names();
  const std::string form = stages(core("(-ifblock ((1 a) (2 b)) 3)")).form;
  EXPECT_EQ(body_of(form),
            "(let (%%0 '-not_available) (let ($T1 0) (seq "
            "(if (value_of a) (seq (uv:= %%0 1) (:= $T1 1)) 0) "
            "(if (value_of b) (seq (uv:= %%0 2) (:= $T1 1)) 0) (if $T1 %%0 3))))");
}

}  // namespace
}  // namespace closure_test
