// loess model vectors as a worksheet may store them, altered: the evaluation never crashes and
// answers a number or an error value. The input is a list of changes to a valid vector made
// once at start: records of a 2-byte position and an 8-byte double (outside NaNs made
// canonical, as for every double that comes from outside), and a last odd byte that picks a
// point to evaluate at. The collector is created through its ProgID: run with TESSARY_HOME set
// to the build home.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/class_table.h"
#include "statistical/loess.h"
#include "testsupport/fake_engine.h"
#include "values/allocator.h"
#include "values/embedded.h"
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

Anyval* column(ItsAllocator* gc, const std::vector<double>& v, int cols = 1) {
  double* plane = nullptr;
  gc->mkDblVec(&plane, static_cast<int32_t>(v.size()));
  std::memcpy(plane, v.data(), v.size() * sizeof(double));
  return reinterpret_cast<Anyval*>(
      aMatrix::mk(gc, static_cast<int>(v.size()) / cols, cols, plane, nullptr, 0));
}

Anyval* number(ItsAllocator* gc, double v) {
  sComplex* z = nullptr;
  gc->mkComplex(&z);
  z->type = Num;
  z->data = {v, 0};
  return reinterpret_cast<Anyval*>(z);
}

// Two predictors of 30 observations, column by column, and a smooth response.
const std::vector<double>& predictors() {
  static const std::vector<double> x = [] {
    std::vector<double> v(60);
    for (int i = 0; i < 30; ++i) {
      v[i] = (i * 7 % 30) * 0.1;
      v[30 + i] = (i * 11 % 30) * 0.2;
    }
    return v;
  }();
  return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItsAllocator* gc = allocator();
  XfnCallContext ctx{gc, &engine};
  Anyval* vx = column(gc, predictors(), 2);
  std::vector<double> yv(30);
  for (int i = 0; i < 30; ++i) yv[i] = predictors()[i] - 0.5 * predictors()[30 + i];
  Anyval* vy = column(gc, yv);
  static std::vector<double> model;
  if (model.empty()) {
    Anyval* m = loess(&ctx, vx, vy, number(gc, 0.6));
    if (m->type != Mat) std::abort();
    const aMatrix* mm = reinterpret_cast<const aMatrix*>(m);
    model.assign(mm->data.rvp, mm->data.rvp + mm->rows());
  }
  std::vector<double> changed = model;
  size_t at = 0;
  for (; at + 10 <= size; at += 10) {
    uint16_t position;
    double value;
    std::memcpy(&position, data + at, 2);
    std::memcpy(&value, data + at + 2, 8);
    if (position == 0xFFFF && !changed.empty()) {
      changed.pop_back();  // a shorter vector
    } else if (position == 0xFFFE) {
      changed.push_back(canonical_outside_double(value));
    } else if (position < changed.size()) {
      changed[position] = canonical_outside_double(value);
    }
  }
  if (changed.empty()) return 0;
  const double pick = at < size ? data[at] / 255.0 : 0.5;
  Anyval* point = column(gc, {3 * pick, 6 * pick});
  Anyval* r = statistical::loess_evaluate(&ctx, column(gc, changed), vx, vy, point);
  if (r == nullptr || (r->type != Num && r->type != Err)) std::abort();
  return 0;
}
