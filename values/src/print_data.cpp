// Printers of result values: numbers, strings, errors, arrays, units, pairs, functions.
#include <cinttypes>
#include <cstdio>
#include <ostream>

#include "print_internal.h"
#include "values/embedded.h"

namespace values_print {
namespace {

// A string slot of a pair of texts: null when absent; anything but a string cannot be read.
const sString* optional_text(const sAnyval* v) {
  if (v == nullptr) return nullptr;
  if (record<sAnyval>(v).type != Str) throw print_fault("text expected");
  return reinterpret_cast<const sString*>(v);
}

double plane_element(const double* plane, int64_t index) {
  return plane != nullptr ? plane[index] : 0.0;
}

void print_matrix_element(std::ostream& out, const sMatrix& m, int64_t index) {
  const double re = plane_element(m.data.rvp, index);
  if (is_embedded(re)) {
    print_value(out, embedded_value(re), 0);
    return;
  }
  const double real = plain_number(re);
  const double imag = plane_element(m.data.ivp, index);
  if (real == 0.0 && imag != 0.0) {
    number(out, imag, 0);
    return;
  }
  number(out, real, 0);
  if (imag != 0.0) {
    token(out, "+", 0);
    number(out, imag, 0);
  }
}

bool is_indeterminate_zero(const sAnyval* delayed) {
  if (is_pseudo_pointer(delayed) || delayed->type != Num) return false;
  const auto& z = *reinterpret_cast<const sComplex*>(delayed);
  return z.data.rp == 0.0 && z.data.ip == 0.0;
}

}  // namespace

void print_error(std::ostream& out, const sAnyval* v, int k) {
  const auto& e = record<sError>(v);
  separator(out, k);
  token(out, "(-error", k);
  token(out, text_of(e.description), 0);
  if (!is_pseudo_pointer(e.extended_info) && e.extended_info->data.val != nullptr &&
      e.extended_info->data.val[0] != '\0') {
    token(out, ": ", 0);
    token(out, e.extended_info->data.val, 0);
  }
  token(out, ")", 0);
}

void print_complex(std::ostream& out, const sAnyval* v, int k) {
  const auto& z = record<sComplex>(v).data;
  if (z.ip == 0.0) {
    number(out, z.rp, k);
  } else if (z.rp == 0.0) {
    number(out, z.ip, k);
    token(out, "i", 0);
  } else {
    number(out, z.rp, k);
    token(out, "+", 0);
    number(out, z.ip, 0);
  }
}

void print_string(std::ostream& out, const sAnyval* v, int) {
  out << '"' << text_of(&record<sString>(v)) << '"';
}

void print_function(std::ostream& out, const sAnyval* v, int k) {
  const auto& f = record<sFunction>(v);
  token(out, text_of(f.data.english_name), k);
  const sFunctionInfo* info = f.data.fun_info;
  const uint32_t flags = is_pseudo_pointer(info) ? 0 : info->flags;
  if (flags == 1) {
    token(out, "{?}", 0);
  } else {
    token(out, "\\", -1);
    number(out, f._arity, -1);
    token(out, " ", -1);
  }
}

void print_matrix(std::ostream& out, const sAnyval* v, int k) {
  const auto& m = record<sMatrix>(v);
  const int d = deeper(k);
  token(out, m.type == UMat ? "(-UMatrix" : "(-matrix", k);
  const int32_t rows = m.data.dims[0];
  const int32_t cols = m.data.dims[1];
  number(out, rows, 0);
  number(out, cols, 0);
  for (int32_t i = 0; i < rows; ++i) {
    token(out, "{", d);
    for (int32_t j = 0; j < cols; ++j) {
      if (j > 0) token(out, ",", 0);
      print_matrix_element(out, m, i + static_cast<int64_t>(j) * m._anr);
    }
    token(out, "}", 0);
  }
  token(out, ")", k);
}

void print_unit(std::ostream& out, const sAnyval* v, int k) {
  const auto& u = record<sUnit>(v);
  token(out, "(-unit", k);
  if (u._delayed != nullptr) {
    if (is_indeterminate_zero(u._delayed)) {
      token(out, "IND 0", 0);
    } else {
      number(out, 1, k);
      print_value(out, u._delayed, k);
    }
  } else {
    number(out, 0, 0);
    for (int i = 0; i < 8; ++i) number(out, u._powers.dims[i], 0);
  }
  token(out, ")", -1);
}

void print_component(std::ostream& out, const sAnyval* v, int) {
  const auto& c = record<sComponent>(v);
  char text[64];
  std::snprintf(text, sizeof text, "[aComponent %" PRIxPTR " ]\n",
                reinterpret_cast<uintptr_t>(c.data));
  out << text;
}

namespace {

// "(head first second)" of a pair, its halves one level deeper.
void print_halves(std::ostream& out, std::string_view head, const sAnyval* v, int k) {
  const auto& p = record<sPair>(v);
  token(out, head, k);
  print_value(out, p._first, deeper(k));
  print_value(out, p._second, deeper(k));
  token(out, ")", 0);
}

}  // namespace

void print_pair(std::ostream& out, const sAnyval* v, int k) { print_halves(out, "(-pair ", v, k); }

void print_symbolic_switch(std::ostream& out, const sAnyval* v, int k) {
  print_halves(out, "(-symbolic_switch ", v, k);
}

void print_spaced_two(std::ostream& out, std::string_view head, const sAnyval* first,
                      const sAnyval* second, int k) {
  token(out, head, k);
  print_value(out, first, 0);
  token(out, " ", 0);
  print_value(out, second, 0);
  token(out, ")", 0);
}

void print_united_value(std::ostream& out, const sAnyval* v, int k) {
  const auto& p = record<sPair>(v);
  print_spaced_two(out, "(UnitedValue ", p._second, p._first, k);
}

void print_big_complex(std::ostream& out, const sAnyval* v, int) {
  const auto& texts = record<sPair>(record<sPair>(v)._first);
  const sString* real = optional_text(texts._first);
  const sString* imag = optional_text(texts._second);
  if (real != nullptr) token(out, text_of(real), 0);
  if (real != nullptr && imag != nullptr) token(out, "+", 0);
  if (imag != nullptr) {
    token(out, text_of(imag), 0);
    token(out, " i", 0);
  }
}

}  // namespace values_print
