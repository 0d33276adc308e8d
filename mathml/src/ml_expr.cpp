#include "mathml/ml_expr.h"

#include <cstring>

#include "mathml/block_alloc.h"

namespace mathml {

void MLExpr::set_attribute(alloc& arena, const char* name, const char* value) {
  MLAttribute** at = &attributes_;
  while (*at != nullptr && std::strcmp((*at)->name, name) < 0) at = &(*at)->next;
  if (*at != nullptr && std::strcmp((*at)->name, name) == 0) {
    (*at)->value = arena.copy_text(value);
    return;
  }
  auto* a = new (arena.allocate(sizeof(MLAttribute)))
      MLAttribute{arena.copy_text(name), arena.copy_text(value), *at};
  *at = a;
}

void MLExpr::write_attributes(IndentWriter& w) const {
  for (const MLAttribute* a = attributes_; a != nullptr; a = a->next) {
    w.put(" ");
    w.put(a->name);
    w.put("='");
    w.put(a->value);
    w.put("'");
  }
}

void SimpleExpr::write(IndentWriter& w) const {
  w.put("<");
  w.put(tag_);
  write_attributes(w);
  w.put(">");
  w.put(text_);
  w.put("</");
  w.put(tag_);
  w.put(">");
}

void WrappedExpr::write(IndentWriter& w) const {
  w.put("<");
  w.put(tag_);
  write_attributes(w);
  w.put(">");
  if (!inline_) {
    w.newline();
    w.indent();
  }
  child_->write(w);
  if (!inline_) {
    w.newline();
    w.outdent();
  }
  w.put("</");
  w.put(tag_);
  w.put(">");
}

void SequenceExpr::write(IndentWriter& w) const {
  for (size_t i = 0; i < count_; ++i) {
    if (i > 0 && !inline_) w.newline();
    children_[i]->write(w);
  }
}

size_t SequenceExpr::leaf_count() const {
  size_t n = 0;
  for (size_t i = 0; i < count_; ++i) n += children_[i]->leaf_count();
  return n;
}

}  // namespace mathml
