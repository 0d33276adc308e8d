// Programs: lambdas, local definitions, assignments, loops, conditionals and the identity of
// local and free names.
#include "translator_fixture.h"

namespace translator_test {
namespace {

class Programs : public TranslatorTest {
 protected:
  void expect(std::initializer_list<Row> rows) {
    for (const Row& row : rows) EXPECT_EQ(body(row.request), row.core) << row.request;
  }
};

// Every identifier of a translated value, in preorder (lambda parameters, locals and lets
// included).
void identifiers(const sAnyval* v, ts::gc_vector<const sAnyval*>& out) {
  if (v == nullptr || is_pseudo_pointer(v)) return;
  auto each = [&](const sCons* c) {
    for (; c != nullptr; c = c->_tl) identifiers(c->_hd, out);
  };
  switch (v->type) {
    case Id: out.push_back(v); break;
    case App: identifiers(as<sApply>(v)->_f, out); each(as<sApply>(v)->_a); break;
    case Lam: each(as<sLambda>(v)->_bvs); identifiers(as<sLambda>(v)->_body, out); break;
    case Seq: each(as<sSequence>(v)->_sequence); break;
    case Ass:
      identifiers(as<sLocalAssign>(v)->_lhs, out);
      identifiers(as<sLocalAssign>(v)->_rhs, out);
      break;
    case Let:
      for (const sCons* d = as<sLet>(v)->_defns; d != nullptr; d = d->_tl) {
        identifiers(reinterpret_cast<const sDefn*>(d->_hd)->_lhs, out);
        identifiers(reinterpret_cast<const sDefn*>(d->_hd)->_compiled_value, out);
      }
      identifiers(as<sLet>(v)->_expr, out);
      break;
    default: break;
  }
}

TEST_F(Programs, Lambdas) {
  expect({
      {"(-lambda (x) (f x))", "(%lambda (x) (%apply f-f- x))"},
      {"(-lambda (x -REST r) r)", "(%lambda (x r) r :flags 0x20)"},
      {"(-lambda -IgnoreVectorizeOp (x -REST r) r)", "(%lambda (x r) r :flags 0x24)"},
      {"(-lambda (x) (-sequence ((-localassign a x) (-localassign b a))))",
       "(%lambda (x) (%sequence (%localassign a x) (%localassign b a)) :size 3 :locals (a b))"},
      {"(-lambda (x) (-localassign x 2))", "(%lambda (x) (%localassign x 2))"},
      {"(-lambda (x) (-lambda (y) (g x y)))", "(%lambda (x) (%lambda (y) (%apply g-f- x y)))"},
      {"(-lambda () 1)", "(%lambda () 1)"},
  });
  // Options are restored after the lambda: the inner lambda has its own.
  EXPECT_EQ(body("(-lambda -IgnoreVectorizeOp (x) (-lambda (y) y))"),
            "(%lambda (x) (%lambda (y) y) :flags 0x4)");
  // The uncompiled body is the body as it stood in the request.
  Anyval* program = compiled(request("(-lambda (x) (f x))"));
  const auto* inner = as<sLambda>(as<sLambda>(program)->_body);
  EXPECT_EQ(ts::testing::core_text(inner->_uncompiled_body), "(f x)");
  EXPECT_EQ(inner->_level, 0);
  EXPECT_EQ(inner->_compilation_environment, nullptr);
}

TEST_F(Programs, LocalDefinitions) {
  expect({
      {"(-let ((a 1) (b a)) (g a b))", "(%let ((a 1) (b a)) (%apply g-f- a b) :envsize 3)"},
      {"(-let ((a a)) a)", "(%let ((a a)) a :envsize 2)"},
      {"(-let () y)", "y"},
      {"(-let ((a 1)) (-localassign c a))", "(%let ((a 1)) (%localassign c a) :envsize 3)"},
  });
  EXPECT_EQ(free_names("(-let ((a 1) (b a)) (g a b))"), "g-f-");
  // A definition records its source as the request had it.
  Anyval* program = compiled(request("(-let ((a (f 1))) a)"));
  const auto* let = as<sLet>(as<sLambda>(program)->_body);
  const auto* defn = reinterpret_cast<const sDefn*>(let->_defns->_hd);
  EXPECT_EQ(ts::testing::core_text(defn->_source_value), "(f 1)");
  EXPECT_EQ(ts::testing::core_text(defn->_compiled_value), "(%apply f-f- 1)");
  EXPECT_EQ(defn->type, tDefn);
}

TEST_F(Programs, AssignmentsMakeLocals) {
  expect({
      {"(-localassign x 1)", "(%apply (%lambda () (%localassign x 1) :size 1 :locals (x)))"},
      {"(-sequence ((-localassign x 1) (-localassign y x)))",
       "(%apply (%lambda () (%sequence (%localassign x 1) (%localassign y x)) :size 2 :locals "
       "(x y)))"},
      {"(-localassign (-SUBSCRIPT v (i)) 1)",
       "(%apply (%lambda () (%localassign (%subscript v ((%apply -originate-f- i ORIGIN))) 1) "
       ":size 1 :locals (v)))"},
      {"(-localassign (-colref v 2) 1)",
       "(%apply (%lambda () (%localassign (%apply -colref-f- v (%apply -originate-f- 2 ORIGIN)) "
       "1) :size 1 :locals (v)))"},
  });
}

// x := x + 1 reads the worksheet's x on the right and makes a local x; a second assignment
// reuses the local.
TEST_F(Programs, AssignmentReadsTheEarlierMeaningOfItsName) {
  bind("x", value(aString::mk(gc(), "worksheet x")));
  EXPECT_EQ(body("(-sequence ((-localassign x (-plus x 1)) (-localassign x (-plus x 2))))"),
            "(%apply (%lambda () (%sequence (%localassign x (%apply -plus-f- \"worksheet x\" 1)) "
            "(%localassign x (%apply -plus-f- x 2))) :size 1 :locals (x)))");
}

TEST_F(Programs, MatrixLiteralAssignment) {
  auto element = [](const char* e, int i, int j) {
    return "(%localassign " + std::string(e) +
           " (%subscript -templocal1 ((%apply -originate-f- (%apply -plus-f- " +
           std::to_string(i) + " ORIGIN) ORIGIN) (%apply -originate-f- (%apply -plus-f- " +
           std::to_string(j) + " ORIGIN) ORIGIN))))";
  };
  EXPECT_EQ(body("(-localassign (-mkMatrix 2 2 a b c d) M)"),
            "(%apply (%lambda () (%sequence (%localassign -templocal1 M) " + element("a", 0, 0) +
                " " + element("b", 0, 1) + " " + element("c", 1, 0) + " " + element("d", 1, 1) +
                " -templocal1) :size 5 :locals (-templocal1 a b c d)))");
  // The temporaries are numbered for the life of the process.
  const std::string second = body("(-localassign (-mkMatrix 1 1 a) M)");
  EXPECT_NE(second.find("(%localassign -templocal2 M)"), std::string::npos) << second;

  // The expansion is written to the debug stream while debugging output is on.
  set_debug_switch(1);
  testing::internal::CaptureStderr();
  body("(-localassign (-mkMatrix 1.4 0.6 a) M)");
  const std::string debug = testing::internal::GetCapturedStderr();
  set_debug_switch(0);
  EXPECT_EQ(debug.rfind("Expanded crapola: ", 0), 0u) << debug;
  EXPECT_EQ(debug.back(), '\n');
}

TEST_F(Programs, LoopsConditionalsAndTraps) {
  expect({
      {"(-for i (-range 1 n) (f i))",
       "(%apply (%lambda () (%for i (%apply -mkRange-f- 1 n) (%apply f-f- i)) :size 1 :locals "
       "(i)))"},
      {"(-lambda (i) (-for i r i))", "(%lambda (i) (%for i r i))"},
      {"(-while (-lthan a 3) (-localassign a (-plus a 1)))",
       "(%apply (%lambda () (%while (%apply -lthan-f- a 3) (%localassign a (%apply -plus-f- a "
       "1))) :size 1 :locals (a)))"},
      {"(-ifblock ((v1 c1) (v2 c2)) o)", "(%ifblock ((%pair v1 c1) (%pair v2 c2)) o)"},
      {"(-ifblock ((%pair v1 c1) (v2 c2)) o)", "(%ifblock ((%pair v1 c1) (%pair v2 c2)) o)"},
      {"(-ifblock ((v1 c1) (a b c) (v2 c2)) o)", "(%ifblock ((%pair v1 c1)) o)"},
      {"(-ifblock () o)", "(%ifblock () o)"},
      {"(if (-lthan a b) (f a) b)", "(%opcode 1 (%apply -lthan-f- a b) (%apply f-f- a) b)"},
      {"(-onerror (f x) 0)", "(%onerror (%apply f-f- x) 0)"},
      {"(-lambda (x) (-return x))", "(%lambda (x) (%return x))"},
  });
  // An if-block equation is (value condition): the condition is translated before the value.
  EXPECT_EQ(free_names("(-ifblock ((v c)) o)"), "o v c");
}

TEST_F(Programs, LocalNamesAreTheBindingIdentifiers) {
  Anyval* program = compiled(request("(-lambda (x) (f x x x))"));
  ts::gc_vector<const sAnyval*> ids;
  identifiers(as<sLambda>(program)->_body, ids);
  // x (parameter), f-f-, x, x, x
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0], ids[2]);
  EXPECT_EQ(ids[0], ids[3]);
  EXPECT_EQ(ids[0], ids[4]);

  // A let name is the request's own identifier; its references are that identifier.
  Anyval* source = request("(-let ((a 1)) (g a))");
  const sAnyval* request_a =
      as<sList>(as<sList>(as<sList>(source)->_list->_tl->_hd)->_list->_hd)->_list->_hd;
  Anyval* let_program = compiled(source);
  ids.clear();
  identifiers(as<sLambda>(let_program)->_body, ids);
  ASSERT_EQ(ids.size(), 3u);  // a, g-f-, a
  EXPECT_EQ(ids[0], request_a);
  EXPECT_EQ(ids[2], request_a);
}

TEST_F(Programs, FreeNamesAreOneIdentifierEach) {
  Anyval* program = compiled(request("(f x x)"));
  const sLambda* l = as<sLambda>(program);
  ASSERT_EQ(list_length(l->_bvs), 2);
  const sAnyval* x_param = l->_bvs->_hd;  // newest first: x, then f-f-
  const sApply* app = as<sApply>(l->_body);
  EXPECT_EQ(app->_a->_hd, x_param);
  EXPECT_EQ(app->_a->_tl->_hd, x_param);
  EXPECT_EQ(app->_f, l->_bvs->_tl->_hd);

  // Read in symbolic and in numeric mode, a free name gives two parameters.
  EXPECT_EQ(free_names("(-sequence ((-SYMBOLIC_EVAL x) x))"), "x x-s-");
}

}  // namespace
}  // namespace translator_test
