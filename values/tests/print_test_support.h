// Fixture of the printer tests: values made through the test allocator, printed to a string.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include "print_internal.h"
#include "testsupport/test_allocator.h"
#include "values/views.h"

namespace print_test {

inline Anyval* any(const void* p) { return reinterpret_cast<Anyval*>(const_cast<void*>(p)); }
inline Anyval* small(uintptr_t n) { return reinterpret_cast<Anyval*>(n); }

inline std::string printed(const void* value, int k) {
  std::ostringstream out;
  any(value)->printf(out, k);
  return out.str();
}

// A slot that holds null or a small integer, printed as Anyval::printf does (a member call
// through such a pointer is not valid C++, so the tests take the same path without it).
inline std::string printed_slot(const void* slot, int k) {
  std::ostringstream out;
  values_print::guarded(out, [&] { values_print::print_value(out, any(slot), k); });
  return out.str();
}

inline const std::string INTERNAL_ERROR = " !!! internal error while printing Anyval !!!";

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_print_nesting_level(); }

  Anyval* num(double re, double im = 0.0) {
    sComplex* z = nullptr;
    gc.mkComplex(&z);
    z->type = Num;
    z->data = {re, im};
    return any(z);
  }
  Anyval* id(const char* name) { return any(aIdentifier::mk(&gc, name)); }
  Anyval* str(const char* text) { return any(aString::mk(&gc, text)); }
  Cons* chain(std::initializer_list<Anyval*> items) {
    Cons* head = nullptr;
    for (auto it = items.end(); it != items.begin();) head = Cons::mk(&gc, *--it, head);
    return head;
  }
  Anyval* list(std::initializer_list<Anyval*> items) {
    return any(aList::mk(&gc, chain(items), 0));
  }
  // An error whose description is missing: any printer reaching it raises.
  Anyval* broken() {
    aError* e = aError::mk(&gc, "x", 0, 0, nullptr, nullptr);
    e->description = nullptr;
    return any(e);
  }

  ts::testing::TestAllocator gc;
};

}  // namespace print_test
