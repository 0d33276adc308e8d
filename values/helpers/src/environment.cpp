#include "valuehelpers/environment.h"

#include "valuehelpers/value_kinds.h"

Anyval* make_env_value(ItsAllocator* gc, Environment* environment) {
  auto* v = static_cast<sEnvValue*>(gc_alloc_checked(sizeof(sEnvValue), gc));
  v->type = tEnv;
  v->environment = environment;
  return reinterpret_cast<Anyval*>(v);
}

Environment* environment_of(const sAnyval* value) {
  if (value == nullptr || is_pseudo_pointer(value) || value->type != tEnv) return nullptr;
  return reinterpret_cast<const sEnvValue*>(value)->environment;
}

Anyval* TableEnv::lookup(const char* name) {
  NameTreeNode* node = tree_->find(name);
  return node != nullptr ? static_cast<Anyval*>(node->value) : nullptr;
}

namespace {

// The name and value of a cell that is a list of exactly two values, neither null.
bool name_value_pair(const sAnyval* cell, Anyval** name, Anyval** value) {
  if (!is_kind(cell, List)) return false;
  const sCons* first = as<sList>(cell)->_list;
  if (first == nullptr || first->_tl == nullptr || first->_tl->_tl != nullptr) return false;
  *name = static_cast<Anyval*>(first->_hd);
  *value = static_cast<Anyval*>(first->_tl->_hd);
  return *name != nullptr && *value != nullptr;
}

}  // namespace

Anyval* make_table_env(ItsAllocator* gc, const sCons* cells) {
  NameTree* tree = NameTree::make(gc);
  for (; cells != nullptr; cells = cells->_tl) {
    Anyval* name = nullptr;
    Anyval* value = nullptr;
    if (!name_value_pair(cells->_hd, &name, &value)) continue;
    const char* text = nullptr;
    if (is_pseudo_pointer(name))
      continue;
    else if (name->type == Str)
      text = as<sString>(name)->data.val;
    else if (name->type == Id)
      text = as<aIdentifier>(name)->name();
    if (text != nullptr) tree->insert(text, value);
  }
  return make_env_value(gc, new_environment<TableEnv>(gc, tree));
}
