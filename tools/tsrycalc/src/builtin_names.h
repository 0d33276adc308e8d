// Names of built-ins as the engine proxy keeps them. The proxy compacts every request before
// the engine stores it: a string naming a loaded built-in becomes the built-in's own name
// object, and every list on the way to it is copied. A script's requests are the calculator's
// own, so it gives them those name objects in place before it sends them: the proxy then finds
// nothing to copy, and the front end and the engine keep the script's lists themselves.
#pragma once

#include "gcext/gc_containers.h"
#include "values/allocator.h"
#include "values/views.h"

struct IFunctionManager;

namespace tsrycalc {

class BuiltinNames {
 public:
  BuiltinNames(ItsAllocator* gc, IFunctionManager* functions);

  // Strings of the value (in its lists and pairs, and the names of its identifiers) that name a
  // loaded built-in replaced in place by the built-in's name object, looked up in the order the
  // proxy's compaction looks them up. The value itself, or the name object when it is such a
  // string. Without a function manager nothing changes.
  Anyval* take(Anyval* value);

 private:
  Anyval* name_object(Anyval* string);

  ItsAllocator* gc_;
  IFunctionManager* functions_;
  // The answers for the strings asked last, by the string object's address: a script's
  // identifiers share one name object per name, and its lines name the same names again.
  // Kept where the collector looks, so that no string asked goes while it is here.
  ts::gc_vector<Anyval*> asked_;
  ts::gc_vector<Anyval*> answers_;
};

}  // namespace tsrycalc
