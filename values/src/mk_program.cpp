// Constructors of program fragments: lists, applications, lambdas, control nodes.
#include "record_alloc.h"
#include "values/views.h"

using values_detail::new_record;

aList* aList::mk(ItsAllocator* gc, Cons* list, int error) {
  sList* l = new_record(gc, &ItsAllocator::mkList);
  l->type = List;
  l->_error = error;
  l->_list = list;
  return static_cast<aList*>(l);
}

aGraphicsList* aGraphicsList::mk(ItsAllocator* gc, Cons* list, int error) {
  sGraphicsList* l = new_record(gc, &ItsAllocator::mkGraphicsList);
  l->type = GraphicsList;
  l->_error = error;
  l->_list = list;
  return static_cast<aGraphicsList*>(l);
}

aApply* aApply::mk(ItsAllocator* gc, Anyval* function, Cons* args, int error) {
  sApply* a = new_record(gc, &ItsAllocator::mkApply);
  a->type = App;
  a->_error = error;
  a->_f = function;
  a->_arity = list_length(args);
  a->_a = args;
  return static_cast<aApply*>(a);
}

aLambda* aLambda::mk(ItsAllocator* gc, Cons* params, Anyval* body, Anyval* uncompiled_body,
                     GlobalList* environment, const int& size, const int& level,
                     const unsigned& flags, Cons* local_vars) {
  sLambda* l = new_record(gc, &ItsAllocator::mkLambda);
  *l = sLambda{};
  l->type = Lam;
  l->_level = level;
  l->_size = size;
  l->_arity = list_length(params);
  l->_bvs = params;
  l->_body = body;
  l->_uncompiled_body = uncompiled_body;
  l->_compilation_environment = environment;
  l->_flags = flags;
  l->_local_vars = local_vars;
  return static_cast<aLambda*>(l);
}

aLambda* aLambda::mk(ItsAllocator* gc, aLambda* source, Anyval* closure) {
  sLambda* l = new_record(gc, &ItsAllocator::mkLambda);
  *l = *source;
  l->_closure = closure;
  if (closure != nullptr) l->_local_vars = nullptr;
  return static_cast<aLambda*>(l);
}

aLet* aLet::mk(ItsAllocator* gc, Cons* definitions, Anyval* expression, int envsize) {
  sLet* l = new_record(gc, &ItsAllocator::mkLet);
  l->type = Let;
  l->_defns = definitions;
  l->_envsize = envsize;
  l->_expr = expression;
  return static_cast<aLet*>(l);
}

aIfBlock* aIfBlock::mk(ItsAllocator* gc, Cons* clauses, Anyval* otherwise) {
  sIfBlock* b = new_record(gc, &ItsAllocator::mkIfBlock);
  b->type = IfBlock;
  b->_equations = clauses;
  b->_otherwise = otherwise;
  return static_cast<aIfBlock*>(b);
}

aLocalAssign* aLocalAssign::mk(ItsAllocator* gc, Anyval* lhs, Anyval* rhs) {
  sLocalAssign* a = new_record(gc, &ItsAllocator::mkLocalAssign);
  a->type = Ass;
  a->_lhs = lhs;
  a->_rhs = rhs;
  return static_cast<aLocalAssign*>(a);
}

aWhile* aWhile::mk(ItsAllocator* gc, Anyval* test, Anyval* body) {
  sWhile* w = new_record(gc, &ItsAllocator::mkWhile);
  w->type = Whl;
  w->_test = test;
  w->_body = body;
  return static_cast<aWhile*>(w);
}

aFor* aFor::mk(ItsAllocator* gc, Anyval* variable, Anyval* range, Anyval* body,
               Anyval* break_condition) {
  sFor* f = new_record(gc, &ItsAllocator::mkFor);
  f->type = For;
  f->_variable = variable;
  f->_range = range;
  f->_body = body;
  f->_optional_break_condition = break_condition;
  return static_cast<aFor*>(f);
}

aOnError* aOnError::mk(ItsAllocator* gc, Anyval* guarded, Anyval* handler) {
  sOnError* e = new_record(gc, &ItsAllocator::mkOnError);
  e->type = OnError;
  e->_onerror = handler;
  e->_default = guarded;
  return static_cast<aOnError*>(e);
}

aRange* aRange::mk(ItsAllocator* gc, Anyval* initial, Anyval* next, Anyval* final_value) {
  sRange* r = new_record(gc, &ItsAllocator::mkRange);
  r->type = Rng;
  r->_initial = initial;
  r->_next = next;
  r->_final = final_value;
  return static_cast<aRange*>(r);
}

aReturn* aReturn::mk(ItsAllocator* gc, Anyval* value) {
  sReturn* r = new_record(gc, &ItsAllocator::mkReturn);
  r->type = Return;
  r->_value = value;
  return static_cast<aReturn*>(r);
}

aSequence* aSequence::mk(ItsAllocator* gc, Cons* statements) {
  sSequence* s = new_record(gc, &ItsAllocator::mkSequence);
  s->type = Seq;
  s->_sequence = statements;
  return static_cast<aSequence*>(s);
}

aSubscript* aSubscript::mk(ItsAllocator* gc, Anyval* array, aList* indices, int error) {
  sSubscript* s = new_record(gc, &ItsAllocator::mkSubscript);
  s->type = Sub;
  s->_error = error;
  s->matrix = array;
  s->subs = indices;
  return static_cast<aSubscript*>(s);
}

aSubscript* aSubscript::mk(ItsAllocator* gc, Anyval* array, Cons* indices, int error) {
  return mk(gc, array, aList::mk(gc, indices, 0), error);
}

aSymbolicEval* aSymbolicEval::mk(ItsAllocator* gc, Anyval* expression, char flags) {
  sSymbolicEval* e = new_record(gc, &ItsAllocator::mkSymbolicEval);
  e->type = SymEval;
  e->_flags = static_cast<uint8_t>(flags);
  e->_expression = expression;
  return static_cast<aSymbolicEval*>(e);
}

aUnitSymbolicEval* aUnitSymbolicEval::mk(ItsAllocator* gc, Anyval* expression, bool flag) {
  sSymbolicEval* e = new_record(gc, &ItsAllocator::mkSymbolicEval);
  e->type = UnitSymEval;
  e->_flags = flag ? 1 : 0;
  e->_expression = expression;
  return static_cast<aUnitSymbolicEval*>(e);
}

aNumericEval* aNumericEval::mk(ItsAllocator* gc, Anyval* expression) {
  sNumericEval* e = new_record(gc, &ItsAllocator::mkNumericEval);
  e->type = NumEval;
  e->_expression = expression;
  return static_cast<aNumericEval*>(e);
}

aEvalLiteral* aEvalLiteral::mk(ItsAllocator* gc, Anyval* expression) {
  sEvalLiteral* e = new_record(gc, &ItsAllocator::mkEvalLiteral);
  e->type = eLit;
  e->_expression = expression;
  return static_cast<aEvalLiteral*>(e);
}

aVectorize* aVectorize::mk(ItsAllocator* gc, Anyval* expression) {
  sVectorize* v = new_record(gc, &ItsAllocator::mkVectorize);
  v->type = Vectorize;
  v->_vec_expr = expression;
  return static_cast<aVectorize*>(v);
}

aRedef* aRedef::mk(ItsAllocator* gc, Anyval* value, bool is_unit) {
  sRedef* r = new_record(gc, &ItsAllocator::mkRedef);
  r->type = Redef;
  r->_special_value = value;
  r->_is_unit = is_unit ? 1 : 0;
  return static_cast<aRedef*>(r);
}

aPopMode* aPopMode::mk(ItsAllocator* gc, Anyval* expression) {
  unsigned char* block =
      new_record(gc, &ItsAllocator::gcAlloc, static_cast<int32_t>(sizeof(sPopMode)));
  sPopMode* p = reinterpret_cast<sPopMode*>(block);
  p->type = tPopMode;
  p->_expression = expression;
  return static_cast<aPopMode*>(p);
}

aBreak* aBreak::mk(ItsAllocator* gc) {
  sBreak* b = new_record(gc, &ItsAllocator::mkBreak);
  b->type = Break;
  return static_cast<aBreak*>(b);
}

aContinue* aContinue::mk(ItsAllocator* gc) {
  sContinue* c = new_record(gc, &ItsAllocator::mkContinue);
  c->type = Continue;
  return static_cast<aContinue*>(c);
}

aFunction* aFunction::mk(ItsAllocator* gc, const sXfnFuncInfo& record, Anyval* builtins) {
  sFunction* f = new_record(gc, &ItsAllocator::mkFunction);
  f->type = Fun;
  const sFunctionInfo* info = record.fun_info;
  f->_arity = (info == nullptr || info->flags != 0 || info->explicit_args == nullptr)
                  ? 0
                  : info->explicit_args->arity;
  f->data = record;
  f->builtins = builtins;
  return static_cast<aFunction*>(f);
}

aAnyvalVec* aAnyvalVec::mk(ItsAllocator* gc, int n) {
  sAnyvalVec* v = new_record(gc, &ItsAllocator::mkAnyvalVec, int32_t{n});
  v->type = tAnyvalVec;
  return static_cast<aAnyvalVec*>(v);
}
