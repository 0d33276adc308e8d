#include "value_stack.h"

#include "gcext/gc_containers.h"
#include "legacy/interpreter.h"

namespace legacy {

namespace {

ts::gc_vector<Anyval*>& slots() {
  static auto* stack = [] {
    auto* made = new ts::gc_vector<Anyval*>();  // left to the process at exit
    made->reserve(ValueStack::CAPACITY);
    return made;
  }();
  return *stack;
}

}  // namespace

bool ValueStack::has_room(size_t n) { return slots().size() + n <= CAPACITY; }

void ValueStack::push(Anyval* v) { slots().push_back(v); }

Anyval** ValueStack::slot(size_t index) { return slots().data() + index; }

size_t ValueStack::depth() { return slots().size(); }

void ValueStack::cut(size_t depth) { slots().resize(depth); }

size_t value_stack_depth() { return ValueStack::depth(); }

size_t value_stack_capacity() { return ValueStack::CAPACITY; }

}  // namespace legacy
