// Reading and assigning through index lists. Positions are 0-based in the list (1-based in
// scripts); a single index picks elements of a vector and rows of a matrix.
#include <vector>

#include "flowvalues/value.h"
#include "flowvalues/value_codes.h"
#include "value_math.h"

namespace flowvalues::detail {
namespace {

struct Selection {
  std::vector<long> rows;
  std::vector<long> cols;
};

std::vector<long> whole(long n) {
  std::vector<long> v(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
  return v;
}

bool within(const std::vector<long>& p, long n) {
  for (long i : p)
    if (i < 0 || i >= n) return false;
  return true;
}

int select(const CValue* a, const CIndexList* list, Selection& s) {
  const long r = a->getRows(), c = a->getCols();
  const bool open0 = list->isOpen(0), open1 = list->isOpen(1);
  if (a->isScalar()) {
    for (int d = 0; d < 2; ++d)
      if (!list->isOpen(d))
        for (long i : list->positions(d))
          if (i != 0) return kScalarIndex;
    s.rows = {0};
    s.cols = {0};
    return 0;
  }
  if (open1 && !open0 && a->isVector()) {
    // x[i] on a vector: its elements
    s.rows = {0};
    s.cols = list->positions(0);
    return within(s.cols, c) ? 0 : kFirstIndexTooLarge;
  }
  s.rows = open0 ? whole(r) : list->positions(0);
  s.cols = open1 ? whole(c) : list->positions(1);
  if (!within(s.rows, r)) return kFirstIndexTooLarge;
  if (!within(s.cols, c)) return kSecondIndexTooLarge;
  return 0;
}

}  // namespace

int index_read(CValue* array, const CIndexList* list, CValue** result) {
  Selection s;
  if (const int code = select(array, list, s)) return code;
  const auto nr = static_cast<long long>(s.rows.size()), nc = static_cast<long long>(s.cols.size());
  CValue* r = make(nr, nc, array->isComplex());
  if (!r) return kOutOfMemory;
  const long c = array->getCols();
  for (long long i = 0; i < nr; ++i)
    for (long long j = 0; j < nc; ++j) {
      const long k = s.rows[static_cast<size_t>(i)] * c + s.cols[static_cast<size_t>(j)];
      r->re()[i * nc + j] = array->getReElement(k);
      if (array->isComplex()) r->im()[i * nc + j] = array->getImElement(k);
    }
  *result = r;
  return 0;
}

int index_assign(CValue* array, const CIndexList* list, const CValue* value, CValue** result) {
  Selection s;
  if (const int code = select(array, list, s)) return code;
  const auto count = static_cast<long long>(s.rows.size() * s.cols.size());
  if (!value->isScalar() && value->getLength() != count) return kAssignDimensionMismatch;
  CValue* target = array;
  const bool complex = array->isComplex() || value->isComplex();
  if (array->referenceCount() > 1 || complex != array->isComplex()) {
    // Shared or widened: write into a copy so that other holders keep their value.
    target = make(array->getRows(), array->getCols(), complex);
    if (!target) return kOutOfMemory;
    for (long i = 0; i < array->getLength(); ++i) {
      target->re()[i] = array->getReElement(i);
      if (complex) target->im()[i] = array->getImElement(i);
    }
  }
  const long c = array->getCols();
  long long n = 0;
  for (long row : s.rows)
    for (long col : s.cols) {
      const long src = value->isScalar() ? 0 : static_cast<long>(n);
      const long k = row * c + col;
      target->re()[k] = value->getReElement(src);
      if (complex) target->im()[k] = value->getImElement(src);
      ++n;
    }
  *result = target;
  return 0;
}

}  // namespace flowvalues::detail
