#include "closure/closure_state.h"

#include "values/message_keys.h"

namespace {

closure_state state;
bool optimizer_on = true;

}  // namespace

closure_state& cstate() { return state; }

void reset_closure_state() {
  state = closure_state{};
  optimizer_on = true;
}

bool closure_optimizer_enabled() { return optimizer_on; }
void set_closure_optimizer_enabled(bool on) { optimizer_on = on; }

ItsAllocator* compile_allocator() {
  if (state.allocator == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
  return state.allocator;
}

bool mark_changed() {
  state.changed = true;
  return state.pass != 99;
}
