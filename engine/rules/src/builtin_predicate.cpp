#include "rules/builtin_predicate.h"

#include "valueops/equality.h"

Anyval* binary_predicate::first(ItsAllocator*, Anyval*) { return nullptr; }
Anyval* binary_predicate::second(ItsAllocator*, Anyval*) { return nullptr; }

bool binary_predicate::test(ItsAllocator* gc, Anyval* x, Anyval* y) {
  Anyval* computed = second(gc, x);
  return computed != nullptr && DeepEquals(computed, y);
}

Anyval* trinary_predicate::first(ItsAllocator*, Anyval*, Anyval*) { return nullptr; }
Anyval* trinary_predicate::second(ItsAllocator*, Anyval*, Anyval*) { return nullptr; }
Anyval* trinary_predicate::third(ItsAllocator*, Anyval*, Anyval*) { return nullptr; }

bool trinary_predicate::test(ItsAllocator* gc, Anyval* x, Anyval* y, Anyval* z) {
  Anyval* computed = third(gc, x, y);
  return computed != nullptr && DeepEquals(computed, z);
}

Anyval* structure_marker() {
  static char text[] = "<STRUCTURE>";
  static sString marker{Str, {text, static_cast<int32_t>(sizeof text)}};
  return reinterpret_cast<Anyval*>(&marker);
}
