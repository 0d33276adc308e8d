#include "clause_variables.h"

#include "terms.h"

namespace anylog {
namespace {

using Names = std::set<std::string>;

// Calls f(variable) for every variable occurrence in v, left to right, without recursion.
template <class F>
void for_each_variable(const sAnyval* v, F f) {
  ts::gc_vector<const sAnyval*> pending{v};
  ts::gc_vector<const sAnyval*> items;
  while (!pending.empty()) {
    const sAnyval* x = pending.back();
    pending.pop_back();
    if (is_variable(x)) {
      f(x);
    } else if (const sCons* c = compound_cells(x)) {
      items.clear();
      for (; c != nullptr; c = c->_tl) items.push_back(c->_hd);
      pending.insert(pending.end(), items.rbegin(), items.rend());
    }
  }
}

void add_variables(const sAnyval* v, Names& out) {
  for_each_variable(v, [&](const sAnyval* x) { out.insert(identifier_name(x)); });
}

Names variables_of_chain(const sCons* c) {
  Names out;
  for (; c != nullptr; c = c->_tl) add_variables(c->_hd, out);
  return out;
}

// Variables inside the list arguments of a goal.
Names variables_in_list_arguments(const sAnyval* goal) {
  Names out;
  for (const sCons* a = compound_cells(goal)->_tl; a != nullptr; a = a->_tl)
    if (compound_cells(a->_hd) != nullptr) add_variables(a->_hd, out);
  return out;
}

// Variables of the last goal that occur only inside its lists, or at top level only after
// occurring inside a list.
Names excluded_by(const sAnyval* goal) {
  Names gathered;
  Names top_level;
  for (const sCons* e = compound_cells(goal); e != nullptr; e = e->_tl) {
    if (compound_cells(e->_hd) != nullptr) {
      add_variables(e->_hd, gathered);
    } else if (is_variable(e->_hd)) {
      const std::string name = identifier_name(e->_hd);
      if (gathered.count(name) == 0) top_level.insert(name);
    }
  }
  Names excluded;
  for (const std::string& name : gathered)
    if (top_level.count(name) == 0) excluded.insert(name);
  return excluded;
}

}  // namespace

ClauseVariables analyse_clause(const sCons* head_args, const ts::gc_vector<const sAnyval*>& goals) {
  ClauseVariables result;
  if (goals.empty()) return result;
  const Names head = variables_of_chain(head_args);

  Names seen_in_goals;
  for (size_t i = 0; i < goals.size(); ++i) {
    Names here;
    add_variables(goals[i], here);
    for (const std::string& name : here) {
      if (seen_in_goals.count(name) > 0 || (i > 0 && head.count(name) > 0))
        result.permanent.insert(name);
    }
    seen_in_goals.insert(here.begin(), here.end());
  }

  const sAnyval* last = goals.back();
  Names in_last;
  add_variables(last, in_last);
  Names in_lists;
  for (size_t i = 0; i + 1 < goals.size(); ++i) {
    const Names listed = variables_in_list_arguments(goals[i]);
    in_lists.insert(listed.begin(), listed.end());
  }
  const Names excluded = excluded_by(last);
  for (const std::string& name : result.permanent)
    if (in_last.count(name) > 0 && head.count(name) == 0 && in_lists.count(name) == 0 &&
        excluded.count(name) == 0)
      result.unsafe.insert(name);
  return result;
}

ts::gc_vector<const sAnyval*> variables_in_order(const sAnyval* v) {
  ts::gc_vector<const sAnyval*> order;
  Names seen;
  for_each_variable(v, [&](const sAnyval* x) {
    if (seen.insert(identifier_name(x)).second) order.push_back(x);
  });
  return order;
}

}  // namespace anylog
