// Requests of a script as the expression trees of equation regions: the value is turned into
// a tree by the worksheet's own answer translator, with the request vocabulary's top forms
// (evaluation, symbolic evaluation with keywords, solve and ODE calls in their expanded form)
// put back in the form a user types.
#pragma once

#include <string>

#include "values/allocator.h"
#include "values/views.h"

class tree;

namespace tsrysheet {

struct RequestTree {
  tree* top = nullptr;   // owned by the caller; null when the request has no tree form
  std::string problem;   // why there is none
};

// `unit` (may be null) goes into the evaluation's unit placeholder.
RequestTree request_tree(const Anyval* request, const Anyval* unit, ItsAllocator* gc);

// The tree of a value as the worksheet's answer translator shows it, with its numbers exact (a
// unit, as a user types it into an evaluation's unit placeholder); null with the problem when
// it has none.
tree* value_as_tree(const Anyval* value, ItsAllocator* gc, std::string& problem);

// The request forms that have no tree form, one a line, for --help.
const char* forms_without_trees();

}  // namespace tsrysheet
