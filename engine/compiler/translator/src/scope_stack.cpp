#include "compiler/scope_stack.h"

#include <cstring>

namespace {

ScopeStack* current_stack = nullptr;

}  // namespace

ScopeStack& ScopeStack::process_stack() {
  static ScopeStack stack;
  return stack;
}

ScopeStack& ScopeStack::current() {
  return current_stack != nullptr ? *current_stack : process_stack();
}

ScopeStack* ScopeStack::install(ScopeStack* stack) {
  ScopeStack* previous = &current();
  current_stack = stack;
  return previous;
}

void ScopeStack::open() { entries_.push_back(nullptr); }

aIdentifier* ScopeStack::push(aIdentifier* id) {
  entries_.push_back(id);
  return id;
}

aIdentifier* ScopeStack::pop() {
  if (entries_.empty()) return nullptr;
  aIdentifier* top = entries_.back();
  entries_.pop_back();
  return top;
}

int ScopeStack::count_open() const {
  int n = 0;
  for (auto it = entries_.rbegin(); it != entries_.rend() && *it != nullptr; ++it) ++n;
  return n;
}

void ScopeStack::pop_open() { truncate(size() - count_open()); }

void ScopeStack::truncate(int n) {
  if (n < 0) n = 0;
  while (size() > n) entries_.pop_back();
}

aIdentifier* ScopeStack::find(const sIdentifier* id) const {
  const char* name = static_cast<const aIdentifier*>(id)->name();
  if (name == nullptr) return nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const char* entry = *it != nullptr ? (*it)->name() : nullptr;
    if (entry != nullptr && std::strcmp(entry, name) == 0) return *it;
  }
  return nullptr;
}
