// Built-in predicates of the rule engine. The machine calls a predicate with the arguments
// that are bound and binds the one that is missing: arity 1 tests; arity 2 tests when both
// arguments are bound and computes the missing one from the other; arity 3 tests when all
// three are bound and computes the missing one from the two others. A computation that gives
// null, or a test that gives false, fails the goal.
//
// Arguments arrive as engine values; a pair (a list of at least one element) arrives as the
// structure marker. Values made come from the allocator passed in.
#pragma once

#include <string>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

class builtin_predicate {
 public:
  explicit builtin_predicate(const char* name) : name_(name) {}
  virtual ~builtin_predicate() = default;
  builtin_predicate(const builtin_predicate&) = delete;
  builtin_predicate& operator=(const builtin_predicate&) = delete;

  virtual int arity() const = 0;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class unary_predicate : public builtin_predicate {
 public:
  using builtin_predicate::builtin_predicate;
  int arity() const override { return 1; }
  virtual bool test(ItsAllocator* gc, Anyval* x) = 0;
};

class binary_predicate : public builtin_predicate {
 public:
  using builtin_predicate::builtin_predicate;
  int arity() const override { return 2; }
  // The first argument from the second, or null.
  virtual Anyval* first(ItsAllocator* gc, Anyval* y);
  // The second argument from the first, or null.
  virtual Anyval* second(ItsAllocator* gc, Anyval* x);
  // Default: second(x) is not null and equals y (value equality).
  virtual bool test(ItsAllocator* gc, Anyval* x, Anyval* y);
};

class trinary_predicate : public builtin_predicate {
 public:
  using builtin_predicate::builtin_predicate;
  int arity() const override { return 3; }
  virtual Anyval* first(ItsAllocator* gc, Anyval* y, Anyval* z);
  virtual Anyval* second(ItsAllocator* gc, Anyval* x, Anyval* z);
  virtual Anyval* third(ItsAllocator* gc, Anyval* x, Anyval* y);
  // Default: third(x, y) is not null and equals z (value equality).
  virtual bool test(ItsAllocator* gc, Anyval* x, Anyval* y, Anyval* z);
};

// The string value "<STRUCTURE>" that stands for a pair argument (one static record).
Anyval* structure_marker();

// Every engine's predicates, in this order: "incr", ">", "last-char", "!=", "+", "strcat",
// "not-identifier", "is-identifier", "fail". Built on first use, kept for the process.
const std::vector<builtin_predicate*>& default_builtin_predicates();
// The MathML translators' extra predicates: "ts_lookup", "ts_lookup_unit", "ts_type",
// "ts_is_idiotic".
const std::vector<builtin_predicate*>& mathml_builtin_predicates();
