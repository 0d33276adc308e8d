// The scope stack of translation: the local names visible at the point being translated, newest
// first, with null markers that open scopes. Operations act on the current stack; the process
// keeps one of its own, and each compilation installs a fresh one for its duration.
#pragma once

#include "gcext/gc_containers.h"
#include "values/views.h"

class ScopeStack {
 public:
  ScopeStack() = default;
  ScopeStack(const ScopeStack&) = delete;
  ScopeStack& operator=(const ScopeStack&) = delete;

  // The current stack.
  static ScopeStack& current();
  // Makes `stack` current and answers the stack that was (null installs the process's own).
  static ScopeStack* install(ScopeStack* stack);
  // The process's own stack.
  static ScopeStack& process_stack();

  // Pushes a marker.
  void open();
  // Pushes the identifier and answers it.
  aIdentifier* push(aIdentifier* id);
  // Removes the newest entry and answers it (null for a marker or an empty stack).
  aIdentifier* pop();
  // Entries before the first marker, counted from the newest.
  int count_open() const;
  // Removes count_open() entries (the marker stays).
  void pop_open();
  // Removes the newest entries until n remain.
  void truncate(int n);
  // Entries, markers included.
  int size() const { return static_cast<int>(entries_.size()); }
  // The newest identifier entry whose name equals the identifier's, byte for byte, or null.
  aIdentifier* find(const sIdentifier* id) const;
  void clear() { entries_.clear(); }

 private:
  ts::gc_vector<aIdentifier*> entries_;  // oldest first
};

// Installs a stack for a scope and puts the previous one back when the scope ends.
class ScopeStackInstall {
 public:
  explicit ScopeStackInstall(ScopeStack* stack) : previous_(ScopeStack::install(stack)) {}
  ~ScopeStackInstall() { ScopeStack::install(previous_); }
  ScopeStackInstall(const ScopeStackInstall&) = delete;
  ScopeStackInstall& operator=(const ScopeStackInstall&) = delete;

 private:
  ScopeStack* previous_;
};
