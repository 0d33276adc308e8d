// Typing at the end of a 10,000-word text region: the time of one key, the layout included, on
// the fixed-metrics context (the layout's own work, without a window system's text shaping).
#include <benchmark/benchmark.h>

#include <string>

#include "display/font_faces.h"
#include "draw/graphics_context.h"
#include "draw_testing/recording_context.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_editing.h"
#include "sheettext/text_keys.h"
#include "sheettext/text_selection.h"

namespace {

std::string ten_thousand_words() {
  static const char* const kWords[] = {"worksheet", "text", "region", "with", "a", "great", "many", "words"};
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    text += kWords[i % 8];
    text += i % 120 == 119 ? '\r' : ' ';
  }
  return text;
}

void BM_TypingAtTheEndOfALongText(benchmark::State& state) {
  set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}}));
  dspGraphicsContext::set_screen_gc_factory([]() -> dspGraphicsContext* { return new RecordingContext; });
  docDocument doc(false);
  doc.guiservice()->load_families();
  auto* region = RegionObj<TextRegion>::create();
  region->Attach(&doc);
  region->setBox(shpBox(10, 10, 600, 40, 10, 22));
  doc.insert_region(region, 1, false, false);
  doc.set_current_region(region);
  txt::handle_enter(*region);
  const std::string text = ten_thousand_words();
  txt::insert_string(*region, text.data(), static_cast<int32_t>(text.size()));
  int64_t keys = 0;
  for (auto _ : state) {
    txt::key(*region, keys % 8 == 7 ? ' ' : 'a' + static_cast<int>(keys % 26), "0 0 0");
    ++keys;
  }
  state.SetItemsProcessed(keys);
  benchmark::DoNotOptimize(region->get_size());
  dspGraphicsContext::set_screen_gc_factory(nullptr);
  reset_font_tables();
}
BENCHMARK(BM_TypingAtTheEndOfALongText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
