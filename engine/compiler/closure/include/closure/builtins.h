// Built-in function nodes: finding the node of a pack function, reading its unit rule into the
// function that computes the unit of a call, and compile-time evaluation of calls whose
// arguments are all constants.
#pragma once

#include <cstdint>

#include "closure/asn.h"

// The core operator named like the function, else a new built-in node whose signature is the
// one its unit rule names (after "typed_"), else `default_signature`, else value to value.
asn* find_builtin_node(aFunction* f, const asn_signature* default_signature);

// The function computing the unit of a call of f: StripUnit without a rule; else the rule read
// (after a "unit_"/"inline_" prefix and its signature name) and compiled. Throws "up" for a
// "-special_case" rule, an unknown built-in name, or a rule that is no function.
asn* unit_function_from_rule(aFunction* f);

// Unit rule queries.
bool plain_unit_rule(const aFunction* f);  // none, or none of the special prefixes
bool valcall_rule(const aFunction* f);
bool inline_rule(const aFunction* f);
bool special_case_rule(const aFunction* f);
// The signature named after a leading "typed_", else null.
const asn_signature* typed_signature(const aFunction* f);
// A function value named "-range_sum", "-range_product", "-sum_op", "-originate" or "-prod_op".
bool is_reduction_operator(const sAnyval* v);
// The length of the function's implicit-argument list (0 for null).
int implicit_argument_count(const aFunction* f);

// Compile-time evaluation of the record's entry on literal arguments (1 to 6 of them, matching
// its arity) inside the floating-point guard; null when anything prevents it (a non-constant
// argument, an arity mismatch, an error result, a floating-point fault, an exception).
asn* fold(const sXfnFuncInfo* record, asn_list* args);
