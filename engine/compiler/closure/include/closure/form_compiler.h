// The form compiler: core-language values (applications, lambdas, lets, if-blocks, loops,
// sequences, assignments, subscripts, traps, evaluation modes, constants) into closure nodes.
// Its errors are thrown as error literals (raise_compile_error) and end the compilation.
#pragma once

#include <cstdint>

#include "closure/asn.h"

// Context kinds.
enum context_kind : uint8_t {
  CTX_TOP = 0,
  CTX_FUNCTION = 1,
  CTX_LOOP = 2,
  CTX_BLOCK = 3,
  CTX_LET = 4,
  CTX_VECTORIZE = 6,
  CTX_EVAL = 7,
};

// One scope of the form compiler, on the stack. Let, element-wise and evaluation contexts share
// the result variable, labels and jump flag of the function, block or loop context around them.
class compile_context {
 public:
  // The root scope (collects the variables of free names).
  compile_context();
  compile_context(compile_context* outer, context_kind kind);

  context_kind kind() const { return kind_; }
  compile_context* outer() const { return outer_; }
  compile_context* root() { return root_ != nullptr ? root_ : this; }

  // The block result variable and the exit label, made together on first need.
  asn_variable* result_variable();
  asn_label* exit_label();
  bool has_result_variable();
  bool jump();
  void set_jump(bool on);
  // Loop contexts: the head label (made at once) and the continue label (made on first use).
  bool in_loop();
  asn_label* loop_label();
  asn_label* continue_label();

  // The variable bound to the identifier here, else in the root scope, else (create) a new one
  // in the root scope; counts the use. Null when not found and not created.
  asn_variable* lookup(asn_identifier* id, bool create);
  // The variable this context or an enclosing one declared from that very identifier value.
  asn_variable* lookup_declared(const Anyval* source);
  // Declares a fresh variable for the identifier in this context.
  asn_variable* declare(aIdentifier* id, uint32_t flags, int32_t location);

  asn* origin = nullptr;  // recorded by an originate macro (function and top contexts)
  bool symbolic = false;
  bool vectorize = false;

 private:
  compile_context& owner();

  compile_context* root_ = nullptr;
  plain_list<asn_variable>* locals_ = nullptr;
  context_kind kind_ = CTX_TOP;
  compile_context* outer_ = nullptr;
  asn_variable* result_ = nullptr;
  asn_label* exit_ = nullptr;
  bool jump_ = false;
  asn_label* loop_ = nullptr;
  asn_label* continue_ = nullptr;
};

// A value compiled in a fresh top-level context, with the origin step; a lambda result is
// marked as the top-level function.
asn* compile_top(Anyval* value);
// A value compiled in a fresh top-level context (constants and unit rules).
asn* compile_constant(Anyval* value);
// One core-language value in the context (null for null).
asn* compile_form(compile_context& ctx, Anyval* value);
// Throws an error literal of the text at the position.
[[noreturn]] void raise_compile_error(const char* text, int32_t position);

// Parts of the form compiler shared by its files.
asn* compile_if(compile_context& ctx, Anyval* value);
asn* compile_while(compile_context& ctx, Anyval* value);
asn* compile_for(compile_context& ctx, Anyval* value);
asn* compile_macro(compile_context& ctx, aFunction* macro, Cons* args, int32_t position);
asn* compile_sequence(compile_context& ctx, Anyval* value);
// The origin step at the end of a function body or top-level compilation.
asn* apply_origin(compile_context& ctx, asn* body);
// When the context made a block result variable: let R = "-not_available" in [R := body, X:, R].
asn* wrap_block(compile_context& ctx, asn* body);
