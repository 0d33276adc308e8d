// The element factory: building operations over the conversion's arena, the identifier table
// and the translation of values by kind; the presentation factory supplies the layouts.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "mathml/block_alloc.h"
#include "mathml/ml_expr.h"
#include "values/allocator.h"
#include "values/views.h"

namespace mathml {

using MLExprList = std::vector<MLExpr*>;

// How make_simple escapes its text when the escape flag is set: entity names (0), the same
// with movablelimits='false' (1), or XML quoting (2).
enum TextKind { TEXT_ENTITIES = 0, TEXT_MOVABLE = 1, TEXT_QUOTED = 2 };

class MLExprFactory {
 public:
  MLExprFactory(alloc& arena, ItsAllocator* gc, bool escape, std::string prefix);
  virtual ~MLExprFactory() = default;
  MLExprFactory(const MLExprFactory&) = delete;
  MLExprFactory& operator=(const MLExprFactory&) = delete;

  // The tag of strings and plain identifiers.
  virtual const char* string_tag() const = 0;
  // Element for a name.
  virtual MLExpr* make_identifier(const char* name) = 0;
  virtual MLExpr* from_identifier(Anyval* value);
  virtual MLExpr* from_string(Anyval* value) = 0;
  virtual MLExpr* from_symbolic(Anyval* value);
  // re / im: the digits of the parts, null when absent.
  virtual MLExpr* make_number(const char* re, bool re_negative, const char* im,
                              bool im_negative) = 0;
  virtual MLExpr* from_pair(Anyval* value) = 0;
  virtual MLExpr* from_unit(Anyval* value) = 0;
  // The layout of a special form over its raw arguments, or null when the name has none.
  virtual MLExpr* layout_special(const char* name, Cons* args) = 0;
  // The layout of an operator over its translated arguments.
  virtual MLExpr* layout_operator(const char* name, const MLExprList& args) = 0;

  // The element for a value; throws MathMLError.
  MLExpr* translate(Anyval* value);
  // The table's element for a name, made and entered on first use.
  MLExpr* lookup_identifier(const char* name);

  // Building operations; every tag passes through prefixed_tag.
  std::string prefixed_tag(const char* tag) const;
  SimpleExpr* make_simple(const char* tag, const char* text, TextKind kind = TEXT_ENTITIES);
  MLExpr* make_wrapped(const char* tag, MLExpr* child);
  MLExpr* make_sequence(const MLExprList& children);
  MLExpr* make_sequence(std::initializer_list<MLExpr*> children);
  // The translations of a chain's values, in order.
  MLExprList translate_all(Cons* values);
  static MLExprList interleave(const MLExprList& items, MLExpr* separator);
  MLExpr* make_null();

  alloc& arena() { return arena_; }
  ItsAllocator* gc() const { return gc_; }
  bool escape() const { return escape_; }

 protected:
  // Enters an element under a name (replacing what was there).
  void enter_identifier(const char* name, MLExpr* element) { identifiers_[name] = element; }

 private:
  MLExpr* translate_number(const sAnyval* value);
  MLExpr* translate_big_number(const sAnyval* value);
  MLExpr* translate_error(const sAnyval* value);
  MLExpr* translate_list(Anyval* value);

  std::string prefix_;
  alloc& arena_;
  ItsAllocator* gc_;
  bool escape_;
  std::map<std::string, MLExpr*, std::less<>> identifiers_;
  int depth_ = 0;
};

}  // namespace mathml
