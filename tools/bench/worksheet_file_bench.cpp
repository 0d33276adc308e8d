// Saving and opening a whole worksheet through the worksheet document (the real body: header,
// document fields, region list, enciphering from 31005 on, the mirror file with its syncs and
// the rename): N regions, nine equations of about 50 nodes to each text region of three runs,
// in generations 31100 and 31005. Reports the file's size and the process's peak resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sheetcore/document.h"
#include "sheetcore/application_host.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetcore/worksheet_body_io.h"
#include "sheetmath/eq_region.h"
#include "sum_definition.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

void fill(docDocument& doc, int regions) {
  for (int k = 0; k < regions; ++k) {
    const int32_t y = 40 + 24 * k;
    if (k % 10 == 9) {
      auto* text = RegionObj<TextRegion>::create();
      text->setBox(shpBox(0, y, 300, y + 16, 0, y + 12));
      doc.insert_region(text, 1, true, false);
      text->insert_text("Load case " + std::to_string(k) + ": dead, live and wind loads combined");
    } else {
      auto* eq = RegionObj<eqRegion>::create();
      eq->set_expression(sum_definition(k, 24));
      eq->setBox(shpBox(0, y, 200, y + 16, 0, y + 12));
      doc.insert_region(eq, 1, true, false);
    }
  }
}

std::string bench_folder() {
  char pattern[] = "/tmp/worksheet_file_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  return pattern;
}

// The automation formats of the two generations.
int format_of(int64_t generation) { return generation == 31005 ? 11 : 9; }

void report(benchmark::State& state, const std::string& file) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::error_code ec;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
  state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
}

void BM_SaveWorksheet(benchmark::State& state) {
  reset_worksheet_body_io();
  const std::string folder = bench_folder();
  const std::string target = folder + "/sheet.tsd";
  CTessaryDoc doc(true, false);
  fill(*doc.core(), static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (doc.AutomationSaveAs(target, format_of(state.range(1))) != S_OK) state.SkipWithError("save failed");
  report(state, target);
  doc.OnCloseDocument();
  std::filesystem::remove_all(folder);
  CTessaryApp::reset();
}

void BM_OpenWorksheet(benchmark::State& state) {
  reset_worksheet_body_io();
  const std::string folder = bench_folder();
  const std::string target = folder + "/sheet.tsd";
  {
    CTessaryDoc doc(true, false);
    fill(*doc.core(), static_cast<int>(state.range(0)));
    if (doc.AutomationSaveAs(target, format_of(state.range(1))) != S_OK) state.SkipWithError("save failed");
    doc.OnCloseDocument();
  }
  for (auto _ : state) {
    CTessaryDoc doc(true, false);
    if (!doc.OnOpenDocument(target.c_str())) state.SkipWithError("open failed");
    doc.OnCloseDocument();
  }
  report(state, target);
  std::filesystem::remove_all(folder);
  CTessaryApp::reset();
}

// Regions, generation.
BENCHMARK(BM_SaveWorksheet)->Args({1000, 31100})->Args({10000, 31100})->Args({1000, 31005})->Args({10000, 31005})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorksheet)->Args({1000, 31100})->Args({10000, 31100})->Args({1000, 31005})->Args({10000, 31005})
    ->Unit(benchmark::kMillisecond);

class QuietSink final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest&) override { return MessageAnswer::cancel; }
};

}  // namespace

int main(int argc, char** argv) {
  QuietSink sink;
  attach_application_host(&sink);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  attach_application_host(nullptr);
  return 0;
}
