// The operators of execOP: element-wise arithmetic with scalar broadcast, products and
// divisions, powers, comparisons, logic, transposes and concatenation.
#include <cmath>
#include <functional>

#include "flowvalues/value.h"
#include "flowvalues/value_codes.h"
#include "value_math.h"

namespace flowvalues::detail {

CValue* make(long long rows, long long cols, bool complex) {
  return CValue::create(rows, cols, complex);
}

namespace {

using Fn = cplx (*)(cplx, cplx);

bool same_size(const CValue* a, const CValue* b) {
  return a->getRows() == b->getRows() && a->getCols() == b->getCols();
}

// Element by element with a scalar broadcast; real operands use the real part of fn.
int elementwise(const CValue* a, const CValue* b, int mismatch, bool real_result, Fn fn,
                CValue** result) {
  const CValue* shape = a;
  if (a->isScalar() && !b->isScalar()) shape = b;
  if (!a->isScalar() && !b->isScalar() && !same_size(a, b)) return mismatch;
  const bool complex = !real_result && (a->isComplex() || b->isComplex());
  CValue* r = make(shape->getRows(), shape->getCols(), complex);
  if (!r) return kOutOfMemory;
  const long n = shape->getLength();
  const bool sa = a->isScalar(), sb = b->isScalar();
  for (long i = 0; i < n; ++i) {
    const cplx v = fn(element(a, sa ? 0 : i), element(b, sb ? 0 : i));
    r->re()[i] = v.real();
    if (complex) r->im()[i] = v.imag();
  }
  *result = r;
  return 0;
}

cplx add(cplx x, cplx y) { return x + y; }
cplx sub(cplx x, cplx y) { return x - y; }
cplx mul(cplx x, cplx y) { return x * y; }
cplx divide(cplx x, cplx y) {
  if (y.imag() == 0.0) return {x.real() / y.real(), x.imag() / y.real()};
  return x / y;
}
cplx power(cplx x, cplx y) {
  if (x.imag() == 0.0 && y.imag() == 0.0) return std::pow(x.real(), y.real());
  return std::pow(x, y);
}
bool nz(cplx x) { return x.real() != 0.0 || x.imag() != 0.0; }
cplx eq(cplx x, cplx y) { return x == y ? 1.0 : 0.0; }
cplx ne(cplx x, cplx y) { return x != y ? 1.0 : 0.0; }
cplx le(cplx x, cplx y) { return x.real() <= y.real() ? 1.0 : 0.0; }
cplx ge(cplx x, cplx y) { return x.real() >= y.real() ? 1.0 : 0.0; }
cplx lt(cplx x, cplx y) { return x.real() < y.real() ? 1.0 : 0.0; }
cplx gt(cplx x, cplx y) { return x.real() > y.real() ? 1.0 : 0.0; }
cplx land(cplx x, cplx y) { return nz(x) && nz(y) ? 1.0 : 0.0; }
cplx lor(cplx x, cplx y) { return nz(x) || nz(y) ? 1.0 : 0.0; }
cplx lxor(cplx x, cplx y) { return nz(x) != nz(y) ? 1.0 : 0.0; }

bool has_zero(const CValue* v) {
  for (long i = 0; i < v->getLength(); ++i)
    if (!nz(element(v, i))) return true;
  return false;
}

int element_divide(const CValue* a, const CValue* b, int mismatch, CValue** result) {
  if (has_zero(b)) return kDivisionByZero;
  return elementwise(a, b, mismatch, false, divide, result);
}

CValue* identity(long n) {
  CValue* r = make(n, n, false);
  if (r)
    for (long i = 0; i < n; ++i) r->re()[i * n + i] = 1.0;
  return r;
}

void release(CValue* v) {
  if (v && v->referenceCount() == 0) delete v;
}

// Square matrix to an integral power by repeated squaring; negative powers invert first.
int matrix_power(const CValue* a, double p, CValue** result) {
  if (a->getRows() != a->getCols()) return kMatrixNotSquare;
  if (p != std::trunc(p) || std::fabs(p) > 1e9) return kNotSupported;
  const long n = a->getRows();
  CValue* base = nullptr;
  if (p < 0) {
    CValue* eye = identity(n);
    if (!eye) return kOutOfMemory;
    const int code = left_divide(a, eye, &base);
    release(eye);
    if (code) return code;
    p = -p;
  } else {
    base = make(n, n, a->isComplex());
    if (!base) return kOutOfMemory;
    for (long i = 0; i < n * n; ++i) {
      base->re()[i] = a->getReElement(i);
      if (a->isComplex()) base->im()[i] = a->getImElement(i);
    }
  }
  CValue* acc = identity(n);
  if (!acc) {
    release(base);
    return kOutOfMemory;
  }
  // target := target * factor; a failure releases both working matrices.
  auto multiply_into = [&](CValue*& target, const CValue* factor) {
    CValue* product = nullptr;
    if (const int code = multiply(target, factor, &product)) {
      release(acc);
      release(base);
      return code;
    }
    release(target);
    target = product;
    return 0;
  };
  auto e = static_cast<long long>(p);
  while (e > 0) {
    if (e & 1)
      if (const int code = multiply_into(acc, base)) return code;
    e >>= 1;
    if (e > 0)
      if (const int code = multiply_into(base, base)) return code;
  }
  release(base);
  *result = acc;
  return 0;
}

int append(const CValue* a, const CValue* b, bool columns, CValue** result) {
  if (a->getLength() == 0) return elementwise(b, b, 0, false, [](cplx x, cplx) { return x; }, result);
  if (b->getLength() == 0) return elementwise(a, a, 0, false, [](cplx x, cplx) { return x; }, result);
  const bool complex = a->isComplex() || b->isComplex();
  const long ar = a->getRows(), ac = a->getCols(), br = b->getRows(), bc = b->getCols();
  if (columns ? ar != br : ac != bc) return kAppendMismatch;
  const long long rows = columns ? ar : static_cast<long long>(ar) + br;
  const long long cols = columns ? static_cast<long long>(ac) + bc : ac;
  CValue* r = make(rows, cols, complex);
  if (!r) return kOutOfMemory;
  for (long long i = 0; i < rows; ++i)
    for (long long j = 0; j < cols; ++j) {
      const bool from_a = columns ? j < ac : i < ar;
      const CValue* src = from_a ? a : b;
      const long si = static_cast<long>(from_a ? i : (columns ? i : i - ar));
      const long sj = static_cast<long>(from_a ? j : (columns ? j - ac : j));
      const long k = si * src->getCols() + sj;
      r->re()[i * cols + j] = src->getReElement(k);
      if (complex) r->im()[i * cols + j] = src->getImElement(k);
    }
  *result = r;
  return 0;
}

int unary(int op, const CValue* a, CValue** result) {
  switch (op) {
    case kOpTranspose:
    case kOpConjTranspose: {
      CValue* r = transpose(a, op == kOpConjTranspose);
      if (!r) return kOutOfMemory;
      *result = r;
      return 0;
    }
    case kOpNegate:
      return elementwise(a, a, 0, false, [](cplx x, cplx) { return -x; }, result);
    case kOpNot:
      return elementwise(a, a, 0, true, [](cplx x, cplx) { return cplx(nz(x) ? 0.0 : 1.0); },
                         result);
    default:
      return kNotSupported;
  }
}

int binary(int op, const CValue* a, const CValue* b, CValue** result) {
  switch (op) {
    case kOpAdd: return elementwise(a, b, kAddMismatch, false, add, result);
    case kOpSub: return elementwise(a, b, kSubtractMismatch, false, sub, result);
    case kOpMul: return multiply(a, b, result);
    case kOpElemMul: return elementwise(a, b, kTypeMismatch, false, mul, result);
    case kOpElemDiv: return element_divide(a, b, kTypeMismatch, result);
    case kOpDiv: {
      if (b->isScalar()) return element_divide(a, b, kDivideMismatch, result);
      if (a->getCols() != b->getCols()) return kDivideMismatch;
      // a / b = (b.' \ a.').'
      CValue* at = transpose(a, false);
      CValue* bt = transpose(b, false);
      CValue* xt = nullptr;
      int code = at && bt ? left_divide(bt, at, &xt) : kOutOfMemory;
      release(at);
      release(bt);
      if (code) return code;
      *result = transpose(xt, false);
      release(xt);
      return *result ? 0 : kOutOfMemory;
    }
    case kOpLeftDiv:
      if (a->isScalar()) return element_divide(b, a, kDivideMismatch, result);
      return left_divide(a, b, result);
    case kOpPow:
      if (!b->isScalar()) return kExponentNotScalar;
      if (a->isScalar()) return elementwise(a, b, kTypeMismatch, false, power, result);
      if (b->isComplex()) return kNotSupported;
      return matrix_power(a, b->getReElement(0), result);
    case kOpElemPow: return elementwise(a, b, kTypeMismatch, false, power, result);
    case kOpEq: return elementwise(a, b, kTypeMismatch, true, eq, result);
    case kOpNe: return elementwise(a, b, kTypeMismatch, true, ne, result);
    case kOpLe: return elementwise(a, b, kTypeMismatch, true, le, result);
    case kOpGe: return elementwise(a, b, kTypeMismatch, true, ge, result);
    case kOpLt: return elementwise(a, b, kTypeMismatch, true, lt, result);
    case kOpGt: return elementwise(a, b, kTypeMismatch, true, gt, result);
    case kOpAnd: return elementwise(a, b, kTypeMismatch, true, land, result);
    case kOpOr: return elementwise(a, b, kTypeMismatch, true, lor, result);
    case kOpXor: return elementwise(a, b, kTypeMismatch, true, lxor, result);
    case kOpAppendColumn: return append(a, b, true, result);
    case kOpAppendRow: return append(a, b, false, result);
    default: return kNotSupported;
  }
}

}  // namespace

// Two real scalars by the common operators; -1 hands the others to the general path.
int real_scalars(int op, double x, double y, CValue** result) {
  double r;
  switch (op) {
    case kOpAdd: r = x + y; break;
    case kOpSub: r = x - y; break;
    case kOpMul: case kOpElemMul: r = x * y; break;
    case kOpEq: r = x == y; break;
    case kOpNe: r = x != y; break;
    case kOpLe: r = x <= y; break;
    case kOpGe: r = x >= y; break;
    case kOpLt: r = x < y; break;
    case kOpGt: r = x > y; break;
    case kOpAnd: r = x != 0 && y != 0; break;
    case kOpOr: r = x != 0 || y != 0; break;
    default: return -1;
  }
  *result = new CRealScalar(r);
  return 0;
}

CValue* transpose(const CValue* a, bool conjugate) {
  const long r = a->getRows(), c = a->getCols();
  CValue* t = make(c, r, a->isComplex());
  if (!t) return nullptr;
  for (long i = 0; i < r; ++i)
    for (long j = 0; j < c; ++j) {
      t->re()[j * r + i] = a->getReElement(i * c + j);
      if (a->isComplex()) {
        const double im = a->getImElement(i * c + j);
        t->im()[j * r + i] = conjugate ? -im : im;
      }
    }
  return t;
}

int multiply(const CValue* a, const CValue* b, CValue** result) {
  if (a->isScalar() || b->isScalar()) return elementwise(a, b, kMultiplyMismatch, false, mul, result);
  const long n = a->getRows(), k = a->getCols(), m = b->getCols();
  if (k != b->getRows()) return kMultiplyMismatch;
  const bool complex = a->isComplex() || b->isComplex();
  CValue* r = make(n, m, complex);
  if (!r) return kOutOfMemory;
  for (long i = 0; i < n; ++i)
    for (long p = 0; p < k; ++p) {
      const double ar = a->re()[i * k + p];
      const double ai = a->isComplex() ? a->im()[i * k + p] : 0.0;
      const double* brow = b->re() + p * m;
      double* rrow = r->re() + i * m;
      if (!complex) {
        for (long j = 0; j < m; ++j) rrow[j] += ar * brow[j];
        continue;
      }
      const double* birow = b->isComplex() ? b->im() + p * m : nullptr;
      double* rirow = r->im() + i * m;
      for (long j = 0; j < m; ++j) {
        const double br = brow[j], bi = birow ? birow[j] : 0.0;
        rrow[j] += ar * br - ai * bi;
        rirow[j] += ar * bi + ai * br;
      }
    }
  *result = r;
  return 0;
}

}  // namespace flowvalues::detail

int CValue::execOP(int op, CValue** result, int count, CValue** operands) {
  using namespace flowvalues;
  if (!result) return kNotSupported;
  *result = nullptr;
  if (!operands) return kNotSupported;
  for (int i = 0; i < count; ++i)
    if (!operands[i]) return kNotSupported;
  try {
    if (op == kOpIndexRead) {
      if (count != 2 || !operands[1]->isIndexList() || operands[0]->isIndexList())
        return kNotSupported;
      return detail::index_read(operands[0], static_cast<CIndexList*>(operands[1]), result);
    }
    if (op == kOpIndexAssign) {
      if (count != 3 || !operands[1]->isIndexList() || operands[0]->isIndexList() ||
          operands[2]->isIndexList())
        return kNotSupported;
      return detail::index_assign(operands[0], static_cast<CIndexList*>(operands[1]), operands[2],
                                  result);
    }
    for (int i = 0; i < count; ++i)
      if (operands[i]->isIndexList()) return kNotSupported;
    if (count == 2 && operands[0]->isRealScalar() && operands[1]->isRealScalar()) {
      if (const int code = detail::real_scalars(op, operands[0]->re()[0], operands[1]->re()[0], result);
          code >= 0)
        return code;
    }
    if (count == 1) return detail::unary(op, operands[0], result);
    if (count == 2) return detail::binary(op, operands[0], operands[1], result);
    return kNotSupported;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}
