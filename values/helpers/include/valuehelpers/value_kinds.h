// Kind tests and record casts shared by engine code.
#pragma once

#include <cstring>

#include "valuehelpers/value_casts.h"
#include "values/views.h"

// True for a value (not null, not a pseudo-pointer) of the kind.
inline bool is_kind(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

// The identifier's name when v is an identifier, else null.
inline const char* identifier_name(const sAnyval* v) {
  return is_kind(v, Id) ? as<aIdentifier>(v)->name() : nullptr;
}

// True for an identifier of exactly that name.
inline bool is_named(const sAnyval* v, const char* name) {
  const char* text = identifier_name(v);
  return text != nullptr && std::strcmp(text, name) == 0;
}
