// Constructors and helpers of closure nodes that every pass uses. All nodes come from the compile
// arena; the shared literal nodes live for the process.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <new>
#include <utility>

#include "closure/asn.h"
#include "compiler/compile_arena.h"

// An arena object; never destroyed.
template <class T, class... A>
T* arena_new(A&&... args) {
  return new (arena_alloc(sizeof(T))) T(std::forward<A>(args)...);
}

// Conses an item in front of a plain list.
template <class T>
plain_list<T>* cons_front(T* item, plain_list<T>* list) {
  return arena_new<plain_list<T>>(plain_list<T>{item, list});
}
// True when the item is in the list (identity).
template <class T>
bool contains(const plain_list<T>* list, const T* item) {
  for (; list != nullptr; list = list->next)
    if (list->item == item) return true;
  return false;
}
// The list without any occurrence of the item; only the part before the last removed cell is
// rebuilt.
template <class T>
plain_list<T>* remove_all(plain_list<T>* list, const T* item) {
  if (list == nullptr) return nullptr;
  plain_list<T>* rest = remove_all(list->next, item);
  if (list->item == item) return rest;
  return rest == list->next ? list : cons_front(list->item, rest);
}
template <class T>
int plain_length(const plain_list<T>* list) {
  int n = 0;
  for (; list != nullptr; list = list->next) ++n;
  return n;
}

// Counts the nesting of the recursive passes; past MAX_PASS_DEPTH levels the compilation ends
// with the thrown text "stack overflow" instead of exhausting the machine stack.
inline constexpr int MAX_PASS_DEPTH = 8000;
class pass_depth {
 public:
  pass_depth();
  ~pass_depth() { --depth_; }
  pass_depth(const pass_depth&) = delete;
  pass_depth& operator=(const pass_depth&) = delete;
  static int current() { return depth_; }
  static void reset() { depth_ = 0; }

 private:
  static inline int depth_ = 0;
};

// ---- lists and sequences ----

asn_list* make_list(asn* head, asn_list* tail);
// The head is the node's variable; a node that is not a variable throws "internal error".
asn_varlist* make_varlist(asn* node, asn_varlist* tail);
// statement followed by rest. A statement that is a sequence is extended in place. Rest is a
// sequence, a list (its elements) or one statement; null adds nothing.
asn_body* make_body(asn* statement, asn* rest);
// The sequence of the non-null statements in order; null when all are null.
asn_body* make_body_of(std::initializer_list<asn*> statements);
// A fresh list cell of the same kind as `cell`.
asn_list* make_like_list(asn_list* cell, asn* head, asn_list* tail);
// True when `v` is in the variable list (node equality).
bool varlist_contains(asn_varlist* list, asn_variable* v);

// ---- applications, bindings, assignments ----

asn_apply* make_apply(asn* callee, asn_list* args, uint8_t vectorized, int32_t location,
                      uint8_t keep = 0);
asn_apply* make_apply1(asn* callee, asn* a, int32_t location = 0);
asn_apply* make_apply2(asn* callee, asn* a, asn* b, int32_t location = 0);
// An application of the same kind with new parts; vectorized, keep and location copied.
asn_apply* make_like_apply(asn_apply* app, asn* callee, asn_list* args);
asn_if* make_like_if(asn_if* node, asn* condition, asn* then_part, asn* else_part);
// let v = value in body; with extras the body becomes [body, extra1, extra2, v]. Sets the
// let-bound flag, leaves the assigned flag alone.
asn_let* make_let(asn_variable* v, asn* value, asn* body, asn* extra1 = nullptr,
                  asn* extra2 = nullptr);
// v := value; `mark` sets v's assigned flag (not on regeneration temporaries).
asn_var_setf* make_definition(asn_variable* v, asn* value, bool mark);
// target := value of a value with a unit: the target becomes a split united variable.
asn_setf* make_assignment(asn* target, asn* value);
// A fresh node of the same kind (assignment or definition); a definition marks its variable as
// assigned.
asn_setf* make_like_setf(asn_setf* node, asn* target, asn* value);
// Splits a variable into its unit and value halves ("_unit", "_value"), made when missing.
void split_united(asn_variable* v);

// A lambda over the parameters (each flagged as a parameter) with the body.
asn_lambda* make_lambda(int32_t location, asn_varlist* parameters, asn* body);
// A new lambda with the parameters and body and every other field copied from `from`.
asn_lambda* make_like_lambda(asn_lambda* from, asn_varlist* parameters, asn* body);

// ---- variables and labels ----

// A fresh variable record and binding record with a node.
asn_variable* make_variable(asn_identifier* id, Anyval* source, uint32_t flags, int32_t location);
// A compiler temporary: "%%" for flags exactly VAR_LABEL, "$R" for exactly VAR_REGENERATED,
// "$T" otherwise.
asn_variable* make_temporary(uint32_t flags, int32_t location = 0);
// Another node for the same variable.
asn_variable* make_reference(asn_variable* v, int32_t location);
// A variable for an engine identifier: always fresh without VAR_GLOBAL; with it, one variable
// per global per compilation. An identifier without a name throws "up".
asn_variable* variable_for_identifier(aIdentifier* id, uint32_t flags, int32_t location);
// Per compilation: the serial numbers and the global variables start afresh.
void reset_variable_state();

asn_label* make_label();
// A reference to the label (a fresh label when null).
asn_label_ref* make_label_ref(asn_label* label);
asn_apply* make_goto(asn_label* label);
asn_apply* make_branch_if(asn_label* label, asn* condition);

// ---- literals ----

// A literal of the value: numbers, errors, units and united values get their own kinds.
asn_anyval* make_literal(Anyval* value, int32_t location = 0);
asn_anyval* make_number(double re, double im = 0.0);
// An error literal with the key at the location, argument number 0.
asn_anyval* make_error_literal(const char* key, int32_t location);
// The shared literals.
asn_anyval* zero_literal();
asn_anyval* one_literal();
asn_anyval* dimensionless_unit_literal();
asn_anyval* indeterminate_unit_literal();
asn_anyval* not_available_literal();

// Calls f on every direct child node (nested lambdas included).
template <class F>
void for_each_child(asn* node, F&& f) {
  switch (node->kind()) {
    case asn_kind::list:
    case asn_kind::varlist:
    case asn_kind::body:
      for (asn_list* c = node->as_list(); c != nullptr; c = c->tail)
        if (c->head != nullptr) f(c->head);
      return;
    case asn_kind::lambda:
      if (node->as_lambda()->body != nullptr) f(node->as_lambda()->body);
      return;
    case asn_kind::let:
      f(node->as_let()->value());
      f(node->as_let()->body);
      return;
    case asn_kind::setf:
    case asn_kind::var_setf:
      f(node->as_setf()->target);
      f(node->as_setf()->value);
      return;
    case asn_kind::apply:
      f(node->as_apply()->callee);
      for (asn_list* c = node->as_apply()->args; c != nullptr; c = c->tail) f(c->head);
      return;
    case asn_kind::if_node:
      f(node->as_if()->condition);
      f(node->as_if()->then_part);
      f(node->as_if()->else_part);
      return;
    default: return;
  }
}

// ---- predicates ----

// A value-holding literal of the number x exactly (imaginary part 0).
bool is_literal_number(asn* node, double x);
bool unit_literal_dimensionless(asn* node);
bool indeterminate_unit(asn* node);
// A unit literal that is dimensionless, a variable flagged so, or one whose stable value or
// every definition is a dimensionless unit or a Dimless/Dimless1 check.
bool known_dimensionless(asn* node);
