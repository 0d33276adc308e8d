// The local scopes of the translation: one chain of parameter names per enclosing function
// body, innermost last. Process-wide, as one translation runs at a time.
#include "scope_stack.h"

#include <cstring>

#include "gcext/gc_containers.h"
#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

ts::gc_vector<sCons*>& scopes() {
  static auto* stack = new ts::gc_vector<sCons*>();  // left to the process at exit
  return *stack;
}

}  // namespace

void push_scope(sCons* names) { scopes().push_back(names); }

void pop_scope() { scopes().pop_back(); }

size_t scope_depth() { return scopes().size(); }

void reset_scope_stack() { scopes().clear(); }

bool find_local(const char* name, sLocalDef* slot) {
  const auto& stack = scopes();
  for (size_t k = stack.size(); k-- > 0;) {
    int16_t index = 0;
    for (const sCons* c = stack[k]; c != nullptr; c = c->_tl, ++index) {
      const char* local = identifier_name(c->_hd);
      if (local != nullptr && std::strcmp(local, name) == 0) {
        slot->frame_offset = index;
        slot->chain_offset = static_cast<int16_t>(stack.size() - 1 - k);
        return true;
      }
    }
  }
  return false;
}

}  // namespace legacy
