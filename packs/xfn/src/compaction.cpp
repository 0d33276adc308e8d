// Compaction of compute requests and of the values inside them.
#include "xfn/compaction.h"

#include "valuehelpers/value_casts.h"
#include "values/function_manager.h"

namespace {

Anyval* compact_string(IFunctionManager* manager, Anyval* s) {
  const char* text = as<sString>(s)->data.val;
  sXfnFuncInfo* record = nullptr;
  if (manager != nullptr && text != nullptr && manager->Lookup(text, &record) == S_OK &&
      record != nullptr && record->english_name != nullptr)
    return value_of(record->english_name);
  return s;
}

// The chain itself when no head changes; else a new chain of the compacted heads, in order.
// Built front to back, without recursion, so that every new head is held by a cell (or the
// stack) while the next one is made.
Cons* compact_chain(ItsAllocator* gc, IFunctionManager* manager, const sCons* chain) {
  const sCons* cell = chain;
  Anyval* changed = nullptr;
  for (; cell != nullptr; cell = cell->_tl) {
    Anyval* head = static_cast<Anyval*>(cell->_hd);
    changed = CompactAnyval(gc, manager, head);
    if (changed != head) break;
  }
  if (cell == nullptr) return static_cast<Cons*>(const_cast<sCons*>(chain));
  Cons* first = nullptr;
  Cons* last = nullptr;
  auto append = [&](Anyval* head) {
    Cons* copy = Cons::mk(gc, head, nullptr);
    if (last == nullptr)
      first = copy;
    else
      last->_tl = copy;
    last = copy;
  };
  for (const sCons* same = chain; same != cell; same = same->_tl)
    append(static_cast<Anyval*>(same->_hd));
  append(changed);
  for (cell = cell->_tl; cell != nullptr; cell = cell->_tl)
    append(CompactAnyval(gc, manager, static_cast<Anyval*>(cell->_hd)));
  return first;
}

// An identifier without bindings, whose name stays: nothing to compact.
bool unbound(const sIdentifier* id) {
  return id->_idtype == IDTYPE_UNBOUND && id->_global == nullptr && id->_defn == nullptr &&
         id->_symbolic_defn == nullptr;
}

}  // namespace

Anyval* CompactAnyval(ItsAllocator* gc, IFunctionManager* manager, Anyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return v;
  switch (v->type) {
    case Str:
      return compact_string(manager, v);
    case List: {
      const sList* list = as<sList>(v);
      Cons* elements = compact_chain(gc, manager, list->_list);
      if (elements == list->_list) return v;
      return value_of(aList::mk(gc, elements, list->_error));
    }
    case Id: {
      const sIdentifier* id = as<sIdentifier>(v);
      Anyval* name =
          id->_name != nullptr ? CompactAnyval(gc, manager, value_of(id->_name)) : nullptr;
      if (name == value_of(id->_name) && unbound(id)) return v;
      return value_of(aIdentifier::mk(gc, reinterpret_cast<aString*>(name), id->_error));
    }
    case APair: {
      const sPair* pair = as<sPair>(v);
      Anyval* first = CompactAnyval(gc, manager, value_of(pair->_first));
      Anyval* second = CompactAnyval(gc, manager, value_of(pair->_second));
      if (first == value_of(pair->_first) && second == value_of(pair->_second)) return v;
      return value_of(aPair::mk(gc, first, second));
    }
    default:
      return v;
  }
}

ceComputeRequest* CompactComputeRequest(ItsAllocator* gc, IFunctionManager* manager,
                                        sceComputeRequest* request) {
  if (request == nullptr) return nullptr;
  auto* same = static_cast<ceComputeRequest*>(request);
  const bool optimize = request->_should_optimize != 0;
  switch (request->_compute_request_type) {
    case _Define: {
      const sDefn* defn = request->_defn;
      if (defn == nullptr) return same;
      Defn* compacted = Defn::mk(gc, CompactAnyval(gc, manager, value_of(defn->_lhs)),
                                 CompactAnyval(gc, manager, value_of(defn->_source_value)));
      return ceComputeRequest::mk(gc, _Define, nullptr, compacted, nullptr, optimize);
    }
    case _Eval:
    case _unit_modify: {
      if (request->_anyval == nullptr) return same;
      return ceComputeRequest::mk(gc, request->_compute_request_type,
                                  CompactAnyval(gc, manager, value_of(request->_anyval)), nullptr,
                                  nullptr, optimize);
    }
    default:
      return same;
  }
}
