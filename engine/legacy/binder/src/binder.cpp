#include "legacy/binder.h"

#include <cstring>

#include "legacy/global_flags.h"
#include "gcext/gc_containers.h"
#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

// The entry at or before `from` that defines `name`.
GlobalList* visible_definition(GlobalList* from, const char* name) {
  for (sGlobalList* e = from; e != nullptr; e = e->_prev) {
    const char* defined = defined_name(e->_global);
    if (defined != nullptr && std::strcmp(defined, name) == 0) return static_cast<GlobalList*>(e);
  }
  return nullptr;
}

}  // namespace

HRESULT Binder::Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  if (n < 2 || inputs == nullptr || ctx == nullptr || ctx->gc == nullptr) return E_INVALIDARG;
  if (inputs[0] != nullptr && !is_kind(inputs[0], GlobList)) return E_INVALIDARG;
  gc_ = ctx->gc;
  used_ = nullptr;
  environment_ = static_cast<GlobalList*>(static_cast<sGlobalList*>(static_cast<void*>(inputs[0])));
  Anyval* bound = bind(static_cast<Anyval*>(inputs[1]));
  *result = value_of(aPair::mk(gc_, bound, value_of(aList::mk(gc_, used_, 0))));
  used_ = nullptr;
  environment_ = nullptr;
  return S_OK;
}

// Elements and arguments are walked last to first, so that the globals found, each put in
// front, end in reading order.
Anyval* Binder::bind(Anyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return v;
  switch (v->type) {
    case List: {
      const sList* list = as<sList>(v);
      const int count = list_length(list->_list);
      ts::gc_vector<Anyval*> elements;
      for (const sCons* c = list->_list; c != nullptr; c = c->_tl) elements.push_back(static_cast<Anyval*>(c->_hd));
      Cons* out = nullptr;
      for (int k = count; k-- > 0;) out = Cons::mk(gc_, bind(elements[static_cast<size_t>(k)]), out);
      return value_of(aList::mk(gc_, out, list->_error));
    }
    case App: {
      const sApply* application = as<sApply>(v);
      ts::gc_vector<Anyval*> arguments;
      for (const sCons* c = application->_a; c != nullptr; c = c->_tl) arguments.push_back(static_cast<Anyval*>(c->_hd));
      Cons* out = nullptr;
      for (size_t k = arguments.size(); k-- > 0;) out = Cons::mk(gc_, bind(arguments[k]), out);
      Anyval* f = bind(static_cast<Anyval*>(application->_f));
      return value_of(aApply::mk(gc_, f, out, application->_error));
    }
    case Id: {
      const char* name = as<aIdentifier>(v)->name();
      GlobalList* found = name != nullptr ? visible_definition(environment_, name) : nullptr;
      if (found == nullptr) return v;
      used_ = Cons::mk(gc_, value_of(found), used_);
      return value_of(aIdentifier::mk(gc_, name, found, nullptr, as<sIdentifier>(v)->_error));
    }
    default: return v;
  }
}

}  // namespace legacy
