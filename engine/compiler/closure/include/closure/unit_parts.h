// Value and unit parts: every built-in call becomes a pair of calls, one for the value and one
// for the unit, joined by `uv`; lambdas have value and unit lambdas; a variable records the
// known value of its sole definition.
#pragma once

#include <cstdint>

#include "closure/asn.h"

// The lambda over plain values ("value_" parameters), with unit propagation off.
asn_lambda* value_lambda(asn_lambda* lambda);
// The lambda computing the unit of the result from the units of the arguments ("unit_"
// parameters, each passed as uv(parameter, v), when v is given; "uv_" parameters otherwise).
asn_lambda* unit_lambda(asn_lambda* lambda, asn* v);
// uv(unit call, value call) of a built-in's value and unit functions; the unit call sees the
// arguments without the last `implicit_count`.
asn* pair_call(asn* value_function, asn* unit_function, asn_list* args, bool vectorized,
               int32_t location, int implicit_count);
// A lambda over `count` fresh parameters (the node's arity when 0) whose body is the pair call;
// null when the count stays 0.
asn_lambda* function_as_lambda(asn_stdcall_function* node, int count, bool vectorized,
                               int32_t location);
// The closure node of a function value met in a program, by its unit rule.
asn* builtin_call_node(aFunction* f);
// Records the known value of a variable (and, for a call, the result kind of its callee).
void record_known_value(variable_record* r, asn* value);
