#include "valuehelpers/environment.h"

#include "valuehelpers/pattern_matcher.h"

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

Anyval* make_table_env(ItsAllocator* gc, const sCons* cells) {
  NameTree* tree = NameTree::make(gc);
  for (; cells != nullptr; cells = cells->_tl) {
    Anyval* name = nullptr;
    Anyval* value = nullptr;
    if (!anyval_matches(cells->_hd, "(%a %a)", &name, &value)) continue;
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
