// Which variables of a clause are permanent (live across goals, kept in the environment) and
// which of those are unsafe (first put in the last goal, after which the environment goes).
#pragma once

#include <set>
#include <string>

#include "gcext/gc_containers.h"
#include "values/records.h"

namespace anylog {

struct ClauseVariables {
  std::set<std::string> permanent;
  std::set<std::string> unsafe;
};

// A variable is permanent when it occurs in two goals, or in the head and a goal other than
// the first. A permanent variable is unsafe when it occurs in the last goal, neither in the
// head nor in a list argument of another goal, and as a top-level argument of the last goal
// before any occurrence inside one of that goal's lists.
ClauseVariables analyse_clause(const sCons* head_args, const ts::gc_vector<const sAnyval*>& goals);

// The distinct variables of a value, in order of first occurrence, left to right.
ts::gc_vector<const sAnyval*> variables_in_order(const sAnyval* v);

}  // namespace anylog
