#include "enginesupport/request_sexpression.h"

#include "valuehelpers/value_casts.h"
#include "valuetemplates/template_reader.h"
#include "values/identifier_tables.h"

Anyval* request_to_sexpression(const sceComputeRequest* request, ItsAllocator* gc) {
  if (request == nullptr) return nullptr;
  switch (request->_compute_request_type) {
    case _Placeholder: return value_of(placeholder_sUnIdent);
    case _Eval: return static_cast<Anyval*>(request->_anyval);
    case _unit_modify: return static_cast<Anyval*>(request->_unit_value);
    case _Define: {
      const sDefn* d = request->_defn;
      if (d == nullptr) return nullptr;
      return anyval_format(gc, request->_should_optimize ? "(-OPT_DEFINE %a %a)" : "(-DEFINE %a %a)",
                           static_cast<Anyval*>(d->_lhs),
                           static_cast<Anyval*>(d->_source_value));
    }
    default: return nullptr;
  }
}
