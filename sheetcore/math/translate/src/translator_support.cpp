#include "translator_support.h"

#include "platform/thread_stack.h"
#include "valuehelpers/engine_values.h"

namespace translate_detail {

void check_stack() {
  constexpr size_t kMargin = 256 * 1024;
  char here = 0;
  if (thread_stack_headroom(&here) < kMargin) throw TranslationAbort();
}

void Chain::push(Anyval* v) {
  Cons* cell = Cons::mk(gc_, v, nullptr);
  if (tail_) tail_->_tl = cell;
  else head_ = cell;
  tail_ = cell;
}

void Chain::push_front(Anyval* v) {
  head_ = Cons::mk(gc_, v, head_);
  if (!tail_) tail_ = head_;
}

void Chain::splice(Cons* cells) {
  for (Cons* c = cells; c; c = c->tl()) push(c->hd());
}

aIdentifier* ident(ItsAllocator* gc, const std::string& name, int32_t tag) {
  return aIdentifier::mk(gc, name.c_str(), tag);
}

aComplex* number(ItsAllocator* gc, double re, double im) { return make_number(gc, re, im); }

aList* list(ItsAllocator* gc, int32_t tag, Cons* cells) { return aList::mk(gc, cells, tag); }

aList* compile_error(ItsAllocator* gc, const char* message, int32_t tag) {
  Anyval* err = reinterpret_cast<Anyval*>(aError::mk(gc, message, tag, 0, nullptr, nullptr));
  return list_of(gc, tag, ident(gc, "-CompileError", tag), err);
}

Cons* reversed(ItsAllocator* gc, Cons* cells) {
  Cons* out = nullptr;
  for (Cons* c = cells; c; c = c->tl()) out = Cons::mk(gc, c->hd(), out);
  return out;
}

}  // namespace translate_detail
