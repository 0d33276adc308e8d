// Constructors of program fragments: lists, applications, lambdas, control nodes.
#include "record_alloc.h"
#include "values/views.h"

using values_detail::new_record;
using values_detail::new_value;

aList* aList::mk(ItsAllocator* gc, Cons* list, int error) {
  return new_value<aList>(gc, &ItsAllocator::mkList, {.type = List, ._error = error, ._list = list});
}

aGraphicsList* aGraphicsList::mk(ItsAllocator* gc, Cons* list, int error) {
  return new_value<aGraphicsList>(gc, &ItsAllocator::mkGraphicsList,
                                  {.type = GraphicsList, ._error = error, ._list = list});
}

aApply* aApply::mk(ItsAllocator* gc, Anyval* function, Cons* args, int error) {
  return new_value<aApply>(gc, &ItsAllocator::mkApply,
                           {.type = App,
                            ._error = error,
                            ._f = function,
                            ._arity = list_length(args),
                            ._a = args});
}

aLambda* aLambda::mk(ItsAllocator* gc, Cons* params, Anyval* body, Anyval* uncompiled_body,
                     GlobalList* environment, const int& size, const int& level,
                     const unsigned& flags, Cons* local_vars) {
  return new_value<aLambda>(gc, &ItsAllocator::mkLambda,
                            {.type = Lam,
                             ._level = level,
                             ._size = size,
                             ._arity = list_length(params),
                             ._bvs = params,
                             ._body = body,
                             ._uncompiled_body = uncompiled_body,
                             ._compilation_environment = environment,
                             ._flags = flags,
                             ._local_vars = local_vars});
}

aLambda* aLambda::mk(ItsAllocator* gc, aLambda* source, Anyval* closure) {
  sLambda* l = new_record(gc, &ItsAllocator::mkLambda);
  *l = *source;
  l->_closure = closure;
  if (closure != nullptr) l->_local_vars = nullptr;
  return static_cast<aLambda*>(l);
}

aLet* aLet::mk(ItsAllocator* gc, Cons* definitions, Anyval* expression, int envsize) {
  return new_value<aLet>(gc, &ItsAllocator::mkLet,
                         {.type = Let, ._defns = definitions, ._envsize = envsize, ._expr = expression});
}

aIfBlock* aIfBlock::mk(ItsAllocator* gc, Cons* clauses, Anyval* otherwise) {
  return new_value<aIfBlock>(gc, &ItsAllocator::mkIfBlock,
                             {.type = IfBlock, ._equations = clauses, ._otherwise = otherwise});
}

aLocalAssign* aLocalAssign::mk(ItsAllocator* gc, Anyval* lhs, Anyval* rhs) {
  return new_value<aLocalAssign>(gc, &ItsAllocator::mkLocalAssign,
                                 {.type = Ass, ._lhs = lhs, ._rhs = rhs});
}

aWhile* aWhile::mk(ItsAllocator* gc, Anyval* test, Anyval* body) {
  return new_value<aWhile>(gc, &ItsAllocator::mkWhile, {.type = Whl, ._test = test, ._body = body});
}

aFor* aFor::mk(ItsAllocator* gc, Anyval* variable, Anyval* range, Anyval* body,
               Anyval* break_condition) {
  return new_value<aFor>(gc, &ItsAllocator::mkFor,
                         {.type = For,
                          ._variable = variable,
                          ._range = range,
                          ._body = body,
                          ._optional_break_condition = break_condition});
}

aOnError* aOnError::mk(ItsAllocator* gc, Anyval* guarded, Anyval* handler) {
  return new_value<aOnError>(gc, &ItsAllocator::mkOnError,
                             {.type = OnError, ._onerror = handler, ._default = guarded});
}

aRange* aRange::mk(ItsAllocator* gc, Anyval* initial, Anyval* next, Anyval* final_value) {
  return new_value<aRange>(gc, &ItsAllocator::mkRange,
                           {.type = Rng, ._initial = initial, ._next = next, ._final = final_value});
}

aReturn* aReturn::mk(ItsAllocator* gc, Anyval* value) {
  return new_value<aReturn>(gc, &ItsAllocator::mkReturn, {.type = Return, ._value = value});
}

aSequence* aSequence::mk(ItsAllocator* gc, Cons* statements) {
  return new_value<aSequence>(gc, &ItsAllocator::mkSequence,
                              {.type = Seq, ._sequence = statements});
}

aSubscript* aSubscript::mk(ItsAllocator* gc, Anyval* array, aList* indices, int error) {
  return new_value<aSubscript>(gc, &ItsAllocator::mkSubscript,
                               {.type = Sub, ._error = error, .matrix = array, .subs = indices});
}

aSubscript* aSubscript::mk(ItsAllocator* gc, Anyval* array, Cons* indices, int error) {
  return mk(gc, array, aList::mk(gc, indices, 0), error);
}

aSymbolicEval* aSymbolicEval::mk(ItsAllocator* gc, Anyval* expression, char flags) {
  return new_value<aSymbolicEval>(
      gc, &ItsAllocator::mkSymbolicEval,
      {.type = SymEval, ._flags = static_cast<uint8_t>(flags), ._expression = expression});
}

aUnitSymbolicEval* aUnitSymbolicEval::mk(ItsAllocator* gc, Anyval* expression, bool flag) {
  return new_value<aUnitSymbolicEval>(
      gc, &ItsAllocator::mkSymbolicEval,
      {.type = UnitSymEval, ._flags = uint8_t{flag}, ._expression = expression});
}

aNumericEval* aNumericEval::mk(ItsAllocator* gc, Anyval* expression) {
  return new_value<aNumericEval>(gc, &ItsAllocator::mkNumericEval,
                                 {.type = NumEval, ._expression = expression});
}

aEvalLiteral* aEvalLiteral::mk(ItsAllocator* gc, Anyval* expression) {
  return new_value<aEvalLiteral>(gc, &ItsAllocator::mkEvalLiteral,
                                 {.type = eLit, ._expression = expression});
}

aVectorize* aVectorize::mk(ItsAllocator* gc, Anyval* expression) {
  return new_value<aVectorize>(gc, &ItsAllocator::mkVectorize,
                               {.type = Vectorize, ._vec_expr = expression});
}

aRedef* aRedef::mk(ItsAllocator* gc, Anyval* value, bool is_unit) {
  return new_value<aRedef>(gc, &ItsAllocator::mkRedef,
                           {.type = Redef, ._special_value = value, ._is_unit = uint8_t{is_unit}});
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
  return new_value<aBreak>(gc, &ItsAllocator::mkBreak, {.type = Break});
}

aContinue* aContinue::mk(ItsAllocator* gc) {
  return new_value<aContinue>(gc, &ItsAllocator::mkContinue, {.type = Continue});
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
