#include "legacy/global_flags.h"

#include <cstring>

#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"

namespace legacy {

namespace {

// The list (-DEFINE lhs source) or (-OPT_DEFINE lhs source) of a definition entry.
const sCons* definition_cells(const sGlobal* global) {
  if (global == nullptr || global->_type != GLOBAL_DEFINE || !is_kind(global->_source_value, List))
    return nullptr;
  const sCons* cells = as<sList>(global->_source_value)->_list;
  if (list_length(cells) != 3) return nullptr;
  return cells;
}

}  // namespace

const char* defined_name(const sGlobal* global) {
  const sAnyval* target = definition_target(global);
  // An element definition (v[i := ...) defines the matrix at its root.
  while (is_kind(target, List)) {
    const sCons* cells = as<sList>(target)->_list;
    if (list_length(cells) != 3 || !is_named(cells->_hd, "-SUBSCRIPT")) return nullptr;
    target = cells->_tl->_hd;
  }
  return identifier_name(target);
}

const sCons* defined_names(const sGlobal* global) {
  const sAnyval* target = definition_target(global);
  if (!is_kind(target, List)) return nullptr;
  const sCons* cells = as<sList>(target)->_list;
  if (!is_named(cells != nullptr ? cells->_hd : nullptr, "-mkMatrix") || list_length(cells) < 4) return nullptr;
  const sCons* names = cells->_tl->_tl->_tl;
  for (const sCons* c = names; c != nullptr; c = c->_tl)
    if (identifier_name(c->_hd) == nullptr) return nullptr;
  return names;
}

int32_t defined_index(const sGlobal* global, const char* name) {
  const char* single = defined_name(global);
  if (single != nullptr) return std::strcmp(single, name) == 0 ? 0 : -1;
  int32_t i = 0;
  for (const sCons* c = defined_names(global); c != nullptr; c = c->_tl, ++i)
    if (std::strcmp(identifier_name(c->_hd), name) == 0) return i;
  return -1;
}

Anyval* value_of_name(Anyval* value, const sGlobal* global, const char* name) {
  const int32_t index = defined_index(global, name);
  if (!is_kind(value, List)) return index == 0 ? value : nullptr;
  const sCons* c = as<sList>(value)->_list;
  for (int32_t i = 0; i < index && c != nullptr; ++i) c = c->_tl;
  return c != nullptr ? static_cast<Anyval*>(c->_hd) : nullptr;
}

bool defines(const sGlobal* global, const char* name) { return defined_index(global, name) >= 0; }

bool defines_several(const sGlobal* global) { return defined_names(global) != nullptr; }

const sAnyval* definition_target(const sGlobal* global) {
  const sCons* cells = definition_cells(global);
  return cells != nullptr ? cells->_tl->_hd : nullptr;
}

Anyval* definition_source(const sGlobal* global) {
  const sCons* cells = definition_cells(global);
  return cells != nullptr ? static_cast<Anyval*>(cells->_tl->_tl->_hd) : nullptr;
}

void add_once(ItsAllocator* gc, sCons** chain, Anyval* item) {
  for (const sCons* c = *chain; c != nullptr; c = c->_tl)
    if (c->_hd == item) return;
  *chain = Cons::mk(gc, item, static_cast<Cons*>(*chain));
}

void remove_from(sCons** chain, const Anyval* item) {
  while (*chain != nullptr) {
    if ((*chain)->_hd == item)
      *chain = (*chain)->_tl;
    else
      chain = &(*chain)->_tl;
  }
}

Anyval* computed_unit(const sGlobal* global) {
  const sCons* defined = global->_defined_variables;
  if (defined == nullptr || !is_kind(defined->_hd, tDefn)) return nullptr;
  const sAnyval* pair = as<sDefn>(defined->_hd)->_computed_value;
  return is_kind(pair, APair) ? static_cast<Anyval*>(as<sPair>(pair)->_second) : nullptr;
}

void set_computed_unit(ItsAllocator* gc, sGlobal* global, Anyval* unit) {
  if (unit == nullptr) {
    global->_defined_variables = nullptr;
    return;
  }
  const char* name = defined_name(global);
  Defn* defn = Defn::mk(gc, name != nullptr ? value_of(aIdentifier::mk(gc, name)) : nullptr, nullptr);
  defn->_computed_value = value_of(aPair::mk(gc, static_cast<Anyval*>(global->_computed_value), unit));
  global->_defined_variables = Cons::mk(gc, value_of(defn), nullptr);
}

}  // namespace legacy
