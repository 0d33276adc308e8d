// Identifier constructors: unbound, global and local-slot names.
#include "record_alloc.h"
#include "values/views.h"

using values_detail::new_record;

namespace {

// An identifier with every binding field null.
aIdentifier* new_identifier(ItsAllocator* gc, const aString* name, int32_t idtype, int error) {
  sIdentifier* id = new_record(gc, &ItsAllocator::mkIdentifier);
  *id = sIdentifier{};
  id->type = Id;
  id->_error = error;
  id->_name = const_cast<aString*>(name);
  id->_idtype = idtype;
  return static_cast<aIdentifier*>(id);
}

}  // namespace

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const aString* name) {
  return new_identifier(gc, name, IDTYPE_UNBOUND, 0);
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const aString* name, int error) {
  return new_identifier(gc, name, IDTYPE_UNBOUND, error);
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const aString* name, GlobalList* g, Defn* d,
                             int error) {
  aIdentifier* id = new_identifier(gc, name, IDTYPE_GLOBAL, error);
  id->_global = g;
  id->_defn = d;
  return id;
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const aString* name, GlobalList* g, Defn* d,
                             Defn* sd, int error) {
  aIdentifier* id = new_identifier(gc, name, d != nullptr ? IDTYPE_GLOBAL : IDTYPE_UNBOUND, error);
  if (d != nullptr) {
    id->_global = g;
    id->_defn = d;
  }
  id->_symbolic_defn = sd;
  return id;
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const aString* name, sLocalDef slot) {
  return mk(gc, name, slot, 0);
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const aString* name, sLocalDef slot, int error) {
  aIdentifier* id = new_identifier(gc, name, IDTYPE_LOCAL, error);
  id->_local = slot;
  return id;
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const char* name) {
  return mk(gc, aString::mk(gc, name));
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const char* name, int error) {
  return mk(gc, aString::mk(gc, name), error);
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const char* name, GlobalList* g, Defn* d,
                             int error) {
  return mk(gc, aString::mk(gc, name), g, d, error);
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const char* name, GlobalList* g, Defn* d,
                             Defn* sd, int error) {
  return mk(gc, aString::mk(gc, name), g, d, sd, error);
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const char* name, sLocalDef slot) {
  return mk(gc, aString::mk(gc, name), slot);
}

aIdentifier* aIdentifier::mk(ItsAllocator* gc, const char* name, sLocalDef slot, int error) {
  return mk(gc, aString::mk(gc, name), slot, error);
}
