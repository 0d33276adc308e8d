// Programs: sequences, while loops, conditional blocks, error traps, jumps and assignments to
// locals. Every block keeps the value of its latest statement in the last-value cell; break and
// continue carry that value out.
#include <cstring>

#include "evaluator.h"
#include "legacy/compiler.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/equality.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

bool not_available(const Anyval* v) { return is_named(v, "-not_available"); }

Anyval* nothing() { return value_of(not_available_sUnIdent); }

}  // namespace

bool Evaluator::is_error(const Anyval* v) { return is_kind(v, Err); }

Anyval* Evaluator::eval_condition(Anyval* form, Anyval* frame) {
  Anyval* kept = last_;
  Anyval* v = eval(form, frame);
  if (unwinding(v)) return v;
  last_ = kept;
  if (!is_kind(v, Num)) return error(keys::MUST_BE_SCALAR, 0);
  return v;
}

Anyval* Evaluator::eval_sequence(Anyval* form, Anyval* frame) {
  Anyval* saved = last_;
  last_ = nothing();
  for (const sCons* c = as<sSequence>(form)->_sequence; c != nullptr; c = c->_tl) {
    Anyval* v = eval(static_cast<Anyval*>(c->_hd), frame);
    if (unwinding(v)) return v;
    if (c->_tl == nullptr) return not_available(v) ? saved : v;
    if (!not_available(v)) saved = last_ = v;
  }
  return saved;
}

Anyval* Evaluator::eval_while(Anyval* form, Anyval* frame) {
  const sWhile* loop = as<sWhile>(form);
  Anyval* result = last_;
  Anyval* v = eval_condition(static_cast<Anyval*>(loop->_test), frame);
  if (unwinding(v)) return v;
  bool ran = false;
  while (IsTrue(v)) {
    result = eval(static_cast<Anyval*>(loop->_body), frame);
    ran = true;
    if (jump_ == Jump::Break) {
      jump_ = Jump::None;
      return result;
    }
    if (jump_ == Jump::Continue) jump_ = Jump::None;
    else if (unwinding(result)) return result;
    if (interrupted()) return error(keys::INTERRUPTED, 0);
    v = eval_condition(static_cast<Anyval*>(loop->_test), frame);
    if (unwinding(v)) return v;
  }
  if (!ran && result == nullptr) return v;
  return result;
}

Anyval* Evaluator::eval_if(Anyval* form, Anyval* frame) {
  const sIfBlock* block = as<sIfBlock>(form);
  Anyval* kept = last_;
  bool fired = false;
  for (const sCons* c = block->_equations; c != nullptr; c = c->_tl) {
    if (!is_kind(c->_hd, APair)) return error("Malformed equation in if block", 0);
    const sPair* clause = as<sPair>(c->_hd);
    Anyval* test = eval_condition(static_cast<Anyval*>(clause->_second), frame);
    if (unwinding(test)) return test;
    if (!fired) last_ = test;
    if (!IsTrue(test)) continue;
    // Every true clause fires; the last one's value is the block's.
    Anyval* v = eval(static_cast<Anyval*>(clause->_first), frame);
    if (unwinding(v)) return v;
    last_ = v;
    fired = true;
  }
  // An otherwise of "-not_available" is none.
  const bool otherwise = block->_otherwise != nullptr && !not_available(static_cast<const Anyval*>(block->_otherwise));
  if (!fired && otherwise) {
    Anyval* v = eval(static_cast<Anyval*>(block->_otherwise), frame);
    if (unwinding(v)) return v;
    last_ = v;
  }
  // With no clause fired and no otherwise, a block inside a program gives the program's latest
  // statement's value, which the program keeps (as "i <- (i + 1; break if i >= 5)" keeps i + 1:
  // the condition's value would set i to 0 each round of a loop that then never ends); only a
  // block with nothing before it gives the last condition tested.
  Anyval* result = fired || otherwise || not_available(kept) ? last_ : kept;
  last_ = kept;
  return result;
}

Anyval* Evaluator::eval_on_error(Anyval* form, Anyval* frame) {
  const sOnError* trap = as<sOnError>(form);
  Anyval* v = eval(static_cast<Anyval*>(trap->_default), frame);
  // Jumps pass through; an error gives way to the fallback.
  if (jump_ == Jump::None && is_error(v)) return eval(static_cast<Anyval*>(trap->_onerror), frame);
  return v;
}

Anyval* Evaluator::eval_return(Anyval* form, Anyval* frame) {
  Anyval* v = eval(static_cast<Anyval*>(as<sReturn>(form)->_value), frame);
  if (unwinding(v)) return v;
  if (not_available(v)) {
    jump_ = Jump::None;
    return error("invalid", 0);
  }
  jump_ = Jump::Return;
  return v;
}

Anyval* Evaluator::eval_assign(Anyval* form, Anyval* frame) {
  const sLocalAssign* assign = as<sLocalAssign>(form);
  Anyval* v = eval(static_cast<Anyval*>(assign->_rhs), frame);
  if (unwinding(v)) return v;
  const sAnyval* target = assign->_lhs;
  if (is_kind(target, Sub)) return assign_element(as<sSubscript>(target), v, frame);
  if (!is_kind(target, Id) || as<sIdentifier>(target)->_idtype != ID_LOCAL) return form;
  const sLocalDef slot = as<sIdentifier>(target)->_local;
  Anyval** cell = local_cell(frame, slot);
  if (cell == nullptr) return error(keys::UNDEFINED_VARIABLE, as<sIdentifier>(target)->_error);
  *cell = v;
  return v;
}

}  // namespace legacy
