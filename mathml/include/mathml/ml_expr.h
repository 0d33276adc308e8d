// The presentation-MathML element tree. Elements live in the conversion's arena and are never
// freed one by one; an element may be the child of several parents (shared names).
#pragma once

#include <cstddef>

#include "mathml/indent_writer.h"

namespace mathml {

class alloc;

// One attribute of an element; the list is kept in ascending byte order of the names.
struct MLAttribute {
  const char* name;
  const char* value;
  MLAttribute* next;
};

class MLExpr {
 public:
  virtual ~MLExpr() = default;
  // The element to use as the only child of a wrapping element.
  virtual MLExpr* unwrap() { return this; }
  virtual void write(IndentWriter& w) const = 0;
  virtual size_t leaf_count() const = 0;

  // Sets (or replaces) an attribute; name and value are copied into the arena.
  void set_attribute(alloc& arena, const char* name, const char* value);
  const MLAttribute* attributes() const { return attributes_; }

 protected:
  // " name='value'" for every attribute, in name order.
  void write_attributes(IndentWriter& w) const;

 private:
  MLAttribute* attributes_ = nullptr;
};

// A leaf: mi, mn, mo, mtext ...
class SimpleExpr final : public MLExpr {
 public:
  SimpleExpr(const char* tag, const char* text) : tag_(tag), text_(text) {}
  void write(IndentWriter& w) const override;
  size_t leaf_count() const override { return 1; }
  const char* tag() const { return tag_; }
  const char* text() const { return text_; }

 private:
  const char* tag_;
  const char* text_;
};

// An element with exactly one child (which may be a sequence).
class WrappedExpr final : public MLExpr {
 public:
  WrappedExpr(const char* tag, MLExpr* child, bool inline_flag)
      : tag_(tag), child_(child), inline_(inline_flag) {}
  void write(IndentWriter& w) const override;
  size_t leaf_count() const override { return child_->leaf_count(); }
  const char* tag() const { return tag_; }
  MLExpr* child() const { return child_; }

 private:
  const char* tag_;
  MLExpr* child_;
  bool inline_;
};

// A tagless run of elements.
class SequenceExpr final : public MLExpr {
 public:
  SequenceExpr(MLExpr* const* children, size_t count, bool inline_flag)
      : children_(children), count_(count), inline_(inline_flag) {}
  MLExpr* unwrap() override { return count_ == 1 ? children_[0]->unwrap() : this; }
  void write(IndentWriter& w) const override;
  size_t leaf_count() const override;
  size_t size() const { return count_; }
  MLExpr* at(size_t i) const { return children_[i]; }

 private:
  MLExpr* const* children_;
  size_t count_;
  bool inline_;
};

// The empty element: writes nothing.
class NullExpr final : public MLExpr {
 public:
  void write(IndentWriter&) const override {}
  size_t leaf_count() const override { return 0; }
};

}  // namespace mathml
