// The plot tests: the real collector, a fake engine whose user functions are C++ callables,
// a request builder for "-DoPlot" and readers of its answer.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plot/plot.h"
#include "gcext/gc_containers.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/embedded.h"
#include "values/views.h"
#include "working_set.h"

namespace plot_test {

using ts::testing::error_of;
using ts::testing::ErrorInfo;
using ts::testing::is_kind;
using Args = ts::testing::LambdaEngine::Args;

struct Point {
  double x;
  double y;
  bool operator==(const Point&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << ", " << p.y << ")";
}

// The 25 arguments of a request, limits free and flags clear unless set.
struct Request {
  std::array<Anyval*, 4> limits{};  // y upper, y lower, x upper, x lower (lambdas)
  std::array<bool, 4> free{true, true, true, true};  // same order
  ts::gc_vector<Anyval*> traces;
  std::vector<double> widen{0};
  bool log1 = false, log2 = false, polar = false, y_scaling = false;
  bool robust_x = false, robust_y = false, no_eval = false;
  std::array<double, 4> markers{2e307, 2e307, 2e307, 2e307};  // arguments 9 to 12
};

class PlotTest : public ::testing::Test {
 protected:
  Anyval* number(double re, double im = 0) { return ts::testing::num(gc_, re, im); }
  Anyval* pair(Anyval* a, Anyval* b) { return reinterpret_cast<Anyval*>(aPair::mk(gc_, a, b)); }
  Anyval* flag(bool set) { return number(set ? 1 : 0); }
  Anyval* list(const ts::gc_vector<Anyval*>& items) {
    Cons* c = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) c = Cons::mk(gc_, *it, c);
    return reinterpret_cast<Anyval*>(aList::mk(gc_, c, 0));
  }
  Anyval* matrix(int rows, int cols, const std::vector<double>& by_rows, const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, rows, cols, by_rows, im));
  }
  Anyval* error(const char* key) { return reinterpret_cast<Anyval*>(aError::mk(gc_, key, 0, 0, nullptr, nullptr)); }
  Anyval* range(double a, double next, double b) {
    return reinterpret_cast<Anyval*>(aRange::mk(gc_, number(a), number(next), number(b)));
  }

  // A function of `arity` parameters; body gets the real parts of its arguments.
  Anyval* function(int arity, std::function<Anyval*(const std::vector<double>&)> body) {
    return reinterpret_cast<Anyval*>(engine_.lambda(arity, [body](ItsAllocator*, Args args) {
      std::vector<double> xs;
      for (Anyval* a : args) xs.push_back(ts::testing::number_of(a).rp);
      return body(xs);
    }));
  }
  // A lambda of no parameters answering v.
  Anyval* constant(Anyval* v) {
    return function(0, [v](const std::vector<double>&) { return v; });
  }
  // Quick-plot description: x -> (x, f(x)), f giving re and im.
  Anyval* quick(std::function<std::pair<double, double>(double)> f, int arity = 1) {
    Anyval* lambda = function(arity, [this, f](const std::vector<double>& x) {
      const auto [re, im] = f(x.at(0));
      return pair(number(x.at(0)), number(re, im));
    });
    reinterpret_cast<sLambda*>(lambda)->_bvs = Cons::mk(gc_, number(42), nullptr);
    return pair(number(2), pair(list({}), lambda));
  }
  Anyval* vector_trace(Anyval* x, Anyval* y) { return pair(number(0), pair(constant(x), constant(y))); }
  Anyval* ranged_trace(const ts::gc_vector<Anyval*>& ranges, Anyval* f) {
    return pair(number(1), pair(list(ranges), f));
  }

  Anyval* call(const Request& r) {
    std::array<Anyval*, 25> a{};
    for (int k = 0; k < 4; ++k) a[k] = r.limits[k] ? r.limits[k] : constant(error("never evaluated"));
    // Free flags: arguments 5..8 belong to the limits in arguments 4, 3, 2, 1.
    for (int k = 0; k < 4; ++k) a[4 + k] = flag(r.free[3 - k]);
    for (int k = 0; k < 4; ++k) a[8 + k] = number(r.markers[k]);
    for (int k = 0; k < 4; ++k) a[12 + k] = flag(false);
    a[16] = list(r.traces);
    ts::gc_vector<Anyval*> widen;
    for (double w : r.widen) widen.push_back(number(w));
    a[17] = list(widen);
    a[18] = flag(r.log1);
    a[19] = flag(r.log2);
    a[20] = flag(r.polar);
    a[21] = flag(r.y_scaling);
    a[22] = flag(r.robust_x);
    a[23] = flag(r.robust_y);
    a[24] = flag(r.no_eval);
    return DoPlot(&ctx_, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
                  a[12], a[13], a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21], a[22],
                  a[23], a[24]);
  }

  // Readers of the answer column.
  static const sMatrix* nested_at(const Anyval* answer, int k) {
    const auto* m = reinterpret_cast<const sMatrix*>(answer);
    return reinterpret_cast<const sMatrix*>(embedded_value(m->data.rvp[k]));
  }
  static std::vector<double> info(const Anyval* answer) {
    const sMatrix* m = nested_at(answer, 0);
    return std::vector<double>(m->data.rvp, m->data.rvp + m->data.dims[1]);
  }
  static std::vector<double> marks(const Anyval* answer) {
    const sMatrix* m = nested_at(answer, 1);
    return std::vector<double>(m->data.rvp, m->data.rvp + m->data.dims[0]);
  }
  static int rows(const Anyval* answer) { return reinterpret_cast<const sMatrix*>(answer)->data.dims[0]; }
  // Points of trace i of n.
  static std::vector<Point> points(const Anyval* answer, int i) {
    const int n = rows(answer) - 2;
    const sMatrix* m = nested_at(answer, n + 1 - i);
    std::vector<Point> out;
    for (int k = 0; k + 1 < m->data.dims[0]; k += 2) out.push_back({m->data.rvp[k], m->data.rvp[k + 1]});
    return out;
  }

  ItsAllocator* gc_ = ts::testing::test_collector();
  ts::testing::LambdaEngine engine_{gc_};
  XfnCallContext ctx_{gc_, &engine_};
};

}  // namespace plot_test
