// MathML of a 100 x 100 matrix and of a 5,000-node expression: presentation and content
// texts written, and read back (the reader alone for presentation, the reader and the rule
// passes for content). Counters: the text's bytes and, for presentation, the arena's bytes.
// The collector and the rule engines' collectors are created through their ProgIDs: run with
// TESSARY_HOME set to the build home.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "mathml/content_writer.h"
#include "mathml/mathml_reader.h"
#include "mathml/presentation_writer.h"
#include "mathml/translation_passes.h"
#include "platform/class_table.h"
#include "valuetemplates/template_reader.h"
#include "values/allocator.h"
#include "values/views.h"

namespace {

ItsAllocator* collector() {
  static ItsAllocator* gc = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object("Orvantis.GarbageCollector11", ItsAllocator::iid, &object))) {
      std::fprintf(stderr, "cannot create the collector (is TESSARY_HOME the build home?)\n");
      std::exit(1);
    }
    return static_cast<ItsAllocator*>(object);
  }();
  return gc;
}

// A 100 x 100 matrix of distinct numbers, as a value.
Anyval* matrix_value() {
  ItsAllocator* gc = collector();
  aMatrix* m = aMatrix::mk(gc, 100, 100, nullptr, nullptr);
  for (int i = 0; i < 100 * 100; ++i) m->data.rvp[i] = 1.0 / (i + 1);
  return reinterpret_cast<Anyval*>(m);
}

// A balanced expression of n nodes over -plus, -mult and -POWER with leaves x and numbers.
Anyval* expression(int nodes, int& counter) {
  ItsAllocator* gc = collector();
  if (nodes <= 1) return ++counter % 2 ? anyval_format(gc, "x") : anyval_format(gc, "%f", counter * 0.5);
  static const char* const ops[] = {"(-plus %a %a)", "(-mult %a %a)", "(-POWER %a %a)"};
  const int left = (nodes - 1) / 2;
  Anyval* a = expression(left, counter);
  Anyval* b = expression(nodes - 1 - left, counter);
  return anyval_format(gc, ops[counter % 3], a, b);
}

Anyval* expression_value() {
  int counter = 0;
  return expression(5000, counter);
}

Anyval* value_of(int which) { return which == 0 ? matrix_value() : expression_value(); }

void BM_PresentationWrite(benchmark::State& state) {
  Anyval* v = value_of(static_cast<int>(state.range(0)));
  mathml::PresentationOptions options;
  size_t arena = 0;
  options.arena_bytes = &arena;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = mathml::write_presentation_mathml(collector(), v, options);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
  state.counters["arena_bytes"] = static_cast<double>(arena);
}

void BM_PresentationRead(benchmark::State& state) {
  const std::string text = mathml::write_presentation_mathml(
      collector(), value_of(static_cast<int>(state.range(0))), mathml::PresentationOptions{});
  for (auto _ : state) benchmark::DoNotOptimize(mathml::read_mathml(collector(), text));
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

void BM_ContentWrite(benchmark::State& state) {
  Anyval* v = value_of(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = mathml::write_content_mathml(collector(), v, 2);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}

void BM_ContentRead(benchmark::State& state) {
  const std::string text =
      mathml::write_content_mathml(collector(), value_of(static_cast<int>(state.range(0))), 2);
  for (auto _ : state) {
    Anyval* tree = mathml::read_mathml(collector(), text);
    benchmark::DoNotOptimize(mathml::mathml_tree_to_value(collector(), tree, 0));
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
}

// Argument 0: the 100 x 100 matrix; 1: the 5,000-node expression.
BENCHMARK(BM_PresentationWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentationRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
