// A call of a user function the interpreter knows how to make at once: a lambda whose body is
// one program called before (its program record made), with as many plain-number operands as
// it takes. Its frame is opened and its program run without the general call's steps.
#pragma once

#include "call_frame.h"
#include "interpreter_run.h"
#include "plain_numbers.h"
#include "plain_program.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"

inline bool Interpreter::call_known(const sOpCode* op, sLambda* lambda, const sCons* operands,
                                    const PlainStep* decoded) {
  if (!is_kind(lambda->_body, tAnyvalVec)) return false;
  auto* const body = as<sAnyvalVec>(lambda->_body);
  const auto* record =
      static_cast<const PlainProgramRecord*>(__atomic_load_n(&body->_reserved, __ATOMIC_ACQUIRE));
  const int32_t n = lambda->_arity;
  const intptr_t locals = lambda->_size > n ? lambda->_size - n : 0;
  // The record has steps for a body with arguments within the analysis.
  if (record == nullptr || record->steps == nullptr || record->local_count != locals ||
      record->argument_count != n)
    return false;
  // Room for the function, the arguments, the free slot, the locals and the call record, with
  // the guard never reached.
  const auto words = static_cast<uintptr_t>(n + locals) + 2 + Execute::CALL_RECORD_WORDS;
  if (reinterpret_cast<uintptr_t>(run_sp) <=
      reinterpret_cast<uintptr_t>(e.guard_) + words * sizeof(Execute::Word))
    return false;
  Execute::Word* const args = run_sp - n;
  int32_t count = 0;
  if (decoded != nullptr) {
    if (decoded->count != n) return false;
    Execute::Word* const slots = e.frame_->slot_base;
    for (; count < n; ++count) {
      const PlainOperand& o = decoded->operands[count];
      Anyval* v = o.reg != 0 ? slots[o.reg] : value_of(const_cast<sComplex*>(o.constant));
      if (!is_number(v)) return false;
      args[count] = v;
    }
  } else {
    for (const sCons* c = operands; c != nullptr; c = c->_tl) {
      const sComplex* v = plain_operand(c->_hd);
      if (v == nullptr || count == n) return false;
      args[count++] = value_of(const_cast<sComplex*>(v));
    }
  }
  if (count != n || thread_state->call_depth >= Execute::MAX_CALL_DEPTH || e.machine_stack_low())
    return false;
  // A number result may land in D's cell, unless an argument is that cell.
  sComplex* return_cell = decoded != nullptr ? &cells[decoded->d] : cell_of(op->Params[3]);
  for (int32_t k = 0; k < n && return_cell != nullptr; ++k)
    if (args[k] == value_of(return_cell)) return_cell = nullptr;
  *run_sp = value_of(lambda);
  e.sp_ = args - 1;
  ExecuteState saved(e);
  CallDepth depth{++thread_state->call_depth};
  try {
    e.open_frame(lambda, n, locals, record);
    result = run_call(e, record->plain != nullptr ? record->plain : body, record->steps,
                      {return_cell, true, true});
  } catch (const ErrorCondition& c) {
    result = c.value;
  } catch (const char* key) {
    result = value_of(aError::mk(e.gc_, key, e.context_->location, 0, nullptr, nullptr));
  }
  return true;
}

inline Anyval* Interpreter::located_function(const PlainStep& s) const {
  const Execute::Frame* frame = e.frame_;
  for (int16_t up = 0; up < s.chain; ++up) {
    if (frame->static_link == nullptr) return nullptr;
    frame = frame->static_link->identity;
  }
  if (s.c > frame->local_count + 1 + frame->argument_count) return nullptr;
  return frame->slot(s.c);
}

inline Interpreter::Outcome Interpreter::call_step(const sOpCode* op, const PlainStep& s) {
  e.context_->location = op->iparam1;
  Anyval* function = located_function(s);
  if (is_kind(function, Lam) && call_known(op, as<sLambda>(function), nullptr, &s))
    return Outcome::StoreAndCheck;
  return call_generic(op);
}
