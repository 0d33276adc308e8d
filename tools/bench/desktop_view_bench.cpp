// The worksheet view widget (CTessaryView) on the offscreen platform, over worksheets made by
// `tsrycalc --save` from generated request scripts, opened and calculated as the program does:
//  - the repaint of a full 1920 x 1080 window of calculated equations (the whole client image
//    drawn again, as after a scroll or a zoom);
//  - a scroll through a 100-page worksheet by pages (the bar's page step), each step shown and
//    painted;
//  - an edit of the first definition of a chain of 1,000 dependants out of view, then a scroll
//    to them by pages, each step shown before the next, with the program's event pump (the
//    engine's interruption poll) on, until the window has shown them all: wall and CPU time.
// The engine's home is the build tree's unless TESSARY_HOME names another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "platform/registry.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "machine_note.h"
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

// The bottom of the worksheet's lowest region.
long bottom_of(docDocument& doc) {
  long bottom = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    bottom = std::max<long>(bottom, r->getBox().bottom());
  return bottom;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

std::unique_ptr<CTessaryView> shown_view(CTessaryDoc& doc) {
  auto view = std::make_unique<CTessaryView>(&doc);
  view->resize(1920, 1080);
  view->show();
  QApplication::processEvents();
  return view;
}

// Events processed until the view has shown what it drew (each step is shown before the next,
// as between a user's presses).
void shown(CTessaryView& view) {
  for (int turns = 0; view.showing_pending() && turns < 1000; ++turns)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
  const long end = bottom_of(*doc->core());
  const long height = view->viewport()->height();
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    view->core_view().set_scroll_offset({0, 0});
    view->refresh();
    view->viewport()->repaint();
    state.ResumeTiming();
    // Down to the window that shows the worksheet's end (a worksheet scrolls on past it).
    steps = 0;
    while (view->core_view().scroll_offset().y + height < end && steps < 100000) {
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      shown(*view);
      view->viewport()->repaint();
      ++steps;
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

// w0 := `metres` m, the chain's first definition, typed anew.
void edit_first_definition(docDocument& doc, int metres) {
  eqRegion* first = nullptr;
  for (docRegion* r = doc.first_region(); r != nullptr && first == nullptr; r = docDocument::next_region(r))
    first = r->castToEq();
  if (first == nullptr) return;
  tree* value = buynode(nw::TIMES);
  value->hangLeft(buyname(std::to_string(metres).c_str()));
  value->hangRight(buyname("m"));
  tree* d = buynode(nw::DEFINE);
  d->hangLeft(buyname("w0"));
  d->hangRight(value);
  first->set_expression(d);
  first->set_calc_status(first->calc_status() | docRegion::CHANGED);
  first->UpdateGetAnswerInvalidate();
}

// Regions still waiting for their answers.
int answers_due(docDocument& doc) {
  int due = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->calculates() && (r->calc_status() & docRegion::ANSWER_DUE) != 0) ++due;
  return due;
}

void BM_DependantsScrolledToAfterEdit(benchmark::State& state) {
  application();
  desk::QtApplicationHost host;  // its event pump runs in the engine's interruption polls
  ScopedApplicationHost attached(host);
  std::string problem;
  auto doc = calculated("dependants", tsbench::chain_script(1001), problem);
  if (doc == nullptr) {
    state.SkipWithError(problem.c_str());
    return;
  }
  auto view = shown_view(*doc);
  QScrollBar* bar = view->verticalScrollBar();
  const long end = bottom_of(*doc->core());
  const long height = view->viewport()->height();
  PaintCounter counter, bar_counter;
  view->viewport()->installEventFilter(&counter);
  bar->installEventFilter(&bar_counter);
  int metres = 1, due = 0, steps = 0, paints = 0, bar_paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    view->core_view().set_scroll_offset({0, 0});
    view->refresh();
    view->viewport()->repaint();
    state.ResumeTiming();
    counter.paints = 0;
    bar_counter.paints = 0;
    steps = 0;
    edit_first_definition(*doc->core(), ++metres);
    QApplication::processEvents();
    while (view->core_view().scroll_offset().y + height < end) {
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      QApplication::processEvents();
      shown(*view);
      ++steps;
    }
    view->viewport()->repaint();
    paints = counter.paints;
    bar_paints = bar_counter.paints;
    due = answers_due(*doc->core());
  }
  view->viewport()->removeEventFilter(&counter);
  bar->removeEventFilter(&bar_counter);
  state.counters["answers_due_after"] = due;
  state.counters["steps"] = steps;
  state.counters["paints"] = paints;
  state.counters["bar_paints"] = bar_paints;
  view.reset();
  doc->core()->unload_compute_engine(false);
}
BENCHMARK(BM_DependantsScrolledToAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::print_machine_note();
  return 0;
}
