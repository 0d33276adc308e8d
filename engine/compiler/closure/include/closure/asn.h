// Closure nodes: the compile-time form of the closure compiler. Only the base classes and the
// interned identifier exist so far; the node kinds and their operations join them here.
#pragma once

#include <cstdint>

// The root of every closure node: the source location of the request element it came from.
class asn {
 public:
  explicit asn(int32_t location = 0) : location_(location) {}
  virtual ~asn() = default;
  int32_t location() const { return location_; }

 private:
  int32_t location_;
};

// A node that stands for a value.
class asn_value : public asn {
 public:
  using asn::asn;
};

// A name of a compiled expression (variable, operator, temporary, label). Interned: one
// identifier a text, so names compare by identity (see compiler/interning.h).
class asn_identifier : public asn_value {
 public:
  // `name` is a collectable copy that the identifier keeps.
  explicit asn_identifier(const char* name) : name_(name) {}
  const char* name() const { return name_; }
  // The interned identifier of text + name (before) or name + text (after); a name beginning with
  // "-" has it replaced by "_" when the text goes before it.
  asn_identifier* with_affix(const char* text, bool before) const;

 private:
  const char* name_;
};
