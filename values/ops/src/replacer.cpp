#include "valueops/replacer.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "parse_anyval_reader.h"
#include "replacer_internal.h"
#include "valuehelpers/value_casts.h"

namespace {

bool is_kind(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

const char PLACEHOLDER_PREFIX[] = "-replace";

// The text a names-list entry stands for: a string's text or an identifier's name.
const char* name_text(const sAnyval* v) {
  if (is_kind(v, Str)) return as<sString>(v)->data.val;
  if (is_kind(v, Id) && as<sIdentifier>(v)->_name != nullptr)
    return as<sIdentifier>(v)->_name->data.val;
  return nullptr;
}

// The k-th element of the list (0-based), or null past its end.
Anyval* nth(const aList* list, int64_t k) {
  const sCons* c = list != nullptr ? list->_list : nullptr;
  for (; c != nullptr && k > 0; --k) c = c->_tl;
  return c != nullptr ? static_cast<Anyval*>(c->_hd) : nullptr;
}

Anyval* substitute_identifier(Anyval* v, aList* values, aList* names) {
  const char* name = as<aIdentifier>(v)->name();
  if (name == nullptr) return v;
  if (names != nullptr) {
    int64_t k = 0;
    for (const sCons* c = names->_list; c != nullptr; c = c->_tl, ++k) {
      const char* candidate = name_text(c->_hd);
      if (candidate != nullptr && std::strcmp(candidate, name) == 0) return nth(values, k);
    }
    return v;
  }
  if (std::strncmp(name, PLACEHOLDER_PREFIX, sizeof PLACEHOLDER_PREFIX - 1) != 0) return v;
  // The index as far as digits go; no digits read as 0. Large indices saturate (no
  // wrapping into a small index): any index past the list gives null.
  int64_t index = 0;
  for (const char* d = name + sizeof PLACEHOLDER_PREFIX - 1; *d >= '0' && *d <= '9'; ++d)
    index = index > (INT64_MAX - 9) / 10 ? INT64_MAX : index * 10 + (*d - '0');
  return nth(values, index);
}

Anyval* list_of(ItsAllocator* gc, Cons* chain) { return value_of(aList::mk(gc, chain, 0)); }

// count Anyval* values from a va_list, first first.
aList* list_from(ItsAllocator* gc, int count, va_list args) {
  Cons* head = nullptr;
  Cons* tail = nullptr;
  for (int k = 0; k < count; ++k) {
    Cons* cell = Cons::mk(gc, va_arg(args, Anyval*), nullptr);
    if (tail == nullptr) {
      head = cell;
    } else {
      tail->_tl = cell;
    }
    tail = cell;
  }
  return aList::mk(gc, head, 0);
}

Anyval* replace_from_va(ItsAllocator* gc, const char* text, int count, va_list args) {
  aList* values = list_from(gc, count, args);
  return tsReplacer(gc, text, values);
}

}  // namespace

namespace replacer_detail {

Anyval* replace_in_template(ItsAllocator* gc, const char* text, aList* values) {
  const char* p = text;
  Anyval* tree = parse_anyval_detail::read_item(gc, p, 0);
  return Substitute(gc, tree, values, nullptr);
}

}  // namespace replacer_detail

Anyval* Substitute(ItsAllocator* gc, Anyval* value, aList* values, aList* names) {
  if (value == nullptr || is_pseudo_pointer(value)) return value;
  switch (value->type) {
    case List: {
      Cons* head = nullptr;
      Cons* tail = nullptr;
      for (const sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl) {
        Cons* cell =
            Cons::mk(gc, Substitute(gc, static_cast<Anyval*>(c->_hd), values, names), nullptr);
        if (tail == nullptr) {
          head = cell;
        } else {
          tail->_tl = cell;
        }
        tail = cell;
      }
      return list_of(gc, head);
    }
    case APair: {
      auto* pair = as<sPair>(value);
      Anyval* first = Substitute(gc, static_cast<Anyval*>(pair->_first), values, names);
      Anyval* second = Substitute(gc, static_cast<Anyval*>(pair->_second), values, names);
      if (first == pair->_first && second == pair->_second) return value;
      return value_of(aPair::mk(gc, first, second));
    }
    case Id:
      return substitute_identifier(value, values, names);
    default:
      return value;
  }
}

Anyval* tsReplacer(ItsAllocator* gc, const char* text, aList* values) {
  try {
    return replacer_detail::replace_in_template(gc, text, values);
  } catch (const parse_anyval_detail::ParseFailure&) {
    return nullptr;
  }
}

Anyval* tsReplacer(ItsAllocator* gc, const char* text, int count, ...) {
  va_list args;
  va_start(args, count);
  Anyval* v = nullptr;
  try {
    v = replace_from_va(gc, text, count, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return v;
}

Anyval* tsReplacer(ItsAllocator* gc, Anyval* value, aList* values, aList* names) {
  return Substitute(gc, value, values, names);
}

Anyval* tsReplacer(ItsAllocator* gc, Anyval* value, Cons* values) {
  return Substitute(gc, value, aList::mk(gc, values, 0), nullptr);
}

Anyval* Replacer::Replace(const char* text, int count, ...) {
  va_list args;
  va_start(args, count);
  Anyval* v = nullptr;
  try {
    v = replace_from_va(gc_, text, count, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return v;
}
