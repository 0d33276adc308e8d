// The rule path of differential-equation blocks: the rule engine made once per process from
// the rule file "odesolvers.txt" beside the program.
#pragma once

#include "values/views.h"

// The value the rules bind to "$res" for the goal, or null when no rule answers it. Throws
// "Missing Configuration File" (std::runtime_error) when the rule file cannot be found, and
// the rule engine's own failures.
Anyval* ode_rules_query(Anyval* goal);
