// The local scopes of the translation: one chain of parameter names per enclosing function
// body, innermost last. Process-wide, as one translation runs at a time.
#include "scope_stack.h"

#include <gc/gc.h>

#include <cstring>
#include <new>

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

int16_t declare_local(sAnyval* name) {
  auto& stack = scopes();
  int16_t index = 0;
  sCons** tail = &stack.back();
  while (*tail != nullptr) {
    tail = &(*tail)->_tl;
    ++index;
  }
  // A new cell (the chain may be a parameter list of the source, which stays untouched).
  auto* cell = static_cast<sCons*>(GC_MALLOC(sizeof(sCons)));
  if (cell == nullptr) throw std::bad_alloc();
  cell->_hd = name;
  cell->_tl = nullptr;
  // Copy the chain so that the source's cells are never linked to the new one.
  sCons* copy = nullptr;
  sCons** out = &copy;
  for (const sCons* c = stack.back(); c != nullptr; c = c->_tl) {
    auto* n = static_cast<sCons*>(GC_MALLOC(sizeof(sCons)));
    if (n == nullptr) throw std::bad_alloc();
    n->_hd = c->_hd;
    n->_tl = nullptr;
    *out = n;
    out = &n->_tl;
  }
  *out = cell;
  stack.back() = copy;
  return index;
}

int32_t innermost_local_count() {
  int32_t n = 0;
  for (const sCons* c = scopes().back(); c != nullptr; c = c->_tl) ++n;
  return n;
}

bool find_local(const char* name, sLocalDef* slot) {
  const auto& stack = scopes();
  for (size_t k = stack.size(); k-- > 0;) {
    // The latest declaration of the name in its scope wins.
    int16_t index = 0;
    bool found = false;
    for (const sCons* c = stack[k]; c != nullptr; c = c->_tl, ++index) {
      const char* local = identifier_name(c->_hd);
      if (local != nullptr && std::strcmp(local, name) == 0) {
        slot->frame_offset = index;
        found = true;
      }
    }
    if (found) {
      slot->chain_offset = static_cast<int16_t>(stack.size() - 1 - k);
      return true;
    }
  }
  return false;
}

}  // namespace legacy
