// Coefficient vectors as a worksheet may store them, altered, into interp and interp_m: the
// evaluation never crashes or reads past a plane, and answers a number, a vector or an error
// value. Input: a first byte that picks the kind of a valid starting vector (cubic spline of
// five points, cubic grid of four by four, B-spline, regression), then records of a 2-byte
// position and an 8-byte double: a position changes that element (outside NaNs made
// canonical), 0xFFFF drops the last element, 0xFFFE appends one, 0xFFFD puts a nested matrix
// whose shape the double's bits choose into element 1 or 2. A last odd byte picks the point
// and the entry. The collector is created through its ProgID: run with TESSARY_HOME set to the
// build home.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/class_table.h"
#include "statistical/interpolation.h"
#include "statistical/regression.h"
#include "testsupport/fake_engine.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/records.h"
#include "values/views.h"

namespace {

ItsAllocator* allocator() {
  static ItsAllocator* const gc = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object("Orvantis.GarbageCollector11", ItsAllocator::iid, &object))) {
      std::fprintf(stderr, "cannot create the collector (is TESSARY_HOME the build home?)\n");
      std::abort();
    }
    return static_cast<ItsAllocator*>(object);
  }();
  return gc;
}

ts::testing::FakeEngine engine;

aMatrix* matrix(ItsAllocator* gc, const std::vector<double>& v, int cols = 1) {
  double* plane = nullptr;
  gc->mkDblVec(&plane, static_cast<int32_t>(v.size()));
  std::memcpy(plane, v.data(), v.size() * sizeof(double));
  return aMatrix::mk(gc, static_cast<int>(v.size()) / cols, cols, plane, nullptr, 0);
}

Anyval* any(aMatrix* m) { return reinterpret_cast<Anyval*>(m); }

Anyval* number(ItsAllocator* gc, double v) {
  sComplex* z = nullptr;
  gc->mkComplex(&z);
  z->type = Num;
  z->data = {v, 0};
  return reinterpret_cast<Anyval*>(z);
}

struct Start {
  Anyval* vx;
  Anyval* vy;
  Anyval* coef;
};

// A valid starting vector of each kind, with the data it was built from.
Start start(XfnCallContext* ctx, int kind) {
  ItsAllocator* gc = ctx->gc;
  switch (kind) {
    case 0: {
      Anyval* vx = any(matrix(gc, {0, 1, 2.5, 3, 4}));
      Anyval* vy = any(matrix(gc, {1, -1, 2, 0.5, 3}));
      return {vx, vy, cspline(ctx, vx, vy)};
    }
    case 1: {
      std::vector<double> z(16);
      for (int i = 0; i < 16; ++i) z[i] = (i * 5 % 7) - 3.0;
      Anyval* vx = any(matrix(gc, {0, 1, 2, 3, 0, 2, 4, 6}, 2));
      Anyval* vy = any(matrix(gc, z, 4));
      return {vx, vy, cspline(ctx, vx, vy)};
    }
    case 2: {
      Anyval* vx = any(matrix(gc, {0, 1, 2, 3.5, 5}));
      Anyval* vy = any(matrix(gc, {1, 0, 2, 1, 3}));
      return {vx, vy, bspline(ctx, vx, vy, any(matrix(gc, {0, 1, 3.5, 5})), number(gc, 2))};
    }
    default: {
      Anyval* vx = any(matrix(gc, {0, 1, 2, 3, 4, 5}));
      Anyval* vy = any(matrix(gc, {1, 2, 0, 4, 3, 5}));
      return {vx, vy, regress(ctx, vx, vy, number(gc, 2))};
    }
  }
}

// A nested matrix of the shape the bits choose, in element 1 or 2 of m.
void nest(ItsAllocator* gc, aMatrix* m, uint64_t bits) {
  const int slot = 1 + static_cast<int>(bits & 1);
  if (slot >= m->rows()) return;
  const int rows = 1 + static_cast<int>((bits >> 1) % 5), cols = 1 + static_cast<int>((bits >> 4) % 5);
  std::vector<double> v(static_cast<size_t>(rows) * cols);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>((bits >> (8 + i % 48)) & 7) - 2;
  aMatrix* inner = matrix(gc, v, cols);
  inner->_flags |= MATRIX_SHARED;
  ++inner->_copy_on_write_info;
  m->data.rvp[slot] = make_embedded(reinterpret_cast<sAnyval*>(inner));
  m->_flags |= MATRIX_HAS_EMBEDDED;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ItsAllocator* gc = allocator();
  XfnCallContext ctx{gc, &engine};
  const Start s = start(&ctx, data[0] % 4);
  if (s.coef == nullptr || s.coef->type != Mat) std::abort();
  const aMatrix* base = reinterpret_cast<const aMatrix*>(s.coef);
  std::vector<double> changed(base->data.rvp, base->data.rvp + base->rows());
  std::vector<uint64_t> nests;
  size_t at = 1;
  for (; at + 10 <= size; at += 10) {
    uint16_t position;
    double value;
    std::memcpy(&position, data + at, 2);
    std::memcpy(&value, data + at + 2, 8);
    if (position == 0xFFFF && changed.size() > 1) {
      changed.pop_back();
    } else if (position == 0xFFFE) {
      changed.push_back(canonical_outside_double(value));
    } else if (position == 0xFFFD) {
      nests.push_back(std::bit_cast<uint64_t>(value));
    } else if (position < changed.size()) {
      changed[position] = canonical_outside_double(value);
    }
  }
  // The starting B-spline's own nested matrices stay in place unless an edit replaced them.
  aMatrix* coef = matrix(gc, changed);
  if (base->_flags & MATRIX_HAS_EMBEDDED) coef->_flags |= MATRIX_HAS_EMBEDDED;
  for (uint64_t bits : nests) nest(gc, coef, bits);
  const uint8_t pick = at < size ? data[at] : 0x55;
  const double t = (pick >> 2) / 63.0 * 8 - 2;
  Anyval* x = nullptr;
  switch ((pick >> 1) & 1) {
    case 0: x = number(gc, t); break;
    default: x = any(matrix(gc, {t, 1.5 - t})); break;
  }
  Anyval* r = (pick & 1) ? interp_m(&ctx, any(coef), s.vx, s.vy, x) : interp(&ctx, any(coef), s.vx, s.vy, x);
  if (r == nullptr || (r->type != Num && r->type != Mat && r->type != Err)) std::abort();
  return 0;
}
