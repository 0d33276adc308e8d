// Relayout of 100 text regions after their style changes: every region's lines wrapped again
// with the new size of the Normal style, on the fixed-metrics context (the measuring the
// layout itself does, without a window system's text shaping).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/font_faces.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "sheettext/text_layout.h"

namespace {

constexpr int kRegions = 100;

struct Worksheet {
  docDocument doc{false};
  std::vector<std::unique_ptr<TextRegion>> regions;
  RecordingContext ic;
  Worksheet() {
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}}));
    doc.guiservice()->load_families();
    const char* words[] = {"value ", "of ", "the ", "tolerance ", "matrix ", "units ", "kg ", "flow\t", "\r"};
    std::mt19937 rng(11);
    for (int k = 0; k < kRegions; ++k) {
      auto region = std::make_unique<TextRegion>();
      region->Init(nullptr, doc.guiservice(), &doc.text_state(), nullptr);
      region->Attach(&doc);
      region->setBox(shpBox(10, 100 * k, 610, 100 * k, 10, 100 * k));
      region->wrap_width = 600;
      std::string text;
      while (text.size() < 2000) text += words[rng() % std::size(words)];
      region->insert_text(text);
      const int bold[9] = {0, 0, 0, 1, -1, -1, -1, -1, -1};
      for (int32_t at = 0; at + 60 < region->get_size(); at += 60 + static_cast<int32_t>(rng() % 60))
        region->set_chrprop(at, at + 12, bold);
      textlayout::wrap_lines(*region, &ic, 1, false);
      regions.push_back(std::move(region));
    }
  }
  ~Worksheet() { reset_font_tables(); }
};

void BM_RelayoutAfterStyleChange(benchmark::State& state) {
  Worksheet sheet;
  TextStyle* normal = sheet.doc.text_state().GetNormalStyle();
  int size = 10;
  int64_t lines = 0;
  for (auto _ : state) {
    size = size == 10 ? 12 : 10;
    normal->export_chrprop().set_size(size);
    for (auto& region : sheet.regions) textlayout::wrap_lines(*region, &sheet.ic, 1, false);
    lines += static_cast<int64_t>(textlayout::lines_of(*sheet.regions.front()).size());
  }
  state.counters["regions"] = kRegions;
  state.SetItemsProcessed(state.iterations() * kRegions);
  benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_RelayoutAfterStyleChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
