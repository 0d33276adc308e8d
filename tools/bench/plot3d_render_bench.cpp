// Off-screen rendering of a 200 x 200 surface with contour lines (Mesa): frames per second.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "plot3d/mesh_drawing.h"
#include "plot3d/offscreen_context.h"

namespace {

void fill_surface(plot3d::MeshModel& m, int n) {
  std::vector<plot3d::Vec3> v;
  v.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const double x = -3 + 6.0 * i / (n - 1), y = -3 + 6.0 * j / (n - 1);
      v.push_back({float(y), float(std::sin(x) * std::cos(y) + 0.1 * x * y), float(x)});
    }
  }
  m.dataRange = plot3d::Extent::make({-3, -1.9f, -3}, {3, 1.9f, 3});
  m.set_grid(std::move(v), n, n);
}

void BM_SurfaceWithContours(benchmark::State& state) {
  plot3d::OffscreenContext ctx;
  if (!ctx.create(800, 600)) {
    state.SkipWithError("no off-screen OpenGL context");
    return;
  }
  plot3d::MeshModel m;
  fill_surface(m, 200);
  m.set_flag(plot3d::Flag::DrawFilledPolygons, true);
  m.set_flag(plot3d::Flag::DrawZContours3D, true);
  m.PolygonColormap = 1;
  plot3d::DrawEnvironment env;
  env.context = ctx.record();
  env.lighting = true;
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glMatrixMode(GL_PROJECTION);
  glOrtho(-1, 1, -1, 1, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glRotatef(30, 1, 0, 0);
  glRotatef(30, 0, 1, 0);
  glScalef(1 / 6.0f, 1 / 3.8f, 1 / 6.0f);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plot3d::draw_models({&m}, m.dataRange, env);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SurfaceWithContours)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
