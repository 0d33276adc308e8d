#include "builtin_names.h"

#include <cstdint>

#include "valuehelpers/value_casts.h"
#include "xfn/compaction.h"

namespace tsrycalc {
namespace {

constexpr size_t KEPT_ANSWERS = 4096;  // a power of two

size_t slot_of(const Anyval* string) {
  return (reinterpret_cast<uintptr_t>(string) >> 4) & (KEPT_ANSWERS - 1);
}

}  // namespace

BuiltinNames::BuiltinNames(ItsAllocator* gc, IFunctionManager* functions)
    : gc_(gc), functions_(functions), asked_(KEPT_ANSWERS, nullptr), answers_(KEPT_ANSWERS, nullptr) {}

Anyval* BuiltinNames::name_object(Anyval* string) {
  const size_t slot = slot_of(string);
  if (asked_[slot] != string) {
    // The compaction's own look-up of a string, so that both give the same object.
    answers_[slot] = CompactAnyval(gc_, functions_, string);
    asked_[slot] = string;
  }
  return answers_[slot];
}

Anyval* BuiltinNames::take(Anyval* value) {
  if (value == nullptr || is_pseudo_pointer(value) || functions_ == nullptr) return value;
  switch (value->type) {
    case Str:
      return name_object(value);
    case List:
      for (sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl)
        c->_hd = take(static_cast<Anyval*>(c->_hd));
      return value;
    case Id: {
      auto* id = as<sIdentifier>(value);
      if (id->_name != nullptr) id->_name = as<sString>(take(value_of(id->_name)));
      return value;
    }
    case APair: {
      auto* pair = as<sPair>(value);
      pair->_first = take(static_cast<Anyval*>(pair->_first));
      pair->_second = take(static_cast<Anyval*>(pair->_second));
      return value;
    }
    default:
      return value;
  }
}

}  // namespace tsrycalc
