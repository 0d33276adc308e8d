// The built-in functions of the script language, one table row each.
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "flowvalues/value.h"
#include "flowvalues/value_codes.h"
#include "value_math.h"

namespace flowvalues::detail {
namespace {

using Body = int (*)(CValue** args, CValue** result);

// Element-wise map; `widen` makes the result complex when some element needs it.
template <class F>
int map(const CValue* a, bool complex, CValue** result, F f) {
  CValue* r = make(a->getRows(), a->getCols(), complex);
  if (!r) return kOutOfMemory;
  for (long i = 0; i < a->getLength(); ++i) {
    const cplx v = f(element(a, i));
    r->re()[i] = v.real();
    if (complex) r->im()[i] = v.imag();
  }
  *result = r;
  return 0;
}

bool any_negative(const CValue* a) {
  for (long i = 0; i < a->getLength(); ++i)
    if (a->getReElement(i) < 0) return true;
  return false;
}

bool any_zero(const CValue* a) {
  for (long i = 0; i < a->getLength(); ++i)
    if (element(a, i) == cplx(0.0)) return true;
  return false;
}

int f_sin(CValue** a, CValue** r) {
  return map(a[0], a[0]->isComplex(), r, [](cplx x) { return x.imag() == 0 ? cplx(std::sin(x.real())) : std::sin(x); });
}
int f_cos(CValue** a, CValue** r) {
  return map(a[0], a[0]->isComplex(), r, [](cplx x) { return x.imag() == 0 ? cplx(std::cos(x.real())) : std::cos(x); });
}
int f_tan(CValue** a, CValue** r) {
  return map(a[0], a[0]->isComplex(), r, [](cplx x) { return x.imag() == 0 ? cplx(std::tan(x.real())) : std::tan(x); });
}
int f_exp(CValue** a, CValue** r) {
  return map(a[0], a[0]->isComplex(), r, [](cplx x) { return x.imag() == 0 ? cplx(std::exp(x.real())) : std::exp(x); });
}
int f_log(CValue** a, CValue** r) {
  if (any_zero(a[0])) return kLogOfZero;
  const bool c = a[0]->isComplex() || any_negative(a[0]);
  return map(a[0], c, r, [](cplx x) { return x.imag() == 0 && x.real() > 0 ? cplx(std::log(x.real())) : std::log(x); });
}
int f_sqrt(CValue** a, CValue** r) {
  const bool c = a[0]->isComplex() || any_negative(a[0]);
  return map(a[0], c, r, [](cplx x) { return x.imag() == 0 && x.real() >= 0 ? cplx(std::sqrt(x.real())) : std::sqrt(x); });
}
int f_abs(CValue** a, CValue** r) {
  return map(a[0], false, r, [](cplx x) { return cplx(std::abs(x)); });
}
int f_real(CValue** a, CValue** r) {
  return map(a[0], false, r, [](cplx x) { return cplx(x.real()); });
}
int f_imag(CValue** a, CValue** r) {
  return map(a[0], false, r, [](cplx x) { return cplx(x.imag()); });
}
int f_conj(CValue** a, CValue** r) {
  return map(a[0], a[0]->isComplex(), r, [](cplx x) { return std::conj(x); });
}
int rounding(CValue** a, CValue** r, double (*fn)(double)) {
  if (a[0]->isComplex()) return kNotReal;
  CValue* v = make(a[0]->getRows(), a[0]->getCols(), false);
  if (!v) return kOutOfMemory;
  for (long i = 0; i < a[0]->getLength(); ++i) v->re()[i] = fn(a[0]->getReElement(i));
  *r = v;
  return 0;
}
int f_floor(CValue** a, CValue** r) { return rounding(a, r, [](double x) { return std::floor(x); }); }
int f_ceil(CValue** a, CValue** r) { return rounding(a, r, [](double x) { return std::ceil(x); }); }
int f_round(CValue** a, CValue** r) { return rounding(a, r, [](double x) { return std::round(x); }); }
int f_sum(CValue** a, CValue** r) {
  cplx s = 0.0;
  for (long i = 0; i < a[0]->getLength(); ++i) s += element(a[0], i);
  *r = a[0]->isComplex() ? static_cast<CValue*>(new CComplexScalar(s.real(), s.imag()))
                         : new CRealScalar(s.real());
  return 0;
}
int extreme(CValue** a, CValue** r, bool largest) {
  if (a[0]->isComplex()) return kNotReal;
  if (a[0]->getLength() == 0) return kOutOfRange;
  double m = a[0]->getReElement(0);
  for (long i = 1; i < a[0]->getLength(); ++i) {
    const double v = a[0]->getReElement(i);
    if (largest ? v > m : v < m) m = v;
  }
  *r = new CRealScalar(m);
  return 0;
}
int f_max(CValue** a, CValue** r) { return extreme(a, r, true); }
int f_min(CValue** a, CValue** r) { return extreme(a, r, false); }
int f_inv(CValue** a, CValue** r) {
  const long n = a[0]->getRows();
  if (n != a[0]->getCols()) return kMatrixNotSquare;
  CValue* eye = make(n, n, false);
  if (!eye) return kOutOfMemory;
  for (long i = 0; i < n; ++i) eye->re()[i * n + i] = 1.0;
  const int code = left_divide(a[0], eye, r);
  delete eye;
  return code;
}
int f_atan2(CValue** a, CValue** r) {
  if (a[0]->isComplex() || a[1]->isComplex()) return kNotReal;
  CValue* y = a[0];
  CValue* x = a[1];
  if (!y->isScalar() && !x->isScalar() &&
      (y->getRows() != x->getRows() || y->getCols() != x->getCols()))
    return kDimensionMismatch;
  const CValue* shape = y->isScalar() ? x : y;
  CValue* v = make(shape->getRows(), shape->getCols(), false);
  if (!v) return kOutOfMemory;
  for (long i = 0; i < shape->getLength(); ++i)
    v->re()[i] = std::atan2(y->getReElement(y->isScalar() ? 0 : i),
                            x->getReElement(x->isScalar() ? 0 : i));
  *r = v;
  return 0;
}
int f_mod(CValue** a, CValue** r) {
  if (a[0]->isComplex() || a[1]->isComplex()) return kNotReal;
  if (!a[1]->isScalar()) return kBadParameterType;
  const double m = a[1]->getReElement(0);
  if (m == 0.0) return kDivisionByZero;
  CValue* v = make(a[0]->getRows(), a[0]->getCols(), false);
  if (!v) return kOutOfMemory;
  for (long i = 0; i < a[0]->getLength(); ++i) {
    const double x = a[0]->getReElement(i);
    v->re()[i] = x - std::floor(x / m) * m;
  }
  *r = v;
  return 0;
}

struct Function {
  const char* name;
  int params;
  Body body;
};

constexpr Function kFunctions[] = {
    {"sin", 1, f_sin},     {"cos", 1, f_cos},     {"tan", 1, f_tan},     {"exp", 1, f_exp},
    {"log", 1, f_log},     {"sqrt", 1, f_sqrt},   {"abs", 1, f_abs},     {"real", 1, f_real},
    {"imag", 1, f_imag},   {"conj", 1, f_conj},   {"floor", 1, f_floor}, {"ceil", 1, f_ceil},
    {"round", 1, f_round}, {"sum", 1, f_sum},     {"max", 1, f_max},     {"min", 1, f_min},
    {"inv", 1, f_inv},     {"atan2", 2, f_atan2}, {"mod", 2, f_mod},
};
constexpr int kFunctionCount = static_cast<int>(std::size(kFunctions));

}  // namespace
}  // namespace flowvalues::detail

int CValue::queryFunction(const char* name) {
  using namespace flowvalues::detail;
  if (!name) return -1;
  for (int i = 0; i < kFunctionCount; ++i)
    if (std::strcmp(kFunctions[i].name, name) == 0) return i;
  return -1;
}

int CValue::queryNumFuncParams(int id) {
  using namespace flowvalues::detail;
  return id >= 0 && id < kFunctionCount ? kFunctions[id].params : -1;
}

int CValue::execMathFunc(int id, CValue** result, int count, CValue** args) {
  using namespace flowvalues::detail;
  if (!result) return flowvalues::kNotSupported;
  *result = nullptr;
  if (id < 0 || id >= kFunctionCount || count != kFunctions[id].params || !args)
    return flowvalues::kNotSupported;
  for (int i = 0; i < count; ++i)
    if (!args[i] || args[i]->isIndexList()) return flowvalues::kBadParameterType;
  try {
    return kFunctions[id].body(args, result);
  } catch (const std::bad_alloc&) {
    return flowvalues::kOutOfMemory;
  }
}
