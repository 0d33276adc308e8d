// Constructors of program fragments: lists, applications, lambdas and control nodes.
#include <gtest/gtest.h>

#include "testsupport/test_allocator.h"
#include "values/constants.h"
#include "values/views.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  ts::testing::TestAllocator gc;
  Anyval* a = reinterpret_cast<Anyval*>(sComplexOne);
  Anyval* b = reinterpret_cast<Anyval*>(sComplexTwo);
  Anyval* c = reinterpret_cast<Anyval*>(sComplexThree);
  Anyval* d = reinterpret_cast<Anyval*>(sComplexZero);
};

TEST_F(ProgramTest, ListsAndApplications) {
  Cons* args = Cons::mk(&gc, a, Cons::mk(&gc, b, Cons::mk(&gc, c, nullptr)));
  aList* l = aList::mk(&gc, args, 4);
  EXPECT_EQ(l->type, List);
  EXPECT_EQ(l->_error, 4);
  EXPECT_EQ(l->_list, args);
  aGraphicsList* g = aGraphicsList::mk(&gc, args, 1);
  EXPECT_EQ(g->type, GraphicsList);
  EXPECT_EQ(g->_list, args);

  aApply* app = aApply::mk(&gc, d, args, 2);
  EXPECT_EQ(app->type, App);
  EXPECT_EQ(app->_f, d);
  EXPECT_EQ(app->_a, args);
  EXPECT_EQ(app->_arity, 3);
  EXPECT_EQ(app->_error, 2);
  EXPECT_EQ(aApply::mk(&gc, d, nullptr, 0)->_arity, 0);
}

TEST_F(ProgramTest, LambdaFromPartsAndFromSource) {
  Cons* params = Cons::mk(&gc, a, Cons::mk(&gc, b, nullptr));
  Cons* locals = Cons::mk(&gc, c, nullptr);
  GlobalList* env = GlobalList::mk(&gc, nullptr, nullptr, nullptr);
  aLambda* l = aLambda::mk(&gc, params, a, b, env, 6, 2, 0x20u, locals);
  EXPECT_EQ(l->type, Lam);
  EXPECT_EQ(l->_arity, 2);
  EXPECT_EQ(l->_size, 6);
  EXPECT_EQ(l->_level, 2);
  EXPECT_EQ(l->_flags, 0x20u);
  EXPECT_EQ(l->_bvs, params);
  EXPECT_EQ(l->_body, a);
  EXPECT_EQ(l->_uncompiled_body, b);
  EXPECT_EQ(l->_compilation_environment, env);
  EXPECT_EQ(l->_local_vars, locals);
  EXPECT_EQ(l->_optimized_body, nullptr);
  EXPECT_EQ(l->_closure, nullptr);
  EXPECT_EQ(l->_ignore_vectorize, 0u);

  l->_optimized_body = c;
  l->_ignore_vectorize = 9;
  aLambda* closed = aLambda::mk(&gc, l, d);
  EXPECT_NE(closed, l);
  EXPECT_EQ(closed->_closure, d);
  EXPECT_EQ(closed->_local_vars, nullptr);
  EXPECT_EQ(closed->_optimized_body, c);
  EXPECT_EQ(closed->_ignore_vectorize, 9u);
  EXPECT_EQ(closed->_bvs, params);
  EXPECT_EQ(closed->_arity, 2);

  aLambda* open = aLambda::mk(&gc, l, nullptr);
  EXPECT_EQ(open->_local_vars, locals);
  EXPECT_EQ(open->_closure, nullptr);
}

TEST_F(ProgramTest, ControlNodes) {
  Cons* list = Cons::mk(&gc, a, nullptr);

  aLet* let = aLet::mk(&gc, list, b, 3);
  EXPECT_EQ(let->type, Let);
  EXPECT_EQ(let->_defns, list);
  EXPECT_EQ(let->_expr, b);
  EXPECT_EQ(let->_envsize, 3);

  aIfBlock* ifb = aIfBlock::mk(&gc, list, c);
  EXPECT_EQ(ifb->type, IfBlock);
  EXPECT_EQ(ifb->_equations, list);
  EXPECT_EQ(ifb->_otherwise, c);

  aLocalAssign* as = aLocalAssign::mk(&gc, a, b);
  EXPECT_EQ(as->type, Ass);
  EXPECT_EQ(as->_lhs, a);
  EXPECT_EQ(as->_rhs, b);

  aWhile* w = aWhile::mk(&gc, a, b);
  EXPECT_EQ(w->type, Whl);
  EXPECT_EQ(w->_test, a);
  EXPECT_EQ(w->_body, b);

  aFor* f = aFor::mk(&gc, a, b, c, d);
  EXPECT_EQ(f->type, For);
  EXPECT_EQ(f->_variable, a);
  EXPECT_EQ(f->_range, b);
  EXPECT_EQ(f->_body, c);
  EXPECT_EQ(f->_optional_break_condition, d);

  aOnError* oe = aOnError::mk(&gc, a, b);  // guarded first, handler second
  EXPECT_EQ(oe->type, OnError);
  EXPECT_EQ(oe->_default, a);
  EXPECT_EQ(oe->_onerror, b);

  aRange* r = aRange::mk(&gc, a, b, c);
  EXPECT_EQ(r->type, Rng);
  EXPECT_EQ(r->_initial, a);
  EXPECT_EQ(r->_next, b);
  EXPECT_EQ(r->_final, c);

  aReturn* ret = aReturn::mk(&gc, a);
  EXPECT_EQ(ret->type, Return);
  EXPECT_EQ(ret->_value, a);

  aSequence* seq = aSequence::mk(&gc, list);
  EXPECT_EQ(seq->type, Seq);
  EXPECT_EQ(seq->_sequence, list);

  EXPECT_EQ(aBreak::mk(&gc)->type, Break);
  EXPECT_EQ(aContinue::mk(&gc)->type, Continue);
}

TEST_F(ProgramTest, SubscriptsWrapCellsInAList) {
  Cons* indices = Cons::mk(&gc, a, nullptr);
  aList* given = aList::mk(&gc, indices, 0);
  aSubscript* s = aSubscript::mk(&gc, b, given, 5);
  EXPECT_EQ(s->type, Sub);
  EXPECT_EQ(s->matrix, b);
  EXPECT_EQ(s->subs, given);
  EXPECT_EQ(s->_error, 5);

  aSubscript* wrapped = aSubscript::mk(&gc, b, indices, 1);
  ASSERT_NE(wrapped->subs, nullptr);
  EXPECT_EQ(wrapped->subs->type, List);
  EXPECT_EQ(wrapped->subs->_list, indices);
  EXPECT_EQ(wrapped->subs->_error, 0);
  EXPECT_EQ(wrapped->_error, 1);
}

TEST_F(ProgramTest, EvaluationNodes) {
  aSymbolicEval* se = aSymbolicEval::mk(&gc, a, 6);
  EXPECT_EQ(se->type, SymEval);
  EXPECT_EQ(se->_flags, 6);
  EXPECT_EQ(se->_expression, a);

  EXPECT_EQ(aUnitSymbolicEval::mk(&gc, a, true)->_flags, 1);
  aUnitSymbolicEval* use = aUnitSymbolicEval::mk(&gc, b, false);
  EXPECT_EQ(use->type, UnitSymEval);
  EXPECT_EQ(use->_flags, 0);
  EXPECT_EQ(use->_expression, b);

  aNumericEval* ne = aNumericEval::mk(&gc, a);
  EXPECT_EQ(ne->type, NumEval);
  EXPECT_EQ(ne->_expression, a);
  aEvalLiteral* el = aEvalLiteral::mk(&gc, b);
  EXPECT_EQ(el->type, eLit);
  EXPECT_EQ(el->_expression, b);
  aVectorize* v = aVectorize::mk(&gc, c);
  EXPECT_EQ(v->type, Vectorize);
  EXPECT_EQ(v->_vec_expr, c);

  aRedef* r = aRedef::mk(&gc, a, true);
  EXPECT_EQ(r->type, Redef);
  EXPECT_EQ(r->_special_value, a);
  EXPECT_EQ(r->_is_unit, 1);
  EXPECT_EQ(aRedef::mk(&gc, a, false)->_is_unit, 0);

  aPopMode* p = aPopMode::mk(&gc, d);
  EXPECT_EQ(p->type, tPopMode);
  EXPECT_EQ(p->_expression, d);
}

TEST_F(ProgramTest, FunctionArityFollowsTheSignature) {
  stsType types[2] = {{Mat, 0}, {Num, 0}};
  sTypelist two{2, types};
  sFunctionInfo fixed{nullptr, &two, {Mat, 0}, 0};
  sFunctionInfo variable{nullptr, &two, {Any, 0}, 1};
  sString name{Str, {const_cast<char*>("f"), 2}};
  sXfnFuncInfo record{&fixed, nullptr, 3, &name, "x", nullptr, nullptr};

  aFunction* f = aFunction::mk(&gc, record, b);
  EXPECT_EQ(f->type, Fun);
  EXPECT_EQ(f->_arity, 2);
  EXPECT_EQ(f->builtins, b);
  EXPECT_EQ(f->data.fun_info, &fixed);
  EXPECT_EQ(f->data._flags, 3);
  EXPECT_EQ(f->data.english_name, &name);

  record.fun_info = &variable;
  EXPECT_EQ(aFunction::mk(&gc, record, nullptr)->_arity, 0);
  record.fun_info = nullptr;
  EXPECT_EQ(aFunction::mk(&gc, record, nullptr)->_arity, 0);
}

TEST_F(ProgramTest, ValueVectors) {
  aAnyvalVec* v = aAnyvalVec::mk(&gc, 3);
  EXPECT_EQ(v->type, tAnyvalVec);
  EXPECT_EQ(v->_size, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(v->slots()[k], nullptr);
}

}  // namespace
