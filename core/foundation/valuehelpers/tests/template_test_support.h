// Values shown as short texts, and value makers, for the template tests.
#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "test_allocator.h"
#include "values/views.h"

namespace template_test {

inline std::string number_text(double d) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, end);
}

// Numbers "1", "0.5", "1+2i", "0-4i"; strings in double quotes; identifiers by name; lists
// "(a b)"; pairs "{a . b}"; errors "<key>"; matrices "[r x c]"; null "null".
inline std::string show(const sAnyval* v) {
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
inline std::vector<sAnyval*> items(const sAnyval* list) {
  std::vector<sAnyval*> out;
  for (const sCons* c = as<sList>(list)->_list; c != nullptr; c = c->_tl) out.push_back(c->_hd);
  return out;
}

class Values {
 public:
  explicit Values(ItsAllocator* gc) : gc_(gc) {}

  Anyval* num(double re, double im = 0) {
    sComplex* z = nullptr;
    gc_->mkComplex(&z);
    z->type = Num;
    z->data = {re, im};
    return reinterpret_cast<Anyval*>(z);
  }
  Anyval* id(const char* name) { return reinterpret_cast<Anyval*>(aIdentifier::mk(gc_, name)); }
  Anyval* str(const char* text) { return reinterpret_cast<Anyval*>(aString::mk(gc_, text)); }
  Cons* chain(std::vector<Anyval*> heads) {
    Cons* c = nullptr;
    for (auto it = heads.rbegin(); it != heads.rend(); ++it) c = Cons::mk(gc_, *it, c);
    return c;
  }
  // rows x cols over planes given column by column; an empty vector leaves that plane absent.
  aMatrix* matrix(int rows, int cols, std::vector<double> re, std::vector<double> im = {}) {
    const int n = rows * cols;
    sMatrix* m = nullptr;
    gc_->mkMatrix(&m, plane(re, n), plane(im, n), rows, cols, n * 8);
    return static_cast<aMatrix*>(m);
  }

 private:
  double* plane(const std::vector<double>& v, int n) {
    if (v.empty()) return nullptr;
    double* p = nullptr;
    gc_->mkDblVec(&p, n);
    for (size_t k = 0; k < v.size(); ++k) p[k] = v[k];
    return p;
  }
  ItsAllocator* gc_;
};

}  // namespace template_test
