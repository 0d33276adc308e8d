// Closure nodes: the compile-time form of the closure compiler. The form compiler builds a tree
// of them from a core-language program, the passes rewrite it, and emission turns it back into
// engine values. Nodes are plain records tagged with their kind; each pass is one dispatcher over
// the kinds (continuation.cpp, simplify.cpp, resolve.cpp, substitute.cpp, emit.cpp ...).
//
// Every node of a compilation lives in the compile arena (scanned by the collector, so the
// engine values nodes hold stay alive) and dies with it. Interned identifiers, the core
// operators and the shared literal nodes live for the process.
#pragma once

#include <cstdint>

#include "values/views.h"

struct asn_signature;
struct basic_block;
struct dag_variable_node;

enum class asn_kind : uint8_t {
  list,
  varlist,
  body,
  lambda,
  let,
  setf,
  var_setf,
  apply,
  if_node,
  // atomic operands (asn_value) from here on
  variable,
  label,
  label_ref,
  identifier,
  // literals from here on
  anyval,
  complex,
  error,
  unit,
  united_value,
  xfn_function,
  op,
  stdcall_function,
};

class asn_list;
class asn_varlist;
class asn_body;
class asn_lambda;
class asn_let;
class asn_setf;
class asn_var_setf;
class asn_apply;
class asn_if;
class asn_value;
class asn_variable;
class asn_label;
class asn_label_ref;
class asn_identifier;
class asn_literal;
class asn_anyval;
class asn_xfn_function;
class asn_operator;
class asn_stdcall_function;

// The root of every closure node: its kind and the source location of the request element it
// came from (0 when unknown).
class asn {
 public:
  asn(asn_kind kind, int32_t location) : location_(location), kind_(kind) {}

  asn_kind kind() const { return kind_; }
  int32_t location() const { return location_; }
  void set_location(int32_t location) { location_ = location; }
  // Gives the node a location when it has none.
  asn* located(int32_t location) {
    if (location_ == 0) location_ = location;
    return this;
  }

  // Type tests: the node itself when it is of that kind, else null.
  asn_list* as_list();  // list cell, variable list cell, statement sequence
  asn_varlist* as_varlist();
  asn_body* as_body();
  asn_lambda* as_lambda();
  asn_let* as_let();
  asn_setf* as_setf();  // assignment and definition
  asn_var_setf* as_var_setf();
  asn_apply* as_apply();
  asn_if* as_if();
  asn_value* as_value();  // every atomic kind
  asn_variable* as_variable();
  asn_label* as_label();
  asn_label_ref* as_label_ref();
  asn_identifier* as_identifier();
  asn_literal* as_literal();
  asn_anyval* as_anyval();  // value-holding literals
  asn_anyval* as_complex();
  asn_anyval* as_unit();
  asn_anyval* as_error();
  asn* as_function();  // lambda, built-in, operator, built-in call node
  asn_operator* as_operator();
  asn_stdcall_function* as_stdcall_function();
  asn_xfn_function* as_xfn_function();

  // Operations every kind answers (nodes.cpp, unit_parts.cpp, operators).
  bool equals(asn* other);
  const asn_signature* signature();
  void set_signature(const asn_signature* signature);
  asn_list* arguments();
  int32_t arity();  // 0: any number
  bool is_vectorized();
  bool effect_free();
  bool pure_call();
  bool reusable();
  bool reusable_call();
  bool updates_in_place();
  bool call_updates_in_place();
  bool check_call();
  // Value and unit parts; with no_build, null where a new node would have to be made.
  asn* value_part(bool no_build);
  asn* unit_part(bool no_build);

 private:
  int32_t location_;
  asn_kind kind_;
};

// List cell {head, tail}; the variable list and the statement sequence share its layout.
class asn_list : public asn {
 public:
  asn_list(asn* head, asn_list* tail, asn_kind kind = asn_kind::list)
      : asn(kind, 0), head(head), tail(tail) {}
  int length() const;
  asn* head;
  asn_list* tail;
};

class asn_varlist : public asn_list {
 public:
  asn_varlist(asn_variable* head, asn_varlist* tail);
  asn_variable* var() const;
  asn_varlist* next() const { return static_cast<asn_varlist*>(tail); }
};

// A statement sequence; its value is that of the last statement.
class asn_body : public asn_list {
 public:
  asn_body(asn* head, asn_body* tail) : asn_list(head, tail, asn_kind::body) {}
  asn_body* next() const { return static_cast<asn_body*>(tail); }
};

class asn_lambda : public asn {
 public:
  asn_lambda(int32_t location, asn_variable* return_variable, asn_varlist* parameters, asn* body)
      : asn(asn_kind::lambda, location),
        return_variable(return_variable),
        parameters(parameters),
        body(body) {}
  asn_variable* return_variable;  // the early-return label variable, or null
  asn_varlist* parameters;
  asn* body;
  asn_varlist* captured = nullptr;  // variables of enclosing functions the body uses
  asn_varlist* locals = nullptr;    // variables defined inside the body (flattening rounds)
  aLambda* source = nullptr;        // the engine lambda this was made from
  uint8_t immediate = 0;            // applied at once to no arguments when emitted
  uint8_t top_level = 0;            // the top-level function of the compilation
  uint8_t variadic = 0;             // the last parameter receives the surplus arguments
  uint8_t units_off = 0;            // no unit propagation while the body is simplified
  const asn_signature* signature = nullptr;
  int32_t parameter_count = 0;
};

// let: bind the definition's variable to its value, then evaluate the body.
class asn_let : public asn {
 public:
  asn_let(int32_t location, asn* body, asn_var_setf* definition)
      : asn(asn_kind::let, location), body(body), definition(definition) {}
  asn* body;
  asn_var_setf* definition;
  asn_variable* variable() const;
  asn* value() const;
};

// Assignment of a value that carries a unit; the target is a split united variable.
class asn_setf : public asn {
 public:
  asn_setf(int32_t location, asn* target, asn* value, asn_kind kind = asn_kind::setf)
      : asn(kind, location), target(target), value(value) {}
  asn* target;
  asn* value;
};

// Definition of a variable.
class asn_var_setf : public asn_setf {
 public:
  asn_var_setf(int32_t location, asn* target, asn* value)
      : asn_setf(location, target, value, asn_kind::var_setf) {}
};

class asn_apply : public asn {
 public:
  asn_apply(int32_t location, asn* callee, asn_list* args, uint8_t vectorized, uint8_t keep)
      : asn(asn_kind::apply, location),
        callee(callee),
        args(args),
        vectorized(vectorized),
        keep(keep) {}
  asn* callee;
  asn_list* args;
  uint8_t vectorized;  // element-wise application
  uint8_t keep;        // never dropped when its result is unused
};

class asn_if : public asn {
 public:
  asn_if(int32_t location, asn* condition, asn* then_part, asn* else_part)
      : asn(asn_kind::if_node, location),
        condition(condition),
        then_part(then_part),
        else_part(else_part) {}
  asn* condition;
  asn* then_part;
  asn* else_part;
};

// Atomic operands.
class asn_value : public asn {
 public:
  using asn::asn;
};

// The binding of a variable: its name, frame slot and level (set by emission), data-flow index
// (-1 outside an analysis), source identifier value and per-compilation serial number.
struct binding_record {
  asn_identifier* identifier;
  uint16_t slot = 0;
  int32_t level = 0;
  int32_t flow_index = -1;
  Anyval* source = nullptr;
  int32_t serial = 0;
};

// Plain two-word list {item, next}, consed at the front, in the arena.
template <class T>
struct plain_list {
  T* item;
  plain_list* next;
};

// Variable flags.
inline constexpr uint32_t VAR_GLOBAL = 0x1;
inline constexpr uint32_t VAR_ASSIGNED = 0x8;
inline constexpr uint32_t VAR_LET_BOUND = 0x10;
inline constexpr uint32_t VAR_PARAMETER = 0x20;
inline constexpr uint32_t VAR_DIMENSIONLESS = 0x80;
inline constexpr uint32_t VAR_PLAIN_VALUE = 0x200;
inline constexpr uint32_t VAR_UNIT = 0x400;
inline constexpr uint32_t VAR_UNITED = 0x40000;
inline constexpr uint32_t VAR_SPLIT_UNITED = 0x40008;
inline constexpr uint32_t VAR_LABEL = 0x100000;
inline constexpr uint32_t VAR_REGENERATED = 0x400000;

// One per variable, shared by every node that refers to it.
struct variable_record {
  uint32_t flags = 0;
  int32_t depth = 0;       // lambda nesting depth at which it is bound
  int32_t use_count = 99;  // references seen by the last resolution (99 until bound)
  uint8_t dead = 0;        // bound and unused
  asn* known_value = nullptr;
  asn* known_rewritten = nullptr;
  plain_list<dag_variable_node>* definitions = nullptr;  // reaching-definitions analysis
  plain_list<basic_block>* using_blocks = nullptr;
  asn_variable* unit_half = nullptr;
  asn_variable* value_half = nullptr;
  binding_record* binding = nullptr;

  bool assigned() const { return (flags & VAR_ASSIGNED) != 0; }
  bool split_united() const { return (flags & VAR_SPLIT_UNITED) == VAR_SPLIT_UNITED; }
  // One entry in the definitions list, or none and not assigned.
  bool sole_definition() const;
};

class asn_variable : public asn_value {
 public:
  asn_variable(int32_t location, variable_record* record)
      : asn_value(asn_kind::variable, location), record(record) {}
  variable_record* record;
  asn_identifier* identifier() const { return record->binding->identifier; }
};

// A jump target: a label variable and an identity number (a number value whose real part
// becomes the instruction index at emission).
class asn_label : public asn_value {
 public:
  asn_label(asn_variable* variable, sComplex* identity)
      : asn_value(asn_kind::label, 0), variable(variable), identity(identity) {}
  asn_variable* variable;
  sComplex* identity;
};

class asn_label_ref : public asn_value {
 public:
  explicit asn_label_ref(asn_label* label) : asn_value(asn_kind::label_ref, 0), label(label) {}
  asn_label* label;
};

// A name of a compiled expression (variable, operator, temporary, label). Interned: one
// identifier a text, so names compare by identity (see compiler/interning.h).
class asn_identifier : public asn_value {
 public:
  // `name` is a collectable copy that the identifier keeps.
  explicit asn_identifier(const char* name) : asn_value(asn_kind::identifier, 0), name_(name) {}
  const char* name() const { return name_; }
  // The interned identifier of text + name (before) or name + text (after); a name beginning with
  // "-" has it replaced by "_" when the text goes before it.
  asn_identifier* with_affix(const char* text, bool before) const;

 private:
  const char* name_;
};

// Constants. The value-holding kinds keep an engine value; operators, built-ins and built-in
// call nodes hold none.
class asn_literal : public asn_value {
 public:
  asn_literal(asn_kind kind, int32_t location, Anyval* value)
      : asn_value(kind, location), value(value) {}
  Anyval* value;
};

// A literal holding an engine value (kind anyval, complex, error, unit or united_value).
class asn_anyval : public asn_literal {
 public:
  using asn_literal::asn_literal;
};

// A value with its unit; its parts are literals of the unit and of the value.
class asn_united_value : public asn_anyval {
 public:
  asn_united_value(int32_t location, Anyval* united, asn* unit_literal, asn* value_literal)
      : asn_anyval(asn_kind::united_value, location, united),
        unit_literal(unit_literal),
        value_literal(value_literal) {}
  asn* unit_literal;
  asn* value_literal;
};

// A built-in function of a function pack.
class asn_xfn_function : public asn_literal {
 public:
  asn_xfn_function(asn_identifier* name, aFunction* function, const asn_signature* signature)
      : asn_literal(asn_kind::xfn_function, 0, nullptr),
        name(name),
        function(function),
        signature(signature) {}
  asn_identifier* name;
  aFunction* function;
  const asn_signature* signature;
};

// A built-in call node: the value function and the unit function of one built-in.
class asn_stdcall_function : public asn_literal {
 public:
  asn_stdcall_function(asn* value_function, asn* unit_function, aFunction* function)
      : asn_literal(asn_kind::stdcall_function, 0, nullptr),
        value_function(value_function),
        unit_function(unit_function),
        function(function) {}
  asn* value_function;
  asn* unit_function;  // null: no unit call
  aFunction* function;
};

// A core operator: one static object per operator of the core operator table (operators.h).
class asn_operator : public asn_literal {
 public:
  asn_operator(int index, const char* display_name, const char* internal_name, int signature,
               uint32_t flags, int rule)
      : asn_literal(asn_kind::op, 0, nullptr),
        index(index),
        display_name(display_name),
        internal_name(internal_name),
        signature_position(signature),
        flags(flags),
        rule(rule) {}
  int index;  // place in the core operator table
  const char* display_name;
  const char* internal_name;
  int signature_position;  // in the signature table
  uint32_t flags;
  int rule;  // the rewrite rule (operators.cpp)

  // The interned identifier of the internal name.
  asn_identifier* identifier();
  // The built-in's pack record, looked up by name on first need (again while not found).
  sXfnFuncInfo* bound_record();
  // Tests: forgets the binding.
  void unbind() {
    record_ = nullptr;
    lookup_done_ = 0;
  }

 private:
  asn_identifier* identifier_ = nullptr;
  sXfnFuncInfo* record_ = nullptr;
  uint8_t lookup_done_ = 0;
};

// ---- type tests ----

inline bool is_list_kind(asn_kind k) {
  return k == asn_kind::list || k == asn_kind::varlist || k == asn_kind::body;
}
inline bool is_value_kind(asn_kind k) { return k >= asn_kind::variable; }
inline bool is_literal_kind(asn_kind k) { return k >= asn_kind::anyval; }
inline bool is_anyval_kind(asn_kind k) {
  return k >= asn_kind::anyval && k <= asn_kind::united_value;
}

inline asn_list* asn::as_list() {
  return is_list_kind(kind_) ? static_cast<asn_list*>(this) : nullptr;
}
inline asn_varlist* asn::as_varlist() {
  return kind_ == asn_kind::varlist ? static_cast<asn_varlist*>(this) : nullptr;
}
inline asn_body* asn::as_body() {
  return kind_ == asn_kind::body ? static_cast<asn_body*>(this) : nullptr;
}
inline asn_lambda* asn::as_lambda() {
  return kind_ == asn_kind::lambda ? static_cast<asn_lambda*>(this) : nullptr;
}
inline asn_let* asn::as_let() {
  return kind_ == asn_kind::let ? static_cast<asn_let*>(this) : nullptr;
}
inline asn_setf* asn::as_setf() {
  return kind_ == asn_kind::setf || kind_ == asn_kind::var_setf ? static_cast<asn_setf*>(this)
                                                                : nullptr;
}
inline asn_var_setf* asn::as_var_setf() {
  return kind_ == asn_kind::var_setf ? static_cast<asn_var_setf*>(this) : nullptr;
}
inline asn_apply* asn::as_apply() {
  return kind_ == asn_kind::apply ? static_cast<asn_apply*>(this) : nullptr;
}
inline asn_if* asn::as_if() {
  return kind_ == asn_kind::if_node ? static_cast<asn_if*>(this) : nullptr;
}
inline asn_value* asn::as_value() {
  return is_value_kind(kind_) ? static_cast<asn_value*>(this) : nullptr;
}
inline asn_variable* asn::as_variable() {
  return kind_ == asn_kind::variable ? static_cast<asn_variable*>(this) : nullptr;
}
inline asn_label* asn::as_label() {
  return kind_ == asn_kind::label ? static_cast<asn_label*>(this) : nullptr;
}
inline asn_label_ref* asn::as_label_ref() {
  return kind_ == asn_kind::label_ref ? static_cast<asn_label_ref*>(this) : nullptr;
}
inline asn_identifier* asn::as_identifier() {
  return kind_ == asn_kind::identifier ? static_cast<asn_identifier*>(this) : nullptr;
}
inline asn_literal* asn::as_literal() {
  return is_literal_kind(kind_) ? static_cast<asn_literal*>(this) : nullptr;
}
inline asn_anyval* asn::as_anyval() {
  return is_anyval_kind(kind_) ? static_cast<asn_anyval*>(this) : nullptr;
}
inline asn_anyval* asn::as_complex() {
  return kind_ == asn_kind::complex ? static_cast<asn_anyval*>(this) : nullptr;
}
inline asn_anyval* asn::as_unit() {
  return kind_ == asn_kind::unit ? static_cast<asn_anyval*>(this) : nullptr;
}
inline asn_anyval* asn::as_error() {
  return kind_ == asn_kind::error ? static_cast<asn_anyval*>(this) : nullptr;
}
inline asn* asn::as_function() {
  return kind_ == asn_kind::lambda || kind_ == asn_kind::xfn_function || kind_ == asn_kind::op ||
                 kind_ == asn_kind::stdcall_function
             ? this
             : nullptr;
}
inline asn_operator* asn::as_operator() {
  return kind_ == asn_kind::op ? static_cast<asn_operator*>(this) : nullptr;
}
inline asn_stdcall_function* asn::as_stdcall_function() {
  return kind_ == asn_kind::stdcall_function ? static_cast<asn_stdcall_function*>(this)
                                             : nullptr;
}
inline asn_xfn_function* asn::as_xfn_function() {
  return kind_ == asn_kind::xfn_function ? static_cast<asn_xfn_function*>(this) : nullptr;
}

inline asn_variable* asn_varlist::var() const { return static_cast<asn_variable*>(head); }
inline asn_variable* asn_let::variable() const {
  return static_cast<asn_variable*>(definition->target);
}
inline asn* asn_let::value() const { return definition->value; }
