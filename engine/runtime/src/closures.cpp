// Closures: a lambda that refers to locals of enclosing functions keeps their frames, copied
// from the value stack into collected memory when the closure is made.
#include "runtime/execute.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace {

constexpr int MAX_LINK_COPIES = 10;

bool in_region(const void* p, const void* start, const void* end) {
  return start != nullptr && p >= start && p < end;
}

}  // namespace

Anyval* Execute::make_closure(ItsAllocator* gc, sLambda* lambda) {
  if (lambda->_local_vars == nullptr) return value_of(lambda);
  const auto on_stack = [this](const Frame* f) {
    return f != nullptr && reinterpret_cast<const Word*>(f) > sp_ &&
           reinterpret_cast<const Word*>(f) < top_;
  };
  const auto copy = [gc](Frame* f) {
    const intptr_t slots = f->argument_count + f->local_count + 1;
    auto* heap = static_cast<Frame*>(
        gc_alloc_checked(sizeof(Frame) + static_cast<size_t>(slots) * sizeof(Word), gc));
    Word* first = reinterpret_cast<Word*>(heap + 1);
    *heap = Frame{heap, first - 1, f->argument_count, f->local_count, nullptr, nullptr,
                  f->static_link};
    for (intptr_t i = 1; i <= slots; ++i) {
      Anyval* v = f->slot(i);
      if (in_region(v, f->scratch_start, f->scratch_end))
        v = value_of(make_number(gc, as<sComplex>(v)->data.rp, as<sComplex>(v)->data.ip));
      heap->slot(i) = v;
    }
    f->identity = heap;
    return heap;
  };

  Frame* current = frame_->identity;
  if (on_stack(current)) current = copy(current);
  frame_ = current;
  for (int level = 0; level < MAX_LINK_COPIES && current->static_link != nullptr; ++level) {
    Frame* link = current->static_link->identity;
    if (!on_stack(link)) {
      current->static_link = link;
      break;
    }
    current->static_link = copy(link);
    current = current->static_link;
  }
  return value_of(aLambda::mk(gc, as<aLambda>(value_of(lambda)), reinterpret_cast<Anyval*>(frame_)));
}
