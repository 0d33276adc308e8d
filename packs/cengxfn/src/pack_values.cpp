#include "pack_values.h"

#include "valuehelpers/engine_values.h"
#include "values/message_keys.h"
#include "valueops/engine_support.h"
#include "valueops/replacer.h"

namespace cengxfn {

namespace {

constinit sComplex delayed_zero{Num, {0.0, 0.0}};
constinit sUnit plain_unit{Unit, nullptr, {}};
// Its delayed value is set when the library loads (an address cast is no constant).
sUnit delayed_unit{Unit, reinterpret_cast<sAnyval*>(&delayed_zero), {}};

}  // namespace

Anyval* number(ItsAllocator* gc, double re, double im) {
  return value_of(make_number(gc, re, im));
}

Anyval* make_list(ItsAllocator* gc, std::initializer_list<Anyval*> items) {
  Cons* cells = nullptr;
  for (auto it = items.end(); it != items.begin();) cells = Cons::mk(gc, *--it, cells);
  return value_of(aList::mk(gc, cells, 0));
}

Anyval* list_of(ItsAllocator* gc, sCons* cells) {
  return value_of(aList::mk(gc, static_cast<Cons*>(cells), 0));
}

Anyval* plain_dimensionless_unit() { return value_of(&plain_unit); }
Anyval* delayed_dimensionless_unit() { return value_of(&delayed_unit); }

int whole_number(const sAnyval* v) { return whole_number_of(static_cast<const Anyval*>(v)); }

Anyval* replace(ItsAllocator* gc, const char* text, std::initializer_list<Anyval*> values) {
  Anyval* result = tsReplacer(gc, text, as<aList>(make_list(gc, values)));
  if (result == nullptr) throw keys::BAD_FORMAT;
  return result;
}

}  // namespace cengxfn
