// The abstract machine that runs one query of a rule engine: argument registers, an
// environment and choice-point stack, a heap of pairs, a trail and a cut stack.
//
// Frames on the stack start just above max(choice_point, environment):
//   environment   Y(n-1) ... Y0, (INTEGER continuation), (INTEGER previous environment)
//   choice point  R0 ... R(k-1), k, environment, trail_top, continuation, heap_top, cut_top,
//                 previous choice point, alternative address        (all INTEGER cells)
// A pair is three heap cells: (LIST_CELL), first half, rest; a HEAP_REF to its first cell is
// the pair's value.
#pragma once

#include <cstdint>

#include "gcext/gc_containers.h"
#include "log_cell.h"
#include "rules/anylog.h"
#include "values/allocator.h"
#include "values/message_keys.h"

class binary_predicate;

namespace anylog {

class AnyLogMachine {
 public:
  // Register i < registers starts as a reference to heap cell i, which is unbound.
  AnyLogMachine(ItsAllocator* gc, const ts::gc_vector<LogCell>& code, int32_t start,
                int32_t registers, const AnyLogLimits& limits);
  AnyLogMachine(const AnyLogMachine&) = delete;
  AnyLogMachine& operator=(const AnyLogMachine&) = delete;

  // True when HALT is reached, false when the search fails or a message text is raised.
  // Throws AnyLogLimitError past the limits.
  bool run();

  // The value that heap cell i holds after a successful run: constants as they are, pairs as
  // new list values. Throws "unbound variable in build" and "tail not list" (const char*).
  Anyval* build_heap_cell(int32_t i);

 private:
  enum Area { TRAIL, STACK, HEAP, REGISTERS, CUTS, AREA_COUNT };

  // The cell, the area grown first when i lies past its end (up to the limit).
  LogCell& at(Area area, int64_t i) {
    auto& cells = areas_[area];
    if (static_cast<uint64_t>(i) < cells.size()) [[likely]]
      return cells[static_cast<size_t>(i)];
    return grow(area, i);
  }
  LogCell& grow(Area area, int64_t i);
  int64_t integer_at(int64_t stack_index);
  void count_step() {
    if (++steps_ > limits_.max_steps) [[unlikely]]
      steps_exceeded();
  }
  [[noreturn]] void steps_exceeded() const;

  // References and bindings.
  LogCell reference(const LogCell& location) {
    if (location.tag == REGISTER) return location;
    if (location.tag == PERMANENT_VAR)
      return LogCell::make(STACK_REF, environment_ - location.n - 2);
    throw keys::EXPECTING_PERMANENT_OR_TEMPORARY_VARIABLE;
  }
  // One dereferencing step.
  LogCell step(const LogCell& ref) {
    const LogCell* c;
    switch (ref.tag) {
      case STACK_REF: c = &at(STACK, ref.n); break;
      case REGISTER: c = &at(REGISTERS, ref.n); break;
      case HEAP_REF:
        c = &at(HEAP, ref.n);
        if (c->tag == LIST_CELL) return ref;
        break;
      default: return ref;
    }
    return c->tag == UNBOUND ? ref : *c;
  }
  LogCell deref(LogCell ref) {
    for (;;) {
      const LogCell next = step(ref);
      if (next.same(ref)) return ref;
      ref = next;
    }
  }
  LogCell content(const LogCell& location) { return step(reference(location)); }
  static bool is_unbound_variable(const LogCell& c);
  void bind(const LogCell& variable, const LogCell& value);
  bool unify(const LogCell& a, const LogCell& b);
  LogCell new_heap_cell();
  LogCell new_pair();

  // Frames and backtracking.
  // Makes b the newest choice point (-1: none), noting the heap top it saved.
  void set_choice_point(int64_t b);
  int64_t frame_base() const;
  void push_choice_point(int64_t alternative);
  void push_environment(int64_t permanents);
  void backtrack();

  // Instructions with more than a line of work.
  void execute_instruction(const LogCell& ins);
  void call_variable(const LogCell& ins, bool is_call);
  void call_builtin(builtin_predicate* predicate);
  Anyval* argument(int i);
  void put_unsafe_value(const LogCell& location, const LogCell& target);
  void cut();

  ItsAllocator* allocator_;
  int32_t argument_count_ = 0;
  int64_t choice_point_ = -1;
  int64_t choice_heap_top_ = -1;  // the heap top saved in the newest choice point
  int64_t environment_ = -1;
  int64_t trail_top_ = -1;
  int64_t continuation_ = 0;
  int64_t heap_top_ = -1;
  int64_t program_counter_ = 0;
  int64_t structure_pointer_ = 0;
  int64_t cut_top_ = -1;
  const LogCell* code_;
  int64_t code_size_;
  AnyLogLimits limits_;
  int64_t steps_ = 0;
  ts::gc_vector<LogCell> areas_[AREA_COUNT];
  ts::gc_vector<LogCell> left_;   // the two stacks of unification
  ts::gc_vector<LogCell> right_;
};

}  // namespace anylog
