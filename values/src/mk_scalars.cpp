// Constructors of cells, strings, errors, pairs, numbers with texts, units and handles.
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "record_alloc.h"
#include "values/views.h"

namespace values_detail {

aComplex* new_complex(ItsAllocator* gc, double re, double im) {
  aComplex* z = static_cast<aComplex*>(new_record(gc, &ItsAllocator::mkComplex));
  z->type = Num;
  z->data.rp = re;
  z->data.ip = im;
  return z;
}

}  // namespace values_detail

using values_detail::new_record;
using values_detail::to_value;

namespace {

sCons* new_cell(ItsAllocator* gc, sAnyval* head, sCons* tail) {
  sCons* cell = new_record(gc, &ItsAllocator::mkCons);
  cell->_hd = head;
  cell->_tl = tail;
  return cell;
}

template <class Record>
Record* new_pair(ItsAllocator* gc, BaseType kind, sAnyval* first, sAnyval* second) {
  sPair* p = new_record(gc, &ItsAllocator::mkPair);
  p->type = kind;
  p->_first = first;
  p->_second = second;
  return static_cast<Record*>(p);
}

// "%lg" as the C locale reads it, whatever the process locale: leading blanks skipped,
// the longest number prefix taken, 0 when there is none (or no text).
double read_number_text(const aString* text) {
  if (text == nullptr || text->data.val == nullptr) return 0.0;
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text->data.val, nullptr, c_locale);
}

aGlobalHandle* new_handle(ItsAllocator* gc, int handle, int32_t subtype) {
  sGlobalHandle* h = new_record(gc, &ItsAllocator::mkGlobalHandle, int32_t{handle});
  h->type = tGlobalHandle;
  h->subtype = subtype;
  return static_cast<aGlobalHandle*>(h);
}

}  // namespace

Cons* Cons::mk(ItsAllocator* gc, Anyval* head, Cons* tail) {
  return static_cast<Cons*>(new_cell(gc, head, tail));
}

Defns* Defns::mk(ItsAllocator* gc, Defn* head, Defns* tail) {
  return static_cast<Defns*>(new_cell(gc, reinterpret_cast<sAnyval*>(head), tail));
}

GlobalListList* GlobalListList::mk(ItsAllocator* gc, GlobalList* head, GlobalListList* tail) {
  return static_cast<GlobalListList*>(new_cell(gc, reinterpret_cast<sAnyval*>(head), tail));
}

int list_length(const sCons* list) {
  int n = 0;
  for (; list != nullptr; list = list->_tl) ++n;
  return n;
}

aString* aString::mk(ItsAllocator* gc, const char* text) {
  sString* s = new_record(gc, &ItsAllocator::mkString, text != nullptr ? text : "");
  s->type = Str;
  return static_cast<aString*>(s);
}

aSymbolicExpression* aSymbolicExpression::mk(ItsAllocator* gc, const char* text, char flags) {
  sSymbolicExpression* s =
      new_record(gc, &ItsAllocator::mkSymbolicExpression, text != nullptr ? text : "");
  s->type = SymExpr;
  s->_flags = static_cast<uint8_t>(flags);
  return static_cast<aSymbolicExpression*>(s);
}

aError* aError::mk(ItsAllocator* gc, const char* description, int location, int param_no,
                   Anyval* next, const char* extended_info) {
  aString* text = aString::mk(gc, description);
  aString* extra = extended_info != nullptr ? aString::mk(gc, extended_info) : nullptr;
  aError* e = mk(gc, text, location, param_no, next);
  e->extended_info = extra;
  return e;
}

aError* aError::mk(ItsAllocator* gc, const aString* description, int location, int param_no,
                   Anyval* next) {
  sError* e = new_record(gc, &ItsAllocator::mkError);
  e->type = Err;
  e->_error = location;
  e->param_no = param_no;
  e->description = const_cast<aString*>(description);
  e->extended_info = nullptr;
  e->_next_error = next;
  return static_cast<aError*>(e);
}

aPair* aPair::mk(ItsAllocator* gc, Anyval* first, Anyval* second) {
  return new_pair<aPair>(gc, APair, first, second);
}

aUnitedValue* aUnitedValue::mk(ItsAllocator* gc, Anyval* unit, Anyval* value) {
  return new_pair<aUnitedValue>(gc, UnitedValue, value, unit);
}

aSymbolicSwitch* aSymbolicSwitch::mk(ItsAllocator* gc, Anyval* first, Anyval* second) {
  return new_pair<aSymbolicSwitch>(gc, tSymbolicSwitch, first, second);
}

aBigComplex* aBigComplex::mk(ItsAllocator* gc, const aString* real_text,
                             const aString* imag_text) {
  aComplex* number = values_detail::new_complex(gc, read_number_text(real_text),
                                                read_number_text(imag_text));
  sPair* texts = new_pair<sPair>(gc, APair, to_value(real_text), to_value(imag_text));
  return new_pair<aBigComplex>(gc, BigComplex, to_value(texts), to_value(number));
}

aUnit* aUnit::mk(ItsAllocator* gc, Anyval* delayed) {
  sUnit* u = new_record(gc, &ItsAllocator::mkUnit);
  u->type = Unit;
  u->_delayed = delayed;
  u->_powers = UnitPowers{};  // unit blocks are atomic: nothing else clears them
  return static_cast<aUnit*>(u);
}

aUnit* aUnit::mk(ItsAllocator* gc, const UnitPowers& powers) {
  sUnit* u = new_record(gc, &ItsAllocator::mkUnit);
  u->type = Unit;
  u->_delayed = nullptr;
  u->_powers = powers;
  return static_cast<aUnit*>(u);
}

aComponent* aComponent::mk(ItsAllocator* gc, IUnknown* object, int, int) {
  sComponent* c = nullptr;
  if (FAILED(gc->mkComponent(&c)) || c == nullptr) return nullptr;
  c->type = Component;
  c->data = object;
  return static_cast<aComponent*>(c);
}

aBitmapHandle* aBitmapHandle::mk(ItsAllocator* gc, int handle) {
  return static_cast<aBitmapHandle*>(new_handle(gc, handle, 1));
}

aMetafileHandle* aMetafileHandle::mk(ItsAllocator* gc, int handle) {
  return static_cast<aMetafileHandle*>(new_handle(gc, handle, 2));
}
