#include "builtin_names.h"

#include "valuehelpers/value_casts.h"
#include "xfn/compaction.h"

namespace tsrycalc {

Anyval* take_builtin_names(ItsAllocator* gc, IFunctionManager* functions, Anyval* value) {
  if (value == nullptr || is_pseudo_pointer(value) || functions == nullptr) return value;
  switch (value->type) {
    case Str:
      // The compaction's own look-up of a string, so that both give the same object.
      return CompactAnyval(gc, functions, value);
    case List:
      for (sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl)
        c->_hd = take_builtin_names(gc, functions, static_cast<Anyval*>(c->_hd));
      return value;
    case Id: {
      auto* id = as<sIdentifier>(value);
      if (id->_name != nullptr)
        id->_name = as<sString>(take_builtin_names(gc, functions, value_of(id->_name)));
      return value;
    }
    case APair: {
      auto* pair = as<sPair>(value);
      pair->_first = take_builtin_names(gc, functions, static_cast<Anyval*>(pair->_first));
      pair->_second = take_builtin_names(gc, functions, static_cast<Anyval*>(pair->_second));
      return value;
    }
    default:
      return value;
  }
}

}  // namespace tsrycalc
