// The evaluator object: construction, the value stack, evaluation by kind and the routines of
// the kind table.
#include "runtime/execute.h"

#include <cassert>
#include <cmath>

#include "collector/garbage_collector.h"
#include "gcext/ts_gc.h"
#include "interpreter_run.h"
#include "machine_stack.h"
#include "core/opcode_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace {

constexpr size_t GUARD_WORDS = ValueStack::PAGE / sizeof(Execute::Word);

}  // namespace

const std::array<Execute::Routine, KIND_COUNT> Execute::KIND_TABLE = [] {
  std::array<Routine, KIND_COUNT> table{};
#define TS_KIND(name, code)
#define TS_FORM(name, code, routine) table[code] = &Execute::routine;
#include "values/kinds.def"
#undef TS_FORM
#undef TS_KIND
  return table;
}();

Execute::Execute(IGarbageCollector* collector, ItsAllocator* gc, IContinue* interruption,
                 ITsxComponent* symbolic, ITsxComponent* compiler,
                 int32_t* seed, int32_t exact_equality, int32_t unit_system,
                 Environment* current_environment, Environment* second_environment,
                 size_t commit_bytes, size_t reserve_bytes)
    : collector_(collector),
      gc_(gc),
      continue_(interruption),
      symbolic_(symbolic),
      compiler_(compiler),
      seed_(seed),
      exact_equality_(exact_equality),
      unit_system_(unit_system),
      stack_(commit_bytes, reserve_bytes),
      stack_mark_(machine_stack_mark()),
      thread_state_(interpreter_thread_state()),
      ctx_{gc, this} {
  root_.frame.identity = &root_.frame;
  context_ = &root_;
  frame_ = &root_.frame;
  fallback_words_[2] = reinterpret_cast<Anyval*>(current_environment);
  fallback_words_[3] = reinterpret_cast<Anyval*>(second_environment);
  if (stack_.committed_size() == 0) return;  // no stack: every push fails with "stack overflow"
  top_ = reinterpret_cast<Word*>(stack_.committed_end());
  low_ = reinterpret_cast<Word*>(stack_.committed_start());
  guard_ = low_ + GUARD_WORDS;
  sp_ = top_ - 1;
  auto** sp_cell = reinterpret_cast<sAnyval***>(&sp_);
  auto** top_cell = reinterpret_cast<sAnyval***>(&top_);
  if (collector_ != nullptr) {
    [[maybe_unused]] const HRESULT registered = collector_->set_stack_root(sp_cell, top_cell);
    assert(SUCCEEDED(registered) && "the value stack must be a root of the collector");
  } else {
    ts_set_stack_root(top_cell, sp_cell);
  }
  for (int k = WORD_COUNT - 1; k >= 0; --k) push(fallback_words_[k]);
  words_ = sp_ + 1;
  push(nullptr);
}

Execute::~Execute() {
  if (top_ != nullptr) ts_delete_stack(reinterpret_cast<sAnyval***>(&top_));
  sp_ = top_ = low_ = guard_ = nullptr;
}

HRESULT Execute::QueryInterface(REFIID, void** object) {
  if (object != nullptr) *object = nullptr;
  return E_NOINTERFACE;
}

bool Execute::grow_stack() {
  if (top_ == nullptr || !stack_.grow()) return false;
  low_ = reinterpret_cast<Word*>(stack_.committed_start());
  guard_ = low_ + GUARD_WORDS;
  return true;
}

void Execute::grow_for(size_t words) {
  while (top_ == nullptr || sp_ <= guard_ || static_cast<size_t>(sp_ - guard_) < words) {
    if (!grow_stack()) throw keys::STACK_OVERFLOW;
  }
}

void Execute::check_headroom() {
  if (sp_ <= guard_ && !grow_stack()) throw keys::STACK_OVERFLOW;
  if (machine_stack_low()) throw keys::STACK_OVERFLOW;
}

void Execute::evaluate_top() {
  const Anyval* v = top();
  if (v == nullptr || is_pseudo_pointer(v) || v->type < 0 || v->type >= KIND_COUNT) return;
  const Routine routine = KIND_TABLE[v->type];
  if (routine == nullptr) return;
  Word* depth = sp_;
  (this->*routine)();
  if (sp_ != depth) {
    Word result = pop();
    sp_ = depth;
    top() = result;
  }
}

Anyval* Execute::evaluate(Anyval* v) {
  push(v);
  evaluate_top();
  return pop();
}

void Execute::evaluate_lambda() {
  auto* lambda = as<sLambda>(top());
  if (lambda->_local_vars != nullptr) top() = make_closure(gc_, lambda);
}

void Execute::evaluate_let() {
  const auto* let = as<sLet>(top());
  for (const sCons* c = let->_defns; c != nullptr; c = c->_tl) {
    const auto* d = static_cast<const sDefn*>(static_cast<const void*>(c->_hd));
    if (!is_kind(c->_hd, tDefn)) continue;
    Anyval* v = evaluate(static_cast<Anyval*>(d->_compiled_value != nullptr ? d->_compiled_value
                                                                            : d->_source_value));
    if (is_kind(d->_lhs, Id) && as<sIdentifier>(d->_lhs)->_idtype == IDTYPE_LOCAL)
      if (Anyval** slot = local_slot(frame_, as<sIdentifier>(d->_lhs)->_local)) *slot = v;
  }
  top() = evaluate(static_cast<Anyval*>(let->_expr));
}

void Execute::evaluate_literal() {
  top() = static_cast<Anyval*>(as<sEvalLiteral>(top())->_expression);
}

void Execute::evaluate_break() { raise_break(); }

void Execute::evaluate_continue() { raise_continue(); }

void Execute::evaluate_vectorize() {
  struct Restore {
    uint8_t& flag;
    uint8_t saved;
    ~Restore() { flag = saved; }
  } restore{vectorise, vectorise};
  top() = static_cast<Anyval*>(as<sVectorize>(top())->_vec_expr);
  vectorise = 1;
  evaluate_top();
}

void Execute::evaluate_opcode() {
  if (is_conditional_opcode(top())) evaluate_if(as<sOpCode>(top()));
}

void Execute::evaluate_if(sOpCode* op) {
  push(current_value());
  const Anyval* condition = evaluate(static_cast<Anyval*>(op->Params[0]));
  current_value() = pop();
  if (!is_kind(condition, Num)) raise_error(keys::MUST_BE_SCALAR, 0, 0);
  const scalar_val& z = as<sComplex>(condition)->data;
  const auto zero = [](double x) { return x == 0.0 || std::isnan(x); };
  top() = static_cast<Anyval*>(zero(z.rp) && zero(z.ip) ? op->Params[2] : op->Params[1]);
  evaluate_top();
}

Anyval** Execute::local_slot(const Frame* frame, sLocalDef local) {
  for (int16_t up = 0; frame != nullptr && up < local.chain_offset; ++up)
    frame = frame->static_link != nullptr ? frame->static_link->identity : nullptr;
  if (frame == nullptr || local.frame_offset < 1 ||
      local.frame_offset > frame->local_count + 1 + frame->argument_count)
    return nullptr;
  return &frame->slot(local.frame_offset);
}

Anyval* Execute::read_local(const Frame* frame, sLocalDef local) {
  Anyval** slot = local_slot(frame, local);
  return slot != nullptr ? *slot : nullptr;
}

bool range_step_count(double first, double last, double step, int32_t* count) {
  if (step == 0 || (last - first) * step < 0) return false;
  const double q = (last - first + step * 0.00001) / step;
  if (!(q < 1000000000.0) || !(q + 1 > 0) || q + 1 >= 2147483647.0) return false;
  *count = static_cast<int32_t>(std::trunc(q + 1));
  return true;
}

Anyval* united_value_of(Anyval* v) {
  return is_kind(v, UnitedValue) ? static_cast<Anyval*>(as<sPair>(v)->_first) : v;
}

Anyval* united_unit_of(Anyval* v) {
  if (is_kind(v, UnitedValue)) return static_cast<Anyval*>(as<sPair>(v)->_second);
  if (is_kind(v, Unit)) return v;
  return value_of(sUnitZero);
}
