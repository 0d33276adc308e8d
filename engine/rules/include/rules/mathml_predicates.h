// The built-in predicates that the MathML translators add to their rule engines (the list
// mathml_builtin_predicates holds one object of each).
#pragma once

#include "rules/builtin_predicate.h"
#include "rules/text_utils.h"

struct ICoreUnits;

namespace anylog {

// Two-way name look-up between engine-side names (first argument) and MathML names (second);
// identifiers only, unknown names give null.
class _str_map final : public binary_predicate {
 public:
  _str_map(const char* name, const text_pair* table) : binary_predicate(name), names_(table) {}
  Anyval* first(ItsAllocator* gc, Anyval* y) override;
  Anyval* second(ItsAllocator* gc, Anyval* x) override;

 private:
  two_way_map names_;
};

// A base-dimension number (first argument) and the identifier of its unit in SI (second),
// through the engine's units object; null without one.
class lookup_unit final : public binary_predicate {
 public:
  // units: the units object to ask, or null for none; not owned, it outlives the predicate.
  lookup_unit(const char* name, ICoreUnits* units) : binary_predicate(name), units_(units) {}
  Anyval* first(ItsAllocator* gc, Anyval* y) override;
  Anyval* second(ItsAllocator* gc, Anyval* x) override;

 private:
  ICoreUnits* units_;
};

// x is a number without imaginary part (exactly 0), or a big number without imaginary text,
// and y is the identifier real.
class is_ts_type final : public binary_predicate {
 public:
  is_ts_type() : binary_predicate("ts_type") {}
  bool test(ItsAllocator* gc, Anyval* x, Anyval* y) override;
};

// x is an identifier naming one of the file-output functions (WRITEPRN, VIEW_RGB ...).
class ts_is_idiotic final : public unary_predicate {
 public:
  ts_is_idiotic() : unary_predicate("ts_is_idiotic") {}
  bool test(ItsAllocator* gc, Anyval* x) override;
};

}  // namespace anylog
