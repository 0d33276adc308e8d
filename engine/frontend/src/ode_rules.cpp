// TEMPORARY STUB until the rule engine lands
#include "ode_rules.h"
#include <stdexcept>
#include "ode_block.h"
void reset_ode_rules() {}
Anyval* ode_rules_query(Anyval*) { throw std::runtime_error("Missing Configuration File"); }
