// The interpreter's handlers on values: constants, creation, assignment, operators, ranges,
// indexing, loop steps, built-in functions and user errors.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "flo2/execute.h"
#include "flowvalues/value.h"
#include "flowvalues/value_codes.h"

namespace {

bool starts_with(const char* text, char c) { return text && text[0] == c; }

// The number after the first character of a constant's name (0 when none can be read).
double number_of(const char* name) {
  if (!name || !name[0]) return 0.0;
  return std::strtod(name + 1, nullptr);
}

void drop(CValue* v) {
  if (v && v->referenceCount() == 0) delete v;
}

}  // namespace

int CExecute::execBinary(int op, int d, int a, int b) {
  CValue* va = value(a);
  if (!va) return 1;
  CValue* vb = value(b);
  if (!vb) return 1;
  if (!valid(d)) return 1;
  CValue* operands[2] = {va, vb};
  CValue* r = nullptr;
  if (const int code = CValue::execOP(op, &r, 2, operands)) return fail(code, name(a));
  return store(d, r) ? 0 : 1;
}

int CExecute::execUnary(int op, int d, int a) {
  CValue* va = value(a);
  if (!va || !valid(d)) return 1;
  CValue* r = nullptr;
  if (const int code = CValue::execOP(op, &r, 1, &va)) return fail(code, name(a));
  return store(d, r) ? 0 : 1;
}

int CExecute::opAssign(int d, int s) {
  CValue* v = value(s);
  if (!v || !valid(d)) return 1;
  running()->setDataValuefromSymbol(d, v);
  if (starts_with(name(s), '_') && d != s) running()->setDataValuefromSymbol(s, nullptr);
  return 0;
}

int CExecute::opStaticAssign(int d, int s) {
  CValue* v = value(s);
  if (!v || !valid(d)) return 1;
  if (running()->getDataValuefromSymbol(d)) return 0;
  return opAssign(d, s);
}

int CExecute::opDelete(int s) {
  if (!valid(s)) return 1;
  running()->setDataValuefromSymbol(s, nullptr);
  return 0;
}

int CExecute::opDimensions(int d, int a, int which) {
  CValue* v = value(a);
  if (!v) return 1;
  return store(d, new CRealScalar(static_cast<double>(which == 0 ? v->getRows() : v->getCols())))
             ? 0 : 1;
}

int CExecute::opNumElements(int d, int a) {
  CValue* v = value(a);
  if (!v) return 1;
  return store(d, new CRealScalar(static_cast<double>(v->getRows()) *
                                  static_cast<double>(v->getCols()))) ? 0 : 1;
}

int CExecute::opReal(int s) {
  if (!valid(s)) return 1;
  if (running()->getDataValuefromSymbol(s)) return 0;
  const std::string n = name(s);
  double x;
  if (n == "$#INF")
    x = std::numeric_limits<double>::infinity();
  else if (n == "$#NAN")
    x = std::numeric_limits<double>::quiet_NaN();
  else
    x = number_of(n.c_str());
  return store(s, new CRealScalar(x)) ? 0 : 1;
}

int CExecute::opComplex(int s) {
  if (!valid(s)) return 1;
  if (running()->getDataValuefromSymbol(s)) return 0;
  return store(s, new CComplexScalar(0.0, number_of(name(s)))) ? 0 : 1;
}

int CExecute::opNewValue(int d, int n, int m, bool complex) {
  CValue* vn = value(n);
  if (!vn) return 1;
  if (!vn->isRealScalar()) return fail(kNewNotScalar, name(n));
  const double rn = std::trunc(vn->getReElement(0));
  if (!(rn >= 1)) return fail(kNewFirst, name(n));
  double cn = 1;
  if (m != -1) {
    CValue* vm = value(m);
    if (!vm) return 1;
    if (!vm->isRealScalar()) return fail(kNewNotScalar, name(m));
    cn = std::trunc(vm->getReElement(0));
    if (!(cn >= 1)) return fail(kNewSecond, name(m));
  }
  // Sizes in 64 bits; CValue::create refuses what it cannot hold.
  constexpr double kLimit = 9.0e18;
  const long long r = rn > kLimit ? static_cast<long long>(kLimit) : static_cast<long long>(rn);
  const long long c = cn > kLimit ? static_cast<long long>(kLimit) : static_cast<long long>(cn);
  CValue* v = nullptr;
  if (r == 1 && c == 1)
    v = CValue::create(1, 1, complex);
  else if (m == -1)
    v = CValue::create(1, r, complex);  // a vector of r elements
  else if (r != 1)
    v = CValue::create(r, c, complex);
  else
    v = CValue::create(1, c, complex);
  if (!v) return fail(kOutOfMemory, "");
  return store(d, v) ? 0 : 1;
}

int CExecute::opPredicate(int op, int d, int a) {
  CValue* v = value(a);
  if (!v) return 1;
  const bool yes = op == flo2::kOpIsReal ? v->isReal() : op == flo2::kOpIsComplex ? v->isComplex()
                                                                                  : v->isZero();
  return store(d, new CRealScalar(yes ? 1.0 : 0.0)) ? 0 : 1;
}

int CExecute::opColonVector(int end) {
  const int target = range_target_, start = range_start_, stepsym = range_step_;
  range_target_ = range_start_ = range_step_ = range_end_ = -1;
  CValue* vs = value(start);
  if (!vs) return 1;
  if (!vs->isRealScalar()) return fail(kRangeNotScalar, name(start));
  CValue* ve = value(end);
  if (!ve) return 1;
  if (!ve->isRealScalar()) return fail(kRangeNotScalar, name(end));
  CValue* vstep = nullptr;
  CValue* temporary = nullptr;
  if (stepsym != -1) {
    vstep = value(stepsym);
    if (!vstep) return 1;
  } else {
    temporary = new CRealScalar(vs->getReElement(0) > ve->getReElement(0) ? -1.0 : 1.0);
    vstep = temporary;
  }
  CValue* r = nullptr;
  const int code = CRealVector::colonVector(&r, vs, vstep, ve);
  delete temporary;
  if (code || !r) {
    drop(r);
    return fail(code ? code : kUnhandled, "");
  }
  return store(target, r) ? 0 : 1;
}

int CExecute::opIndexSet(int list, int array, int index, int dimension) {
  CValue* va = value(array);
  if (!va || !valid(list)) return 1;
  CIndexList* l = nullptr;
  if (dimension == 0) {
    l = new CIndexList;
    running()->setDataValuefromSymbol(list, l);
  } else {
    CValue* v = running()->getDataValuefromSymbol(list);
    if (!v || !v->isIndexList()) return fail(kNotSupported, "");
    l = static_cast<CIndexList*>(v);
    if (l->pendingWildcard()) l->setIndex(0, 0, va->getRows());
  }
  l->setPendingWildcard(false);
  if (index == 0) {
    if (dimension == 0 && (va->isVector() || va->isMatrix()))
      l->setPendingWildcard(true);
    else
      l->setIndex(dimension, 0, dimension == 0 ? va->getRows() : va->getCols());
    return 0;
  }
  CValue* vi = value(index);
  if (!vi) return 1;
  if (!vi->isReal() || !(vi->isScalar() || vi->isVector()) || l->setIndex(dimension, vi))
    return fail(kBadIndex, name(index));
  return 0;
}

int CExecute::opIndexValue(int d, int array, int list) {
  CValue* va = value(array);
  if (!va) return 1;
  CValue* vl = value(list);
  if (!vl || !valid(d)) return 1;
  CValue* operands[2] = {va, vl};
  CValue* r = nullptr;
  if (const int code = CValue::execOP(26, &r, 2, operands)) return fail(code, name(array));
  return store(d, r) ? 0 : 1;
}

int CExecute::opLHSindexedAssign(int array, int list, int val) {
  CValue* vv = value(val);
  if (!vv) return 1;
  CValue* va = value(array);
  if (!va) return 1;
  CValue* vl = value(list);
  if (!vl) return 1;
  CValue* operands[3] = {va, vl, vv};
  CValue* r = nullptr;
  if (const int code = CValue::execOP(27, &r, 3, operands)) return fail(code, name(array));
  if (!r) return fail(kUnhandled, "");
  if (r != va) running()->setDataValuefromSymbol(array, r);
  return 0;
}

int CExecute::opFor(int pos, int counter, int& next) {
  CModule* m = running();
  next = pos;
  int v, range, exit_at;
  if (m->getInstruction(pos + 1, v, range, exit_at) != flo2::kOpForStep) {
    fail(kNotSupported, "");
    return 1;
  }
  next = pos + 1;
  CValue* r = value(range);
  if (!r) return 1;
  CValue* k = value(counter);
  if (!k) return 1;
  if (!valid(v)) return 1;
  const double n = static_cast<double>(r->getRows()) * static_cast<double>(r->getCols());
  const double kv = k->getReElement(0) + 1.0;
  if (k->referenceCount() > 1 || !k->isRealScalar()) {
    if (!store(counter, new CRealScalar(kv))) return 1;
  } else {
    k->setReElement(0, kv);
  }
  if (!(kv < n)) {
    if (exit_at < 0 || exit_at > m->numInstructions()) {
      fail(kNotSupported, "");
      return 1;
    }
    next = exit_at;
    return 0;
  }
  // A new scalar each step, so that values assigned from the loop variable keep theirs.
  const long i = static_cast<long>(kv);
  CValue* element = r->isReal() ? static_cast<CValue*>(new CRealScalar(r->getReElement(i)))
                                : new CComplexScalar(r->getReElement(i), r->getImElement(i));
  m->setDataValuefromSymbol(v, element);
  next = pos + 2;
  return 0;
}

int CExecute::opMathFunc(int s, int id) {
  const std::string fname = name(s);
  const std::string bare = fname.empty() ? fname : fname.substr(1);
  const int k = CValue::queryNumFuncParams(id);
  std::vector<CParameter> args = frames_.empty() ? std::vector<CParameter>{} : frames_.back();
  clearFuncParams();
  const int n = static_cast<int>(args.size());
  if (k == 0 && n > 0) return fail(kNoParameters, bare);
  if (n < k) return fail(kTooFew, bare);
  if (n > k) return fail(kTooMany, bare);
  std::vector<CValue*> values;
  for (const CParameter& a : args) {
    if (a.kind != -1) return fail(kBuiltinOptional, bare);
    CValue* v = running()->getDataValuefromSymbol(a.symbol);
    if (!running()->isValidSymbolIndex(a.symbol)) return fail(kNotSupported, "");
    if (!v) return fail(kUnassignedParameter, name(a.symbol));
    values.push_back(v);
  }
  CValue* r = nullptr;
  const int code = CValue::execMathFunc(id, &r, k, values.data());
  if (code || !r) {
    drop(r);
    return fail(code ? code : kUnhandled, bare);
  }
  return store(s, r) ? 0 : 1;
}

int CExecute::opUserError(int t, int n) {
  if (t != -1) {
    if (!valid(t)) return 1;
    return fail(kUserError, name(t));
  }
  CValue* v = value(n);
  if (!v) return 1;
  const double x = std::trunc(v->getReElement(0));
  int code = std::isfinite(x) && std::fabs(x) < 2147483648.0 ? static_cast<int>(x) : 0;
  // A number that truncates to 0 still ends the run.
  if (code == 0) code = kUserError;
  return fail(code, "");
}
