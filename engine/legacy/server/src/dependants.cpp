#include "legacy/dependants.h"

#include "legacy/global_flags.h"
#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

void walk(GlobalList* entry, const std::function<void(GlobalList*)>& visit) {
  for (const sCons* c = entry->_global->_dependants; c != nullptr; c = c->_tl) {
    auto* dependant = static_cast<GlobalList*>(as<sGlobalList>(c->_hd));
    sGlobal* g = dependant->_global;
    if ((g->_flags & WALK_MARK) != 0) continue;
    g->_flags |= WALK_MARK;
    walk(dependant, visit);
    visit(dependant);
  }
}

void clear_marks(GlobalList* entry) {
  for (const sCons* c = entry->_global->_dependants; c != nullptr; c = c->_tl) {
    auto* dependant = static_cast<GlobalList*>(as<sGlobalList>(c->_hd));
    if ((dependant->_global->_flags & WALK_MARK) == 0) continue;
    dependant->_global->_flags &= ~WALK_MARK;
    clear_marks(dependant);
  }
}

}  // namespace

void for_each_dependant(GlobalList* entry, const std::function<void(GlobalList*)>& visit) {
  if (entry == nullptr) return;
  try {
    walk(entry, visit);
  } catch (...) {
    clear_marks(entry);  // a mark left behind would hide the dependant from every later walk
    throw;
  }
  clear_marks(entry);
}

void mark_dependants(GlobalList* entry, int32_t flags) {
  for_each_dependant(entry, [flags](GlobalList* d) { d->_global->_flags |= flags; });
}

void unlink_dependencies(GlobalList* entry) {
  sGlobal* g = entry->_global;
  for (const sCons* c = g->_dependencies; c != nullptr; c = c->_tl)
    remove_from(&as<sGlobalList>(c->_hd)->_global->_dependants, value_of(entry));
  g->_dependencies = nullptr;
}

}  // namespace legacy
