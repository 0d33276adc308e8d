// 10^6 points of a trace through PolyLine: into a recording context that only counts the
// batches (the buffering alone), and into a 1000 x 1400 image through the Qt context.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "draw/graphics_context.h"
#include "draw/polyline.h"
#include "qtdraw/qt_context.h"

namespace {

constexpr int POINTS = 1000000;

void add_trace(PolyLine& line) {
  for (int i = 0; i < POINTS; ++i)
    line.add_point(i % 1000, 700 + static_cast<int32_t>(600 * std::sin(i * 0.001)));
  line.flush();
}

void BM_PolyLineIntoImage(benchmark::State& state) {
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(1000, 1400));
  for (auto _ : state) {
    PolyLine line(gc.get(), nullptr);
    add_trace(line);
  }
  state.SetItemsProcessed(state.iterations() * POINTS);
}
BENCHMARK(BM_PolyLineIntoImage)->Unit(benchmark::kMillisecond);

void BM_DashedTraceIntoImage(benchmark::State& state) {
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(1000, 1400));
  std::unique_ptr<tsPen> pen(gc->create_pen(PEN_DASH, 1, {0, 0, 255}));
  for (auto _ : state) {
    LineDDAPolyLine line(gc.get(), pen.get());
    add_trace(line);
  }
  state.SetItemsProcessed(state.iterations() * POINTS);
}
BENCHMARK(BM_DashedTraceIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
