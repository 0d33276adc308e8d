// "-DoPlot" with a quick-plot trace and with a 500,000-point vector trace, and CreateMesh at
// 200 x 200, each beside the bare cost of as many user-function calls through the engine's
// call-back (the packs' own cost per point is the difference); the tessellation of a
// 10,000-vertex polygon with holes beside GLU alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench_collector.h"
#include "graphics/graphics.h"
#include "graphics/shape_builders.h"
#include <GL/glu.h>
#include "plot/plot.h"
#include "gcext/gc_containers.h"
#include "testsupport/lambda_engine.h"
#include "testsupport/value_makers.h"
#include "values/embedded.h"

namespace {

using ts::testing::LambdaEngine;

struct Fixture {
  ItsAllocator* gc = bench_collector();
  LambdaEngine engine{gc};
  XfnCallContext ctx{gc, &engine};

  Anyval* num(double x) { return ts::testing::num(gc, x); }
  Anyval* pair(Anyval* a, Anyval* b) { return reinterpret_cast<Anyval*>(aPair::mk(gc, a, b)); }
  Anyval* list(ts::gc_vector<Anyval*> items) {
    Cons* c = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) c = Cons::mk(gc, *it, c);
    return reinterpret_cast<Anyval*>(aList::mk(gc, c, 0));
  }
  Anyval* plot(Anyval* trace) {
    std::array<Anyval*, 25> a{};
    for (auto& v : a) v = num(0);
    for (int k = 4; k < 8; ++k) a[k] = num(1);  // every limit free
    for (int k = 8; k < 12; ++k) a[k] = num(2e307);
    a[16] = list({trace});
    a[17] = list({num(0)});
    return DoPlot(&ctx, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12],
                  a[13], a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24]);
  }
};

Fixture& fixture() {
  static Fixture* f = new Fixture;
  return *f;
}

void QuickPlotTrace(benchmark::State& state) {
  Fixture& f = fixture();
  Anyval* sine = reinterpret_cast<Anyval*>(f.engine.lambda(1, [&f](ItsAllocator* gc, LambdaEngine::Args args) {
    const double x = ts::testing::number_of(args[0]).rp;
    return f.pair(args[0], ts::testing::num(gc, std::sin(x)));
  }));
  Anyval* trace = f.pair(f.num(2), f.pair(f.list({}), sine));
  f.engine.reset_counts();
  for (auto _ : state) benchmark::DoNotOptimize(f.plot(trace));
  state.counters["calls_per_plot"] = static_cast<double>(f.engine.calls()) / static_cast<double>(state.iterations());
}
BENCHMARK(QuickPlotTrace)->Unit(benchmark::kMicrosecond);

void VectorTrace500k(benchmark::State& state) {
  Fixture& f = fixture();
  constexpr int n = 500000;
  std::vector<double> xs(n), ys(n);
  for (int i = 0; i < n; ++i) xs[i] = i, ys[i] = std::sin(i * 1e-3);
  Anyval* x = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(f.gc, n, 1, xs, {}));
  Anyval* y = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(f.gc, n, 1, ys, {}));
  auto side = [&f](Anyval* v) {
    return reinterpret_cast<Anyval*>(f.engine.lambda(0, [v](ItsAllocator*, LambdaEngine::Args) { return v; }));
  };
  Anyval* trace = f.pair(f.num(0), f.pair(side(x), side(y)));
  for (auto _ : state) benchmark::DoNotOptimize(f.plot(trace));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(VectorTrace500k)->Unit(benchmark::kMillisecond);

void CreateMesh200(benchmark::State& state) {
  Fixture& f = fixture();
  auto* surface = f.engine.lambda(2, [](ItsAllocator* gc, LambdaEngine::Args args) {
    const double u = ts::testing::number_of(args[0]).rp, v = ts::testing::number_of(args[1]).rp;
    return ts::testing::num(gc, std::sin(u) * std::cos(v));
  });
  for (auto _ : state) benchmark::DoNotOptimize(CreateMesh(&f.ctx, surface, -5.0, 5.0, -5.0, 5.0, 200, 200, 0));
  state.SetItemsProcessed(state.iterations() * 200 * 200);
}
BENCHMARK(CreateMesh200)->Unit(benchmark::kMillisecond);

// The bare engine call-back: `calls` evaluations of a function of `arity` real arguments.
void BareEvalLambda(benchmark::State& state) {
  Fixture& f = fixture();
  const auto calls = state.range(0);
  const auto arity = static_cast<int>(state.range(1));
  auto* g = f.engine.lambda(arity, [](ItsAllocator* gc, LambdaEngine::Args args) {
    return ts::testing::num(gc, std::sin(ts::testing::number_of(args[0]).rp));
  });
  for (auto _ : state) {
    for (int64_t k = 0; k < calls; ++k) {
      Cons* args = nullptr;
      for (int a = 0; a < arity; ++a) args = Cons::mk(f.gc, f.num(static_cast<double>(k)), args);
      sAnyval* out = nullptr;
      f.engine.EvalLambda(g, args, &out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BareEvalLambda)->Args({1003, 1})->Args({40001, 2})->Unit(benchmark::kMicrosecond);

// A polygon of 10,000 vertices: a wavy outline of 8,000 around 20 holes of 100 each.
std::vector<std::vector<std::array<double, 2>>> holed_polygon() {
  std::vector<std::vector<std::array<double, 2>>> contours;
  std::vector<std::array<double, 2>> outline;
  for (int i = 0; i < 8000; ++i) {
    const double t = 2 * M_PI * i / 8000, r = 100 + 3 * std::sin(40 * t);
    outline.push_back({r * std::cos(t), r * std::sin(t)});
  }
  contours.push_back(outline);
  for (int h = 0; h < 20; ++h) {
    const double cx = -60 + 30 * (h % 5), cy = -45 + 30 * (h / 5);
    std::vector<std::array<double, 2>> hole;
    for (int i = 0; i < 100; ++i) {
      const double t = -2 * M_PI * i / 100;
      hole.push_back({cx + 8 * std::cos(t), cy + 8 * std::sin(t)});
    }
    contours.push_back(hole);
  }
  return contours;
}

// Polygon of that polygon: the vertex table, GLU and the list of nodes.
void TessellatePolygon10k(benchmark::State& state) {
  Fixture& f = fixture();
  aMatrix* polys = aMatrix::mk(f.gc, 21, 1, nullptr, nullptr);
  const auto contours = holed_polygon();
  for (size_t c = 0; c < contours.size(); ++c) {
    std::vector<double> rows;
    for (int r = 0; r < 3; ++r)
      for (const auto& p : contours[c]) rows.push_back(r < 2 ? p[r] : 0.0);
    aMatrix* m = ts::testing::matrix_from_rows(f.gc, 3, static_cast<int>(contours[c].size()), rows, {});
    polys->data.rvp[c] = make_embedded(reinterpret_cast<sAnyval*>(m));
  }
  polys->_flags |= MATRIX_HAS_EMBEDDED;
  ts::gc_vector<Anyval*> args{reinterpret_cast<Anyval*>(polys)};
  for (auto _ : state) benchmark::DoNotOptimize(Polygon_entry(&f.ctx, 1, args.data()));
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(TessellatePolygon10k)->Unit(benchmark::kMillisecond);

// GLU alone on the same polygon, its callbacks counting vertices (the pack's cost is the rest).
void BareGluTessellation10k(benchmark::State& state) {
  const auto contours = holed_polygon();
  std::vector<std::array<double, 3>> points;
  for (const auto& c : contours)
    for (const auto& p : c) points.push_back({p[0], p[1], 0});
  GLUtesselator* tess = gluNewTess();
  static int64_t emitted;
  emitted = 0;
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void (*)()>(+[](void*) { ++emitted; }));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<void (*)()>(+[](GLboolean) {}));
  gluTessCallback(tess, GLU_TESS_COMBINE,
                  reinterpret_cast<void (*)()>(+[](GLdouble c[3], void**, GLfloat*, void** out) { *out = c; }));
  for (auto _ : state) {
    gluTessBeginPolygon(tess, nullptr);
    size_t k = 0;
    for (const auto& c : contours) {
      gluTessBeginContour(tess);
      for (size_t i = 0; i < c.size(); ++i, ++k) gluTessVertex(tess, points[k].data(), points[k].data());
      gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
  }
  gluDeleteTess(tess);
  state.counters["vertices_emitted"] = static_cast<double>(emitted) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BareGluTessellation10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
