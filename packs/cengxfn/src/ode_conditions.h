// The conditions of a differential-equation solve block, grouped by the point they are given
// at: each group lists (order, value) pairs by ascending order, the groups by ascending point.
#pragma once

#include "gcext/gc_containers.h"
#include "values/views.h"

namespace cengxfn {

struct OdePair {
  Anyval* order;
  Anyval* value;
};

struct OdeGroup {
  Anyval* point;
  ts::gc_vector<OdePair> pairs;
};

using OdeGroups = ts::gc_vector<OdeGroup>;

// The groups of a list of conditions (order point value). Throws "ODEBadBlock" for an
// element that is not three numbers. A repeated order at one point is kept, the newer pair
// first.
OdeGroups group_conditions(const sAnyval* conditions);

// The values of an initial-value problem's vector: row i takes the first pair of order i.
// Throws "ODEInconsistentInitCond" when some order below the pair count is missing.
ts::gc_vector<Anyval*> initial_values(const OdeGroup& group);

}  // namespace cengxfn
