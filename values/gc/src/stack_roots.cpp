// Registered value stacks: the range between the two ends their variables hold is a root.
#include <gc/gc.h>
#include <gc/gc_mark.h>

#include <algorithm>
#include <new>
#include <vector>

#include "gc_roots.h"
#include "gcext/ts_gc.h"

namespace {

struct StackRoot {
  sAnyval*** limit;  // fixed end; identifies the registration
  sAnyval*** base;   // moving end
};

// Changed and read only under the collector's allocation lock.
std::vector<StackRoot>& stacks() {
  static auto* roots = new std::vector<StackRoot>;  // outlives exit-time collections
  return *roots;
}

std::vector<StackRoot>::iterator find_stack(sAnyval*** limit) {
  return std::find_if(stacks().begin(), stacks().end(),
                      [limit](const StackRoot& r) { return r.limit == limit; });
}

void* GC_CALLBACK add_stack(void* arg) {
  const auto* root = static_cast<const StackRoot*>(arg);
  try {
    auto it = find_stack(root->limit);
    if (it != stacks().end())
      it->base = root->base;
    else
      stacks().push_back(*root);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return arg;
}

void* GC_CALLBACK remove_stack(void* arg) {
  auto it = find_stack(static_cast<sAnyval***>(arg));
  if (it != stacks().end()) stacks().erase(it);
  return nullptr;
}

}  // namespace

namespace tsgc {

void push_value_stacks() {
  for (const StackRoot& root : stacks()) {
    sAnyval** a = *root.limit;
    sAnyval** b = *root.base;
    if (!a || !b) continue;
    if (b < a) std::swap(a, b);
    GC_push_all(a, b);
  }
}

}  // namespace tsgc

extern "C" {

void ts_set_stack_root(sAnyval*** limit, sAnyval*** base) {
  if (!limit || !base) return;
  StackRoot root{limit, base};
  if (!GC_call_with_alloc_lock(add_stack, &root)) throw std::bad_alloc();
}

void ts_delete_stack(sAnyval*** limit) { GC_call_with_alloc_lock(remove_stack, limit); }

}  // extern "C"
