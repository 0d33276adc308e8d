#include "evaluator.h"

#include <cmath>
#include <cstring>
#include <new>

#include "legacy/builtin_constants.h"
#include "legacy/compiler.h"
#include "legacy/global_flags.h"
#include "machine_stack.h"
#include "values/constants.h"
#include "platform/fp_guard.h"
#include "valuehelpers/exception_names.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/equality.h"
#include "value_stack.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

// Keeps the value stack's depth across a call: every way out cuts back to it.
class StackMark {
 public:
  StackMark() : depth_(ValueStack::depth()) {}
  ~StackMark() { ValueStack::cut(depth_); }
  StackMark(const StackMark&) = delete;
  StackMark& operator=(const StackMark&) = delete;
  size_t depth() const { return depth_; }

 private:
  size_t depth_;
};

Anyval* frame_slot(Anyval* frame, sLocalDef slot) {
  Anyval** cell = local_cell(frame, slot);
  return cell != nullptr ? *cell : nullptr;
}

// A copy of the frame chain: a closure keeps the values its frames hold when it is made.
Anyval* frames_copy(ItsAllocator* gc, Anyval* frame) {
  if (frame == nullptr) return nullptr;
  const sAnyvalVec* given = as<sAnyvalVec>(frame);
  aAnyvalVec* copy = aAnyvalVec::mk(gc, given->_size);
  for (int32_t k = 1; k < given->_size; ++k) {
    copy->slots()[k] = given->slots()[k];
    // Two frames hold the matrix now.
    if (is_kind(given->slots()[k], Mat)) as<sMatrix>(given->slots()[k])->_flags |= MATRIX_SHARED;
  }
  copy->slots()[0] = frames_copy(gc, static_cast<Anyval*>(given->slots()[0]));
  return value_of(copy);
}

}  // namespace

Anyval** local_cell(Anyval* frame, sLocalDef slot) {
  for (int k = 0; k < slot.chain_offset && frame != nullptr; ++k)
    frame = static_cast<Anyval*>(as<sAnyvalVec>(frame)->slots()[0]);
  if (frame == nullptr || slot.frame_offset < 0 || slot.frame_offset + 1 >= as<sAnyvalVec>(frame)->_size)
    return nullptr;
  return reinterpret_cast<Anyval**>(&as<sAnyvalVec>(frame)->slots()[slot.frame_offset + 1]);
}

Anyval* Evaluator::error(const char* key, int32_t location, int32_t argument) {
  return value_of(aError::mk(s_.gc, key, location, argument, nullptr, nullptr));
}

Anyval* Evaluator::located(Anyval* e, int32_t location) {
  const sError* given = as<sError>(e);
  if (given->_error != 0 || location == 0) return e;
  return value_of(aError::mk(s_.gc, static_cast<aString*>(given->description), location,
                             given->param_no, static_cast<Anyval*>(given->_next_error)));
}

bool Evaluator::interrupted() {
  return s_.interruption != nullptr && s_.interruption->FContinue() == S_FALSE;
}

Anyval* Evaluator::eval(Anyval* form, Anyval* frame) {
  if (form == nullptr || is_pseudo_pointer(form)) return form;
  switch (form->type) {
    case Id: return eval_identifier(form, frame);
    case App: return eval_application(form, frame);
    case IfBlock: return eval_if(form, frame);
    case Let: return eval_let(form, frame);
    case Vectorize: {
      const bool was = vectorize_;
      vectorize_ = true;
      Anyval* v = eval(static_cast<Anyval*>(as<sVectorize>(form)->_vec_expr), frame);
      vectorize_ = was;
      return v;
    }
    case Lam: return eval_lambda(form, frame);
    case Seq: return eval_sequence(form, frame);
    case Whl: return eval_while(form, frame);
    case OnError: return eval_on_error(form, frame);
    case Return: return eval_return(form, frame);
    case Ass: return eval_assign(form, frame);
    case For: return eval_for(form, frame);
    case Rng: return eval_range(form);
    case Sub: return eval_subscript(form, frame);
    case SymEval: {
      const sSymbolicEval* e = as<sSymbolicEval>(form);
      return eval_in_mode(static_cast<Anyval*>(e->_expression), frame, true);
    }
    case NumEval: return eval_in_mode(static_cast<Anyval*>(as<sNumericEval>(form)->_expression), frame, false);
    case tPopMode: return eval_pop_mode(form, frame);
    case OpCode: return eval_op_code(form, frame);
    case eLit: return static_cast<Anyval*>(as<sEvalLiteral>(form)->_expression);
    case Redef: {
      // The value an entry had: its compiled value again in symbolic mode, else its value (or
      // the unit of its value).
      const sAnyval* cell = as<sRedef>(form)->_special_value;
      if (!is_kind(cell, GlobList)) return error(keys::UNDEFINED_VARIABLE, 0);
      const sGlobal* g = as<sGlobalList>(cell)->_global;
      if (as<sRedef>(form)->_is_unit != 0) {
        Anyval* v = static_cast<Anyval*>(g->_computed_value);
        if (v == nullptr || is_kind(v, Err)) return v != nullptr ? v : error(keys::UNDEFINED_VARIABLE, 0);
        Anyval* unit = computed_unit(g);
        return unit != nullptr ? unit : value_of(sUnitZero);
      }
      if (symbolic_ && g->_compiled_value != nullptr) {
        const sAnyval* compiled = g->_compiled_value;
        if (is_kind(compiled, APair)) compiled = as<sPair>(compiled)->_first;
        return eval(static_cast<Anyval*>(const_cast<sAnyval*>(compiled)), nullptr);
      }
      Anyval* v = static_cast<Anyval*>(g->_computed_value);
      return v != nullptr ? v : error(keys::UNDEFINED_VARIABLE, 0);
    }
    case tSymbolicSwitch: {
      const sPair* both = as<sPair>(form);
      return eval(static_cast<Anyval*>(symbolic_ ? both->_first : both->_second), frame);
    }
    case Break:
      jump_ = Jump::Break;
      return last_;
    case Continue:
      jump_ = Jump::Continue;
      return last_;
    default: return form;
  }
}

namespace {

// A unit other than the dimensionless one.
bool has_dimension(const Anyval* unit) {
  if (unit == nullptr || !is_kind(unit, Unit)) return false;
  for (const double power : as<sUnit>(unit)->_powers.dims)
    if (power != 0) return true;
  return false;
}

}  // namespace

Anyval* Evaluator::eval_lambda(Anyval* form, Anyval* frame) {
  sLambda* lambda = as<sLambda>(form);
  if (lambda->_closure != nullptr) return form;
  return value_of(aLambda::mk(s_.gc, static_cast<aLambda*>(lambda), frames_copy(s_.gc, frame)));
}

Anyval* Evaluator::eval_identifier(Anyval* form, Anyval* frame) {
  const sIdentifier* id = as<sIdentifier>(form);
  const char* name = as<aIdentifier>(form)->name();
  switch (id->_idtype) {
    case ID_LOCAL: {
      Anyval* v = frame_slot(frame, id->_local);
      if (v == nullptr) return error(keys::UNDEFINED_VARIABLE, id->_error);
      // The matrix leaves its local: no change in place any more.
      if (is_kind(v, Mat)) as<sMatrix>(v)->_flags |= MATRIX_SHARED;
      return v;
    }
    case ID_GLOBAL: {
      const sGlobal* g = id->_global->_global;
      // The value keeps its unit apart: in symbolic mode a value with a unit is its definition
      // again, whose unit names stand for themselves.
      if (symbolic_ && has_dimension(computed_unit(g)) && !defines_several(g)) {
        if (const sAnyval* compiled = g->_compiled_value) {
          if (is_kind(compiled, APair)) compiled = as<sPair>(compiled)->_first;
          return eval(static_cast<Anyval*>(const_cast<sAnyval*>(compiled)), nullptr);
        }
      }
      Anyval* v = static_cast<Anyval*>(g->_computed_value);
      if (v != nullptr && defines_several(g) && !is_error(v)) v = value_of_name(v, g, name);
      if (v == nullptr)
        return error(std::strcmp(name, "-PLACEHOLDER") == 0 ? keys::MISSING_OPERAND : keys::UNDEFINED_VARIABLE,
                     id->_error);
      return v;
    }
    case ID_GLOBAL_UNIT: {
      // The unit of a global's value; a global that failed answers its error.
      const sGlobal* g = id->_global->_global;
      Anyval* v = static_cast<Anyval*>(g->_computed_value);
      if (v == nullptr) return error(keys::UNDEFINED_VARIABLE, id->_error);
      if (is_kind(v, Err)) return v;
      Anyval* unit = computed_unit(g);
      if (unit != nullptr && defines_several(g) && is_kind(unit, List)) unit = value_of_name(unit, g, name);
      return unit != nullptr ? unit : value_of(sUnitZero);
    }
    case ID_CONSTANT:
      return builtin_constant(s_.gc, name, s_.tol, s_.ctol, s_.origin, s_.precision, s_.column_width);
    default:
      if (std::strcmp(name, "..") == 0 || std::strcmp(name, "-not_available") == 0) return form;
      // A name bound to nothing stands for itself in symbolic mode.
      if (symbolic_ && std::strcmp(name, "-PLACEHOLDER") != 0) return value_of(aIdentifier::mk(s_.gc, name));
      return error(std::strcmp(name, "-PLACEHOLDER") == 0 ? keys::MISSING_OPERAND : keys::UNDEFINED_VARIABLE,
                   id->_error);
  }
}

Anyval* Evaluator::eval_application(Anyval* form, Anyval* frame) {
  const sApply* application = as<sApply>(form);
  const int32_t n = list_length(application->_a);
  StackMark mark;
  if (!ValueStack::has_room(static_cast<size_t>(n) + 1) || machine_stack_low())
    return error(keys::STACK_OVERFLOW, application->_error);
  Anyval* f = eval(static_cast<Anyval*>(application->_f), frame);
  if (jump_ != Jump::None) return f;
  if (is_kind(f, Err)) return located(f, application->_error);
  ValueStack::push(f);
  const size_t base = ValueStack::depth();
  for (const sCons* c = application->_a; c != nullptr; c = c->_tl) {
    Anyval* v = eval(static_cast<Anyval*>(c->_hd), frame);
    if (jump_ != Jump::None) return v;
    if (is_kind(v, Err)) return located(v, application->_error);
    ValueStack::push(v);
  }
  if (symbolic_)
    if (Anyval* v = symbolic_application(*ValueStack::slot(base - 1), ValueStack::slot(base), n, application->_error))
      return v;
  return apply(*ValueStack::slot(base - 1), ValueStack::slot(base), n, application->_error);
}

Anyval* Evaluator::eval_let(Anyval* form, Anyval* frame) {
  const sLet* let = as<sLet>(form);
  aAnyvalVec* locals = aAnyvalVec::mk(s_.gc, let->_envsize + 1);
  locals->slots()[0] = frame;
  Anyval* inner = value_of(locals);
  for (const sCons* c = let->_defns; c != nullptr; c = c->_tl) {
    const sDefn* d = as<sDefn>(c->_hd);
    Anyval* v = eval(static_cast<Anyval*>(d->_compiled_value), inner);
    if (unwinding(v)) return v;
    const sLocalDef slot = as<sIdentifier>(d->_lhs)->_local;
    if (slot.frame_offset + 1 < locals->_size) locals->slots()[slot.frame_offset + 1] = v;
  }
  return eval(static_cast<Anyval*>(let->_expr), inner);
}

Anyval* Evaluator::apply(Anyval* f, Anyval** args, int32_t n, int32_t location) {
  if (interrupted()) return error(keys::INTERRUPTED, location);
  if (f == nullptr || is_pseudo_pointer(f)) return error(keys::ILLEGAL_FUNCTION_VALUE, location);
  // In a unit expression a unit stands for a function whose result has that unit.
  if (is_kind(f, Unit)) return f;
  if (applies_elementwise(f)) {
    bool applied = false;
    Anyval* v = apply_elementwise(f, args, n, location, &applied);
    if (applied) return v;
  }
  switch (f->type) {
    case Fun: return call_builtin(f, args, n, location);
    case Lam: return call_lambda(as<sLambda>(f), args, n, location);
    case Err: return f;
    default: return error(keys::ILLEGAL_FUNCTION_VALUE, location);
  }
}

Anyval* Evaluator::call_builtin(Anyval* f, Anyval** args, int32_t n, int32_t location) {
  const sXfnFuncInfo& record = as<sFunction>(f)->data;
  StackMark mark;
  // The implicit arguments (built-in constants such as ORIGIN or TOL) follow the given ones.
  int32_t total = n;
  for (const sCons* h = record._hidden_args; h != nullptr; h = h->_tl) {
    if (!ValueStack::has_room(1)) return error(keys::STACK_OVERFLOW, location);
    const char* name = identifier_name(h->_hd);
    Anyval* v = builtin_constant(s_.gc, name, s_.tol, s_.ctol, s_.origin, s_.precision, s_.column_width);
    ValueStack::push(v != nullptr ? v : static_cast<Anyval*>(h->_hd));
    ++total;
  }
  // The arguments and the implicit ones side by side.
  if (total != n) {
    if (!ValueStack::has_room(static_cast<size_t>(total))) return error(keys::STACK_OVERFLOW, location);
    const size_t start = ValueStack::depth();
    for (int32_t k = 0; k < n; ++k) ValueStack::push(args[k]);
    for (int32_t k = n; k < total; ++k) ValueStack::push(*ValueStack::slot(mark.depth() + (k - n)));
    args = ValueStack::slot(start);
  }
  Anyval* result = nullptr;
  const bool was = vectorize_;
  vectorize_ = false;
  try {
    result = xfn_invoke(record, &ctx_, total, args);
  } catch (const char* key) {
    result = error(key, location);
  } catch (aError* e) {
    result = value_of(e);
  } catch (Anyval* thrown) {
    result = is_kind(thrown, Err) ? thrown : error(keys::UNKNOWN_ERROR, location);
  } catch (const std::bad_alloc&) {
    result = error(keys::OUT_OF_MEMORY, location);
  } catch (...) {
    result = error(keys::UNKNOWN_ERROR_CAPITAL, location);
  }
  vectorize_ = was;
  // A number that is no longer finite after a floating-point fault: the fault's error, as a
  // trapping unit would have raised it.
  if (is_kind(result, Num) &&
      (!std::isfinite(as<sComplex>(result)->data.rp) || !std::isfinite(as<sComplex>(result)->data.ip))) {
    const ts::FpFault fault = ts::fp_raised();
    if (ts::any_fault(fault)) {
      ts::fp_clear();
      result = error(exception_message_key(ts::fp_fault_code(fault)), location);
    }
  }
  if (result == nullptr) {
    const int wanted = xfn_arity(record);
    result = wanted != total && !xfn_is_variable_arity(record)
                 ? error(total < wanted ? keys::TOO_FEW_ARGUMENTS : keys::TOO_MANY_ARGUMENTS, location)
                 : error(keys::UNKNOWN_ERROR, location);
  }
  if (is_kind(result, Err)) return located(result, location);
  return result;
}

Anyval* Evaluator::call_lambda(sLambda* lambda, Anyval** args, int32_t n, int32_t location) {
  const int32_t count = lambda->_arity;
  const bool rest = (lambda->_flags & LAMBDA_REST) != 0;
  const int32_t fixed = rest ? count - 1 : count;
  if (!(n == count || (rest && n >= fixed)))
    return error(n < count ? keys::TOO_FEW_ARGUMENTS : keys::TOO_MANY_ARGUMENTS, location);
  if (machine_stack_low()) return error(keys::STACK_OVERFLOW, location);
  // The frame: the static link, then the parameters; a rest parameter holds the surplus list.
  // Room for the locals the body assigns as well.
  aAnyvalVec* frame = aAnyvalVec::mk(s_.gc, (lambda->_size > count ? lambda->_size : count) + 1);
  frame->slots()[0] = lambda->_closure;
  for (int32_t k = 0; k < fixed; ++k) frame->slots()[k + 1] = args[k];
  if (rest) {
    Cons* surplus = nullptr;
    for (int32_t k = n; k-- > fixed;) surplus = Cons::mk(s_.gc, args[k], surplus);
    frame->slots()[count] = value_of(aList::mk(s_.gc, surplus, 0));
  }
  const bool was = vectorize_;
  if ((lambda->_flags & LAMBDA_IGNORE_VECTORIZE) == 0) vectorize_ = false;
  Anyval* kept = last_;
  last_ = value_of(not_available_sUnIdent);
  Anyval* result = eval(static_cast<Anyval*>(lambda->_body), value_of(frame));
  // A return ends here with its value; a break or continue ends the function too.
  jump_ = Jump::None;
  last_ = kept;
  vectorize_ = was;
  return is_kind(result, Err) ? located(result, location) : result;
}

}  // namespace legacy
