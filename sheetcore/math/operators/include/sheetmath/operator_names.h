// The operator names of requests ("-PLUS", "-DEFINE" ...) for the node kinds the engine knows,
// in both directions.
#pragma once

#include <cstdint>

// The operator name of a kind index, or null when the kind has none.
const char* operator_name_of_kind(int kind);
// The node-type word of an operator name (exact, case-sensitive), or -1.
int32_t node_type_of_operator_name(const char* name);
// Number of entries of the map (each direction holds the same entries).
int operator_name_count();
