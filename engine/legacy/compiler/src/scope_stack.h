// The translation's local scopes (process-wide; reset_scope_stack in legacy/compiler.h).
#pragma once

#include <cstddef>

#include "values/records.h"

namespace legacy {

// Enters a function body whose parameters are `names` (identifiers); pop_scope leaves it.
void push_scope(sCons* names);
void pop_scope();

// Declares one more local (an identifier) in the innermost scope; its slot index.
int16_t declare_local(sAnyval* name);
// The number of locals of the innermost scope.
int32_t innermost_local_count();

// The slot of the innermost local of that name: its index in its frame and how many frames
// outward that frame lies. False when no scope has it.
bool find_local(const char* name, sLocalDef* slot);

// Keeps a scope entered for as long as it lives.
class ScopeEntered {
 public:
  explicit ScopeEntered(sCons* names) { push_scope(names); }
  ~ScopeEntered() { pop_scope(); }
  ScopeEntered(const ScopeEntered&) = delete;
  ScopeEntered& operator=(const ScopeEntered&) = delete;
};

}  // namespace legacy
