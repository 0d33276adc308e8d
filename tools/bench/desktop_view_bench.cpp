// The worksheet view widget (CTessaryView) on the offscreen platform, over worksheets made by
// `tsrycalc --save` from generated request scripts, opened and calculated as the program does:
//  - the repaint of a full 1920 x 1080 window of calculated equations (the whole client image
//    drawn again, as after a scroll or a zoom);
//  - a scroll through a 100-page worksheet by pages (the bar's page step), each step painted.
// The engine's home is the build tree's unless TESSARY_HOME names another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/tessary_view.h"
#include "platform/registry.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "tessary_sheets.h"

namespace {

namespace fs = std::filesystem;

QApplication& application() {
  static int argc = 1;
  static char name[] = "desktop_view_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// A worksheet made from `script`, opened and calculated; null (with the reason in `problem`)
// when it could not be made or opened.
std::unique_ptr<CTessaryDoc> calculated(const std::string& name, const std::string& script, std::string& problem) {
  const fs::path sheet = tsbench::sheet_from_script(name, script, problem);
  if (sheet.empty()) return nullptr;
  auto doc = std::make_unique<CTessaryDoc>(true, true);
  doc->set_unlisted(true);
  if (doc->core() == nullptr || doc->core()->engine() == nullptr) {
    problem = "no engine: set TESSARY_HOME to the build home";
    return nullptr;
  }
  if (!doc->OnOpenDocument(sheet.c_str())) {
    problem = "cannot open " + sheet.string();
    return nullptr;
  }
  doc->core()->Recalculate();
  return doc;
}

// The document's pages down.
int pages_down(docDocument& doc) {
  int across = 0, down = 0;
  doc.get_number_of_pages(across, down);
  return down;
}

std::unique_ptr<CTessaryView> shown_view(CTessaryDoc& doc) {
  auto view = std::make_unique<CTessaryView>(&doc);
  view->resize(1920, 1080);
  view->show();
  QApplication::processEvents();
  return view;
}

void BM_RepaintFullWindowOfEquations(benchmark::State& state) {
  application();
  std::string problem;
  auto doc = calculated("equations", tsbench::equations_script(200), problem);
  if (doc == nullptr) {
    state.SkipWithError(problem.c_str());
    return;
  }
  auto view = shown_view(*doc);
  for (auto _ : state) {
    view->refresh();  // the whole client image, not only what changed
    view->viewport()->repaint();
  }
  std::vector<docRegion*> regions;
  doc->core()->get_all_regions(regions);
  state.counters["regions"] = static_cast<double>(regions.size());
  view.reset();
  doc->core()->unload_compute_engine(false);
}
BENCHMARK(BM_RepaintFullWindowOfEquations)->Unit(benchmark::kMillisecond);

void BM_ScrollThrough100Pages(benchmark::State& state) {
  application();
  std::string problem;
  auto doc = calculated("pages", tsbench::equations_script(tsbench::kRegionsFor100Pages), problem);
  if (doc == nullptr) {
    state.SkipWithError(problem.c_str());
    return;
  }
  auto view = shown_view(*doc);
  QScrollBar* bar = view->verticalScrollBar();
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    view->core_view().set_scroll_offset({0, 0});
    view->refresh();
    view->viewport()->repaint();
    state.ResumeTiming();
    steps = 0;
    for (long last = -1; view->core_view().scroll_offset().y != last && steps < 100000; ++steps) {
      last = view->core_view().scroll_offset().y;
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      view->viewport()->repaint();
    }
  }
  state.counters["pages"] = pages_down(*doc->core());
  state.counters["steps"] = steps;
  state.counters["s_per_step"] =
      benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  view.reset();
  doc->core()->unload_compute_engine(false);
}
BENCHMARK(BM_ScrollThrough100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
