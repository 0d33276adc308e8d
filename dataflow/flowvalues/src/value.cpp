// Value records: shapes, elements, creation and the index list.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "flowvalues/value.h"
#include "flowvalues/value_codes.h"

using flowvalues::Shape;

namespace flowvalues {
namespace {
std::atomic<long long> g_element_limit{kMaxElements};
}

long long element_limit() { return g_element_limit.load(std::memory_order_relaxed); }

void set_element_limit(long long limit) {
  g_element_limit.store(limit > 0 ? std::min(limit, kMaxElements) : kMaxElements,
                        std::memory_order_relaxed);
}

}  // namespace flowvalues

CValue::CValue(Shape shape, long rows, long cols, bool complex)
    : shape_(shape), rows_(rows), cols_(cols), complex_(complex),
      count_(static_cast<size_t>(rows * cols)) {
  if (count_ <= 1) {
    re_ = small_;
    if (complex) im_ = small_ + 1;
    return;
  }
  heap_.reset(new double[complex ? 2 * count_ : count_]());
  re_ = heap_.get();
  if (complex) im_ = re_ + count_;
}

CValue::~CValue() = default;

void CValue::unreference() {
  if (--refs_ <= 0) delete this;
}

bool CValue::isZero() const {
  for (size_t i = 0; i < count_; ++i)
    if (re_[i] != 0.0 || (im_ && im_[i] != 0.0)) return false;
  return true;
}

double CValue::getReElement(long i) const {
  return i >= 0 && static_cast<size_t>(i) < count_ ? re_[i] : 0.0;
}

double CValue::getImElement(long i) const {
  return im_ && i >= 0 && static_cast<size_t>(i) < count_ ? im_[i] : 0.0;
}

void CValue::setReElement(long i, double v) {
  if (i >= 0 && static_cast<size_t>(i) < count_) re_[i] = v;
}

void CValue::setImElement(long i, double v) {
  if (im_ && i >= 0 && static_cast<size_t>(i) < count_) im_[i] = v;
}

CValue* CValue::create(long long rows, long long cols, bool complex) {
  if (rows < 0 || cols < 0) return nullptr;
  const long long limit = flowvalues::element_limit();
  if (rows > limit || cols > limit || rows * cols > limit)
    return nullptr;
  const long r = static_cast<long>(rows), c = static_cast<long>(cols);
  try {
    if (r == 1 && c == 1)
      return complex ? static_cast<CValue*>(new CComplexScalar) : new CRealScalar;
    if (r == 1) return complex ? static_cast<CValue*>(new CComplexVector(c)) : new CRealVector(c);
    return complex ? static_cast<CValue*>(new CComplexMatrix(r, c)) : new CRealMatrix(r, c);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CRealScalar::CRealScalar(double v) : CValue(Shape::Scalar, 1, 1, false) { re()[0] = v; }

CComplexScalar::CComplexScalar(double r, double i) : CValue(Shape::Scalar, 1, 1, true) {
  re()[0] = r;
  im()[0] = i;
}

CRealVector::CRealVector(long length) : CValue(Shape::Vector, 1, length, false) {}
CComplexVector::CComplexVector(long length) : CValue(Shape::Vector, 1, length, true) {}
CRealMatrix::CRealMatrix(long rows, long cols) : CValue(Shape::Matrix, rows, cols, false) {}
CComplexMatrix::CComplexMatrix(long rows, long cols) : CValue(Shape::Matrix, rows, cols, true) {}

int CRealVector::colonVector(CValue** result, const CValue* start, const CValue* step,
                             const CValue* end) {
  *result = nullptr;
  if (!start || !step || !end) return flowvalues::kColonUnbounded;
  const double a = start->getReElement(0), s = step->getReElement(0), b = end->getReElement(0);
  if (!std::isfinite(a) || !std::isfinite(s) || !std::isfinite(b) || s == 0.0)
    return flowvalues::kColonUnbounded;
  const double span = (b - a) / s;
  if (!std::isfinite(span)) return flowvalues::kOutOfMemory;
  long long count = 0;
  if (span >= 0) {
    const double whole = std::floor(span + 1e-10);
    if (whole + 1 > static_cast<double>(flowvalues::element_limit())) return flowvalues::kOutOfMemory;
    count = static_cast<long long>(whole) + 1;
  }
  CValue* v = CValue::create(1, count, false);
  if (!v) return flowvalues::kOutOfMemory;
  for (long long i = 0; i < count; ++i) v->re()[i] = a + static_cast<double>(i) * s;
  *result = v;
  return 0;
}

CIndexList::CIndexList() : CValue(Shape::IndexList, 0, 0, false) {}

void CIndexList::setIndex(int dimension, long start, long count) {
  if (dimension < 0 || dimension > 1) return;
  set_[dimension] = true;
  auto& p = pos_[dimension];
  p.clear();
  for (long i = 0; i < count; ++i) p.push_back(start + i);
}

int CIndexList::setIndex(int dimension, const CValue* index) {
  if (dimension < 0 || dimension > 1 || !index || !index->isReal() ||
      !(index->isScalar() || index->isVector()))
    return flowvalues::kIndexNotRealVector;
  set_[dimension] = true;
  auto& p = pos_[dimension];
  p.clear();
  const long n = index->getLength();
  p.reserve(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    const double v = std::trunc(index->getReElement(i));
    // Positions outside every value (NaN, below 1, huge) are refused where they are used.
    p.push_back(!(v >= 1.0) ? -1 : v > 4e18 ? static_cast<long>(4e18) : static_cast<long>(v) - 1);
  }
  return 0;
}

bool CIndexList::isOpen(int dimension) const {
  return dimension < 0 || dimension > 1 || !set_[dimension];
}

const std::vector<long>& CIndexList::positions(int dimension) const {
  return pos_[dimension == 1 ? 1 : 0];
}
