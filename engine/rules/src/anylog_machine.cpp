// The machine's data: areas, references, binding, unification, frames and backtracking.
#include "anylog_machine.h"

#include <algorithm>
#include <string>

#include "values/message_keys.h"
#include "xfn/equality.h"

namespace anylog {
namespace {

const char* const AREA_NAMES[] = {"trail", "stack", "heap", "registers", "cut stack"};

}  // namespace

AnyLogMachine::AnyLogMachine(ItsAllocator* gc, const ts::gc_vector<LogCell>& code, int32_t start,
                             int32_t registers, const AnyLogLimits& limits)
    : allocator_(gc),
      program_counter_(start),
      code_(code.data()),
      code_size_(static_cast<int64_t>(code.size())),
      limits_(limits) {
  for (int32_t i = 0; i < registers; ++i) {
    at(HEAP, i) = LogCell::make(UNBOUND);
    at(REGISTERS, i) = LogCell::make(HEAP_REF, i);
  }
  heap_top_ = registers - 1;
}

LogCell& AnyLogMachine::grow(Area area, int64_t i) {
  auto& cells = areas_[area];
  if (i < 0) throw keys::BAD_MACHINE_ADDRESS;
  if (i >= limits_.max_cells)
    throw AnyLogLimitError(std::string("rule query too large: the machine's ") + AREA_NAMES[area] +
                           " is full (" + std::to_string(limits_.max_cells) + " cells)");
  cells.resize(static_cast<size_t>(std::min(2 * i + 2, limits_.max_cells)), LogCell::make(UNBOUND));
  return cells[i];
}

int64_t AnyLogMachine::integer_at(int64_t stack_index) {
  const LogCell& c = at(STACK, stack_index);
  if (c.tag != INTEGER) throw keys::EXPECTED_INT;
  return c.n;
}

void AnyLogMachine::steps_exceeded() const {
  throw AnyLogLimitError("rule query too long: no answer after " +
                         std::to_string(limits_.max_steps) + " steps");
}

bool AnyLogMachine::is_unbound_variable(const LogCell& c) {
  // After full dereferencing a reference is unbound, except a heap reference to a pair.
  return c.tag == STACK_REF || c.tag == REGISTER || c.tag == HEAP_REF;
}

void AnyLogMachine::bind(const LogCell& variable, const LogCell& value) {
  switch (variable.tag) {
    case STACK_REF:
      if (choice_point_ >= 0 && variable.n <= choice_point_) at(TRAIL, ++trail_top_) = variable;
      at(STACK, variable.n) = value;
      return;
    case HEAP_REF:
      if (choice_point_ >= 0 && variable.n <= choice_heap_top_) at(TRAIL, ++trail_top_) = variable;
      at(HEAP, variable.n) = value;
      return;
    case REGISTER: at(REGISTERS, variable.n) = value; return;
    default: throw keys::EXPECTING_A_VARIABLE;
  }
}

bool AnyLogMachine::unify(const LogCell& a, const LogCell& b) {
  // Most unifications meet a variable or two equal constants: no stacks for those.
  count_step();
  const LogCell x = deref(a);
  const LogCell y = deref(b);
  if (x.same(y)) return true;
  const bool x_var = is_unbound_variable(x) && !(x.tag == HEAP_REF && at(HEAP, x.n).tag == LIST_CELL);
  const bool y_var = is_unbound_variable(y) && !(y.tag == HEAP_REF && at(HEAP, y.n).tag == LIST_CELL);
  if (x_var != y_var) {
    if (x_var)
      bind(x, y);
    else
      bind(y, x);
    return true;
  }
  left_.clear();
  right_.clear();
  left_.push_back(a);
  right_.push_back(b);
  while (!left_.empty()) {
    if (right_.empty()) throw keys::BAD_ARGUMENTS_TO_UNIFY_LISTS;
    count_step();
    const LogCell x = deref(left_.back());
    const LogCell y = deref(right_.back());
    left_.pop_back();
    right_.pop_back();
    if (x.same(y) || (x.tag == CONSTANT && y.tag == CONSTANT && DeepEquals(x.value, y.value)))
      continue;
    const bool x_pair = x.tag == HEAP_REF && at(HEAP, x.n).tag == LIST_CELL;
    const bool y_pair = y.tag == HEAP_REF && at(HEAP, y.n).tag == LIST_CELL;
    const bool x_var = !x_pair && is_unbound_variable(x);
    const bool y_var = !y_pair && is_unbound_variable(y);
    if (x_var && y_var) {
      // Stack variables are bound to heap variables, the younger to the older; a register
      // is never the one that stays unbound.
      const bool second_to_first =
          y.tag == REGISTER ||
          (x.tag == HEAP_REF && (y.tag == STACK_REF || y.n > x.n)) ||
          (x.tag == STACK_REF && y.tag == STACK_REF && y.n > x.n);
      if (second_to_first && x.tag != REGISTER)
        bind(y, x);
      else
        bind(x, y);
    } else if (x_var) {
      bind(x, y);
    } else if (y_var) {
      bind(y, x);
    } else if (x_pair && y_pair) {
      // First halves pushed first, so the rests are unified first.
      left_.push_back(LogCell::make(HEAP_REF, x.n + 1));
      right_.push_back(LogCell::make(HEAP_REF, y.n + 1));
      left_.push_back(LogCell::make(HEAP_REF, x.n + 2));
      right_.push_back(LogCell::make(HEAP_REF, y.n + 2));
    } else {
      return false;
    }
  }
  if (!right_.empty()) throw keys::BAD_ARGUMENTS_TO_UNIFY_LISTS;
  return true;
}

LogCell AnyLogMachine::new_heap_cell() {
  at(HEAP, ++heap_top_) = LogCell::make(UNBOUND);
  return LogCell::make(HEAP_REF, heap_top_);
}

LogCell AnyLogMachine::new_pair() {
  const int64_t first = heap_top_ + 1;
  at(HEAP, first + 2) = LogCell::make(UNBOUND);
  at(HEAP, first + 1) = LogCell::make(UNBOUND);
  at(HEAP, first) = LogCell::make(LIST_CELL);
  heap_top_ = first + 2;
  return LogCell::make(HEAP_REF, first);
}

void AnyLogMachine::set_choice_point(int64_t b) {
  choice_point_ = b;
  choice_heap_top_ = b >= 0 ? integer_at(b - 3) : -1;
}

int64_t AnyLogMachine::frame_base() const { return std::max(choice_point_, environment_) + 1; }

void AnyLogMachine::push_choice_point(int64_t alternative) {
  const int64_t base = frame_base();
  const int64_t k = argument_count_;
  for (int64_t i = 0; i < k; ++i) {
    const LogCell saved = at(REGISTERS, i);
    at(STACK, base + i) = saved;
  }
  const int64_t saved[] = {k,           environment_, trail_top_,    continuation_,
                           heap_top_,   cut_top_,     choice_point_, alternative};
  int64_t top = base + k;
  for (const int64_t value : saved) at(STACK, top++) = LogCell::make(INTEGER, value);
  set_choice_point(top - 1);
}

void AnyLogMachine::push_environment(int64_t permanents) {
  const int64_t base = frame_base();
  for (int64_t j = 0; j < permanents; ++j) at(STACK, base + j) = LogCell::make(UNBOUND);
  at(STACK, base + permanents) = LogCell::make(INTEGER, continuation_);
  at(STACK, base + permanents + 1) = LogCell::make(INTEGER, environment_);
  environment_ = base + permanents + 1;
}

void AnyLogMachine::backtrack() {
  if (choice_point_ < 0) throw keys::CANNOT_BACKTRACK;
  const int64_t b = choice_point_;
  const int64_t saved_trail = integer_at(b - 5);
  while (trail_top_ > saved_trail) {
    const LogCell v = at(TRAIL, trail_top_--);
    if (v.tag == STACK_REF)
      at(STACK, v.n) = LogCell::make(UNBOUND);
    else if (v.tag == HEAP_REF)
      at(HEAP, v.n) = LogCell::make(UNBOUND);
    else
      throw keys::EXPECTED_STACK_OR_HEAP_VARIABLE;
  }
  trail_top_ = saved_trail;
  program_counter_ = integer_at(b);
  cut_top_ = integer_at(b - 2);
  heap_top_ = integer_at(b - 3);
  continuation_ = integer_at(b - 4);
  environment_ = integer_at(b - 6);
  const int64_t k = integer_at(b - 7);
  if (k < 0 || k > b - 7) throw keys::EXPECTED_INT;
  argument_count_ = static_cast<int32_t>(k);
  for (int64_t i = 0; i < k; ++i) {
    const LogCell saved = at(STACK, b - 7 - k + i);
    at(REGISTERS, i) = saved;
  }
}

}  // namespace anylog
