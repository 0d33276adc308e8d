// Answers: the values that query variables hold after a successful run.
#include "anylog_machine.h"
#include "valuehelpers/list_operations.h"
#include "values/message_keys.h"

namespace anylog {
namespace {

// A pair being built: its heap index, its elements so far (newest first), and whether its
// first half is done.
struct Frame {
  int64_t pair;
  Cons* reversed;
  bool first_done;
};

Anyval* list_of(ItsAllocator* gc, Cons* reversed) {
  return reinterpret_cast<Anyval*>(aList::mk(gc, cons_reverse_in_place(reversed), 0));
}

}  // namespace

Anyval* AnyLogMachine::build_heap_cell(int32_t i) {
  const LogCell root = deref(LogCell::make(HEAP_REF, i));
  if (root.tag == CONSTANT) return root.value;
  const auto is_pair = [&](const LogCell& c) {
    return c.tag == HEAP_REF && at(HEAP, c.n).tag == LIST_CELL;
  };
  if (!is_pair(root)) throw keys::UNBOUND_VARIABLE_IN_BUILD;

  // Without recursion; the budget ends the walk of an answer that holds itself.
  ts::gc_vector<Frame> frames{{root.n, nullptr, false}};
  int64_t budget = limits_.max_cells;
  for (;;) {
    if (--budget < 0) throw AnyLogLimitError("rule query answer too large");
    Frame& f = frames.back();
    if (!f.first_done) {
      f.first_done = true;
      const LogCell first = deref(LogCell::make(HEAP_REF, f.pair + 1));
      if (first.tag == CONSTANT) {
        f.reversed = Cons::mk(allocator_, first.value, f.reversed);
      } else if (is_pair(first)) {
        frames.push_back({first.n, nullptr, false});
      } else {
        throw keys::UNBOUND_VARIABLE_IN_BUILD;
      }
      continue;
    }
    const LogCell rest = deref(LogCell::make(HEAP_REF, f.pair + 2));
    if (is_pair(rest)) {
      f.pair = rest.n;
      f.first_done = false;
      continue;
    }
    if (rest.tag != CONSTANT || rest.value == nullptr || is_pseudo_pointer(rest.value) ||
        rest.value->type != List)
      throw keys::TAIL_NOT_LIST;
    for (const sCons* c = as<sList>(rest.value)->_list; c != nullptr; c = c->_tl) {
      if (--budget < 0) throw AnyLogLimitError("rule query answer too large");
      f.reversed = Cons::mk(allocator_, static_cast<Anyval*>(c->_hd), f.reversed);
    }
    Anyval* done = list_of(allocator_, f.reversed);
    frames.pop_back();
    if (frames.empty()) return done;
    frames.back().reversed = Cons::mk(allocator_, done, frames.back().reversed);
  }
}

}  // namespace anylog
