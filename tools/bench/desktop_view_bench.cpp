// The worksheet view widget (CTessaryView) on the offscreen platform, over worksheets made by
// `tsrycalc --save` from generated request scripts, opened and calculated as the program does:
//  - the repaint of a full 1920 x 1080 window of calculated equations (the whole client image
//    drawn again, as after a scroll or a zoom);
//  - a scroll through a 100-page worksheet by pages (the bar's page step), each step shown and
//    painted;
//  - an edit of the first definition of a chain of 1,000 dependants out of view, then a scroll
//    to them by pages, each step shown before the next, with the program's event pump (the
//    engine's interruption poll) on, until the window has shown them all: wall and CPU time;
//  - the edit of `x:2` typed as keys into the widget and Return, with 1 or 1,000 evaluations of
//    `x+i` below it, until the answers in view are drawn and nothing is left to show;
//  - the same edit above a chain of 1,000 dependants, then Ctrl+End, until the window has shown
//    the worksheet's end with its answers.
// The last two process events in a busy loop (a user's next key comes at once), not by polling.
// The engine's home is the build tree's unless TESSARY_HOME names another.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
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
#include "sheetmath/region_commands.h"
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

// `x:2`, then `dependants` evaluations x+1=, x+2=, ...
std::string evaluations_of_x_script(int dependants) {
  std::string script = "(-DEFINE x 2)\n";
  for (int i = 1; i <= dependants; ++i) script += "(-EVAL (-plus x " + std::to_string(i) + "))\n";
  return script;
}

// `x:2`, then the chain of `dependants` regions of chain_script() with w0 := x m.
std::string chain_of_x_script(int dependants) {
  const std::string chain = tsbench::chain_script(dependants);
  return "(-DEFINE x 2)\n(-DEFINE w0 (-mult x m))\n" + chain.substr(chain.find('\n') + 1);
}

// The region's scalar answer, NaN when it has none.
double answer_of(const docRegion* r) {
  const eqRegion* eq = r != nullptr ? const_cast<docRegion*>(r)->castToEq() : nullptr;
  double re = 0, im = 0;
  return eq != nullptr && scalar_answer(*eq, re, im) ? re : std::nan("");
}

// Whether the region's answer is in and laid out.
bool settled(const docRegion* r) {
  return (r->calc_status() & (docRegion::ANSWER_DUE | docRegion::DISPLAY_CHANGED)) == 0;
}

// x's value typed anew: a click into `x:2` (in set-up), End, Backspace, the digit, Return.
void click_into(CTessaryView& view, docRegion* r) {
  const shpBox b = r->getBox();
  const shpPoint p = view.core_view().doc_to_window({b.right() - 2, (b.top() + b.bottom()) / 2});
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
  shown(view);
}
void type_value(CTessaryView& view, int digit) {
  QTest::keyClick(&view, Qt::Key_End);
  QTest::keyClick(&view, Qt::Key_Backspace);
  QTest::keyClicks(&view, QString::number(digit));
  QTest::keyClick(&view, Qt::Key_Return);
}

// Events processed without waiting until `done` holds and the view has nothing left to show;
// false after 10 s.
bool busy_until(CTessaryView& view, docDocument& doc, const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    QApplication::processEvents();
    if (!view.showing_pending() && !view.answers_pending() && !doc.answer_cycle().due() && done()) return true;
    if (std::chrono::steady_clock::now() > give_up) return false;
  }
}

// The regions whose boxes meet the window.
std::vector<docRegion*> regions_in_view(CTessaryView& view, docDocument& doc) {
  const shpPoint top = view.core_view().window_to_doc({0, 0});
  const shpPoint bottom = view.core_view().window_to_doc({view.viewport()->width(), view.viewport()->height()});
  std::vector<docRegion*> in;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->getBox().bottom() >= top.y && r->getBox().top() <= bottom.y) in.push_back(r);
  return in;
}

// A worksheet starting with `x:2`, calculated, in a shown window that has the focus, its
// paints counted; the window and the engine go with it.
struct EditedSheet {
  EditedSheet(const std::string& name, const std::string& script) {
    doc = calculated(name, script, problem);
    if (doc == nullptr) return;
    view = shown_view(*doc);
    view->setFocus();
    shown(*view);
    view->viewport()->installEventFilter(&counter);
  }
  ~EditedSheet() {
    if (doc == nullptr) return;
    view->viewport()->removeEventFilter(&counter);
    view.reset();
    doc->core()->unload_compute_engine(false);
  }
  // Whether it is ready; the benchmark skipped with the reason when not.
  bool ready(benchmark::State& state) const {
    if (doc == nullptr) state.SkipWithError(problem.c_str());
    return doc != nullptr;
  }
  docDocument& core() { return *doc->core(); }
  docRegion* x() { return core().first_region(); }

  QApplication& app = application();  // made before the host
  desk::QtApplicationHost host;       // its event pump runs in the engine's interruption polls
  ScopedApplicationHost attached{host};
  std::string problem;
  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
  PaintCounter counter;
};

void BM_EditReturnAnswerDrawn(benchmark::State& state) {
  const int dependants = static_cast<int>(state.range(0));
  EditedSheet sheet("x_and_" + std::to_string(dependants), evaluations_of_x_script(dependants));
  if (!sheet.ready(state)) return;
  docDocument& core = sheet.core();
  CTessaryView& view = *sheet.view;
  docRegion* x = sheet.x();
  // The evaluations the window shows, with what x adds to each.
  std::vector<docRegion*> in_view = regions_in_view(view, core);
  in_view.erase(std::remove(in_view.begin(), in_view.end(), x), in_view.end());
  std::vector<double> offsets;
  for (docRegion* r : in_view) offsets.push_back(answer_of(r) - 2);
  if (in_view.empty() || std::isnan(offsets.front())) {
    state.SkipWithError("no evaluation of x in view");
    return;
  }
  int digit = 2, paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    click_into(view, x);
    digit = digit == 9 ? 2 : digit + 1;
    sheet.counter.paints = 0;
    state.ResumeTiming();
    type_value(view, digit);
    const bool drawn = busy_until(view, core, [&] {
      if (sheet.counter.paints == 0) return false;
      for (size_t i = 0; i < in_view.size(); ++i)
        if (!settled(in_view[i]) || answer_of(in_view[i]) != digit + offsets[i]) return false;
      return true;
    });
    if (!drawn) {
      state.SkipWithError("the answers were not drawn within 10 s");
      break;
    }
    paints = sheet.counter.paints;
  }
  state.counters["dependants"] = dependants;
  state.counters["in_view"] = static_cast<double>(in_view.size());
  state.counters["paints"] = paints;
}
BENCHMARK(BM_EditReturnAnswerDrawn)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime()->MeasureProcessCPUTime();

void BM_DependantsAtCtrlEndAfterEdit(benchmark::State& state) {
  EditedSheet sheet("x_chain", chain_of_x_script(1000));
  if (!sheet.ready(state)) return;
  docDocument& core = sheet.core();
  CTessaryView& view = *sheet.view;
  docRegion* x = sheet.x();
  docRegion* last = x;
  for (docRegion* r = x; r != nullptr; r = docDocument::next_region(r)) last = r;
  const long end = bottom_of(core);
  const long height = view.viewport()->height();
  int digit = 2, paints = 0;
  for (auto _ : state) {
    state.PauseTiming();
    view.core_view().set_scroll_offset({0, 0});
    view.refresh();
    view.viewport()->repaint();
    click_into(view, x);
    // The last answer is twice the last definition, which moves with x (metres).
    const double before = answer_of(last);
    const int from = digit;
    digit = digit == 9 ? 2 : digit + 1;
    sheet.counter.paints = 0;
    state.ResumeTiming();
    type_value(view, digit);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    const bool drawn = busy_until(view, core, [&] {
      return sheet.counter.paints > 0 && view.core_view().scroll_offset().y + height >= end && settled(last) &&
             std::abs(answer_of(last) - before - 2.0 * (digit - from)) < 1e-9;
    });
    if (!drawn) {
      state.SkipWithError("the worksheet's end was not shown within 10 s");
      break;
    }
    paints = sheet.counter.paints;
  }
  state.counters["paints"] = paints;
}
BENCHMARK(BM_DependantsAtCtrlEndAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  ts::use_build_tree_home_by_default();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::print_machine_note();
  return 0;
}
