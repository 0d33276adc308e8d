// Values shown as short texts, for tests that compare results as strings.
#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/views.h"

namespace ts::testing {

// The shortest text that reads back as d.
inline std::string number_text(double d) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, end);
}

// Numbers "1", "0.5", "1+2i", "0-4i"; strings in double quotes; identifiers by name; lists
// "(a b)"; pairs "{a . b}"; errors "<key>"; matrices "[r x c]"; null "null".
inline std::string show(const void* record) {
  const auto* v = static_cast<const sAnyval*>(record);
  if (v == nullptr) return "null";
  switch (v->type) {
    case Num: {
      const auto& z = as<sComplex>(v)->data;
      if (z.ip == 0) return number_text(z.rp);
      return number_text(z.rp) + (z.ip < 0 ? "" : "+") + number_text(z.ip) + "i";
    }
    case Str: return "\"" + std::string(as<sString>(v)->data.val) + "\"";
    case Id: return as<aIdentifier>(v)->name();
    case Err: return "<" + std::string(as<sError>(v)->description->data.val) + ">";
    case Mat: {
      const auto* m = as<sMatrix>(v);
      return "[" + std::to_string(m->data.dims[0]) + " x " + std::to_string(m->data.dims[1]) +
             "]";
    }
    case APair: {
      const auto* p = as<sPair>(v);
      return "{" + show(p->_first) + " . " + show(p->_second) + "}";
    }
    case List: {
      std::string text = "(";
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
        if (c != as<sList>(v)->_list) text += " ";
        text += show(c->_hd);
      }
      return text + ")";
    }
    default: return "#" + std::to_string(static_cast<int>(v->type));
  }
}

// The heads of a list value, in order.
inline ts::gc_vector<sAnyval*> items(const void* list) {
  ts::gc_vector<sAnyval*> out;
  for (const sCons* c = static_cast<const sList*>(list)->_list; c != nullptr; c = c->_tl)
    out.push_back(c->_hd);
  return out;
}

}  // namespace ts::testing
