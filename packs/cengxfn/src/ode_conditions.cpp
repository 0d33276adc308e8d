#include "ode_conditions.h"

#include "pack_values.h"
#include "valuehelpers/range_values.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"

namespace cengxfn {

namespace {

// Points compare by their real values (a big number by its text).
double point_value(const sAnyval* v) {
  return is_kind(v, Num) ? real_part(v) : range_bound_value(v);
}

void insert_pair(OdeGroup& group, const OdePair& pair) {
  auto at = group.pairs.begin();
  while (at != group.pairs.end() && whole_number(at->order) < whole_number(pair.order)) ++at;
  group.pairs.insert(at, pair);
}

}  // namespace

OdeGroups group_conditions(const sAnyval* conditions) {
  OdeGroups groups;
  for (sCons* c = cells_of(conditions); c != nullptr; c = c->_tl) {
    Anyval* order = nullptr;
    Anyval* point = nullptr;
    Anyval* value = nullptr;
    if (!anyval_matches(c->_hd, "(%n %n %n)", &order, &point, &value))
      throw keys::ODE_BAD_BLOCK;
    const double x = point_value(point);
    auto group = groups.begin();
    while (group != groups.end() && point_value(group->point) < x) ++group;
    if (group != groups.end() && point_value(group->point) == x) {
      insert_pair(*group, {order, value});
    } else {
      OdeGroup fresh{point, {}};
      fresh.pairs.push_back({order, value});
      groups.insert(group, std::move(fresh));
    }
  }
  return groups;
}

ts::gc_vector<Anyval*> initial_values(const OdeGroup& group) {
  ts::gc_vector<Anyval*> rows;
  const int n = static_cast<int>(group.pairs.size());
  for (int i = 0; i < n; ++i) {
    Anyval* found = nullptr;
    for (const OdePair& pair : group.pairs) {
      if (whole_number(pair.order) == i) {
        found = pair.value;
        break;
      }
    }
    if (found == nullptr) throw keys::ODE_INCONSISTENT_INIT_COND;
    rows.push_back(found);
  }
  return rows;
}

}  // namespace cengxfn
