// The passes over closure-node trees: conversion into continuation form, simplification,
// resolution, substitution and inlining, and the driver that runs them in rounds. One
// dispatcher over the node kinds per pass.
#pragma once

#include <cstdint>

#include "closure/asn.h"

// ---- continuation form (continuation.cpp) ----

// One lexical scope being converted: the root scope's context and the variables visible here
// (innermost first; the root also collects the variables of free identifiers).
struct conversion_context {
  conversion_context* root = nullptr;
  asn_varlist* variables = nullptr;
};

// Receives the node standing for a value and returns the rest of the program.
class continuation {
 public:
  virtual asn* apply(asn* node) = 0;

 protected:
  ~continuation() = default;
};

// The whole tree in continuation form: every callee and argument atomic, intermediate results
// bound by lets, conditionals lowered into branches and labels.
asn* to_continuation_form(asn* node);
asn* to_continuation_form(asn* node, conversion_context& context, continuation& k);
// Converts only the let's value again, in front of its unchanged body.
asn* let_reconversion(asn_let* let);

// ---- simplification rounds (simplify.cpp, resolve.cpp, substitute.cpp) ----

// Resolution scope of one lambda.
struct resolution_scope {
  int32_t depth = 0;
  asn_varlist* captured = nullptr;
  asn_varlist* locals = nullptr;
};

// The driver: rounds of simplification and resolution until nothing changes (at most
// MAX_SIMPLIFY_ROUNDS), then a final flattening round.
inline constexpr int MAX_SIMPLIFY_ROUNDS = 64;
// Known lambdas are not inlined into bodies already this many inlinings deep (a function that
// calls itself through a parameter would otherwise unfold without end).
inline constexpr int MAX_INLINE_DEPTH = 8;
// Nor more than this many times in one compilation (the unfolding also grows across rounds).
inline constexpr int MAX_INLINES = 64;
asn* optimize_closure(asn* root);

asn* simplify(asn* node, bool unused);
asn* resolve(asn* node, int32_t depth, resolution_scope& scope);
asn* substitute(asn* node, asn_list* from, asn_list* to);
// Null for null; throws "up" when the lists differ in length. Two empty lists copy the node with
// fresh let variables.
asn* substitute_checked(asn* node, asn_list* from, asn_list* to);
// The callee's rewrite of an application (operators, lambdas, known lambdas, built-in call
// nodes); null keeps the application.
asn* rewrite(asn* callee, asn_list* args, bool unused, bool vectorized, int32_t location);
// The value a variable can be replaced by; `stable` also allows stable expressions.
asn* propagated_value(asn* node, bool stable);
// The lambda's body inside nested lets binding its parameters to the arguments; throws an error
// literal "too few arguments" or "too many arguments" at the location.
asn* bind_arguments(asn_lambda* lambda, asn_list* args, int32_t location);
// Throws the argument-count error literal for a callee of `required` arguments given `given`.
[[noreturn]] void throw_argument_count(int required, int given, int32_t location);
