// The command-line worksheet path: a worksheet of 1,000 math regions built from a request
// script (a chain of definitions, each followed by its evaluation, with units), calculated
// through the document's engine and printed as result lines; and the same worksheet opened
// from its file, calculated and saved again through the worksheet document. The time per
// region. Run with TESSARY_HOME set to the build home.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "calculator.h"
#include "engine_link.h"
#include "script.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/view_printing.h"
#include "tsrysheet/script_sheet.h"
#include "tsrysheet/sheet_lines.h"

namespace {

std::string chain_script(int regions) {
  std::string script = "(-DEFINE w0 (-mult 1 m))\n";
  for (int i = 1; i < regions; ++i) {
    const std::string w = "w" + std::to_string(i / 2);
    if (i % 2 == 1)
      script += "(-EVAL (-mult " + w + " 2))\n";
    else
      script += "(-DEFINE " + w + " (-plus w" + std::to_string(i / 2 - 1) + " (-mult 3 cm)))\n";
  }
  return script;
}

void BM_ScriptWorksheetCalculatedAndPrinted(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string script = chain_script(n);
  size_t printed = 0;
  for (auto _ : state) {
    CTessaryDoc framework;
    docDocument doc(true, &framework);
    if (doc.engine() == nullptr) {
      state.SkipWithError("no engine: set TESSARY_HOME to the build home");
      return;
    }
    tsrysheet::build_sheet(doc, tsrycalc::read_script(doc.allocator(), script));
    doc.Recalculate();
    std::ostringstream out;
    tsrysheet::print_lines(doc, out);
    printed = out.str().size();
    // As tsrysheet ends: the engine goes first, so the regions leave without engine calls.
    doc.unload_compute_engine(false);
  }
  if (printed == 0) state.SkipWithError("nothing printed");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScriptWorksheetCalculatedAndPrinted)->Arg(1000)->Unit(benchmark::kMillisecond);

// The peer: the same script through the request-script calculator's engine link.
void BM_ScriptCalculatedByTheCalculator(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string script = chain_script(n);
  size_t printed = 0;
  for (auto _ : state) {
    tsrycalc::EngineLink link;
    std::ostringstream out;
    tsrycalc::Calculator calculator(link, {}, out);
    calculator.run(tsrycalc::read_script(link.allocator(), script));
    calculator.clear();
    printed = out.str().size();
  }
  if (printed == 0) state.SkipWithError("nothing printed");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScriptCalculatedByTheCalculator)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WorksheetFileOpenedCalculatedSaved(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string file = "/tmp/sheet_tool_bench_" + std::to_string(getpid()) + ".tsd";
  const std::string copy = "/tmp/sheet_tool_bench_" + std::to_string(getpid()) + "_saved.tsd";
  {
    CTessaryDoc sheet(true, true);
    sheet.set_unlisted(true);
    if (sheet.core()->engine() == nullptr) {
      state.SkipWithError("no engine: set TESSARY_HOME to the build home");
      return;
    }
    tsrysheet::build_sheet(*sheet.core(), tsrycalc::read_script(sheet.core()->allocator(), chain_script(n)));
    if (!sheet.DoSave(file.c_str(), 1)) {
      state.SkipWithError("the worksheet could not be saved");
      return;
    }
  }
  for (auto _ : state) {
    CTessaryDoc sheet(true, true);
    sheet.set_unlisted(true);
    if (!sheet.OnOpenDocument(file.c_str())) {
      state.SkipWithError("the worksheet could not be opened");
      break;
    }
    sheet.core()->Recalculate();
    if (!sheet.DoSave(copy.c_str(), 1)) {
      state.SkipWithError("the worksheet could not be saved again");
      break;
    }
    sheet.core()->unload_compute_engine(false);  // as tsrysheet ends
  }
  std::remove(file.c_str());
  std::remove(copy.c_str());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorksheetFileOpenedCalculatedSaved)->Arg(1000)->Unit(benchmark::kMillisecond);

// A worksheet of calculated equations a hundred Letter pages long (laid out and separated as
// tsrysheet does for a script), printed into a PDF file.
void BM_HundredPagesToPdf(benchmark::State& state) {
  CTessaryDoc framework;
  docDocument doc(true, &framework);
  if (doc.engine() == nullptr) {
    state.SkipWithError("no engine: set TESSARY_HOME to the build home");
    return;
  }
  std::string script;
  for (int i = 0; i < 3600; ++i) script += "(-EVAL (-plus 100 " + std::to_string(i % 500) + "))\n";
  tsrysheet::build_sheet(doc, tsrycalc::read_script(doc.allocator(), script));
  doc.Recalculate();
  tsrysheet::separate_laid_out(doc);
  const std::string pdf = "/tmp/sheet_tool_bench_" + std::to_string(getpid()) + ".pdf";
  int pages = 0;
  for (auto _ : state) {
    PrintRequest request;
    request.pdf_path = pdf;
    pages = print_document_to_pdf(doc, request);
  }
  std::remove(pdf.c_str());
  if (pages < 100) state.SkipWithError(("only " + std::to_string(pages) + " pages").c_str());
  state.counters["pages"] = pages;
  doc.unload_compute_engine(false);
}
BENCHMARK(BM_HundredPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
