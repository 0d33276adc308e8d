// Value makers of the tree-to-request translation.
#pragma once

#include <stdexcept>
#include <string>

#include "sheetmath/tree.h"
#include "sheetmath/tree_to_cell.h"
#include "values/views.h"

namespace translate_detail {

// Thrown when the machine stack runs short or a tree is malformed beyond a compile error.
struct TranslationAbort : std::runtime_error {
  TranslationAbort() : std::runtime_error("Error in equation") {}
};

// Throws TranslationAbort when less than a safe margin of stack is left.
void check_stack();

// A chain builder appending at the end (cells live in collector memory reachable from head).
class Chain {
 public:
  explicit Chain(ItsAllocator* gc) : gc_(gc) {}
  void push(Anyval* v);
  void push_front(Anyval* v);
  void splice(Cons* cells);  // appends copies of the cells' heads
  Cons* head() const { return head_; }
  bool empty() const { return head_ == nullptr; }

 private:
  ItsAllocator* gc_;
  Cons* head_ = nullptr;
  Cons* tail_ = nullptr;
};

template <class V>
Anyval* av(V* v) {
  return reinterpret_cast<Anyval*>(v);
}
aIdentifier* ident(ItsAllocator* gc, const std::string& name, int32_t tag);
aComplex* number(ItsAllocator* gc, double re, double im = 0.0);
aList* list(ItsAllocator* gc, int32_t tag, Cons* cells);
template <class... V>
aList* list_of(ItsAllocator* gc, int32_t tag, V*... values) {
  Chain c(gc);
  (c.push(reinterpret_cast<Anyval*>(values)), ...);
  return list(gc, tag, c.head());
}
// A list headed by a fresh identifier; head and list tagged alike.
template <class... V>
aList* form(ItsAllocator* gc, const char* head, int32_t tag, V*... values) {
  return list_of(gc, tag, ident(gc, head, tag), values...);
}
// ("-CompileError" <error message>) blaming the tagged node.
aList* compile_error(ItsAllocator* gc, const char* message, int32_t tag);
// Reverses a chain into new cells.
Cons* reversed(ItsAllocator* gc, Cons* cells);

}  // namespace translate_detail
