// Includes and areas through the worksheet document and the real engine: an include of a
// worksheet of 1,000 equations loaded and calculated (with the equation below it answered),
// and an area of 1,000 equations collapsed and expanded again. Run with TESSARY_HOME set to
// the build home.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/windows_path.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/wrapped_files.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kRegions = 1000;

tree* op(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// A chain of definitions w0 := 1, w_i := w_(i-1) + 1 at y, 20 units apart.
void add_chain(docDocument& doc, int y, int n, bool compute) {
  for (int i = 0; i < n; ++i) {
    auto* eq = RegionObj<eqRegion>::create();
    tree* value = i == 0 ? buyname("1") : op(nw::PLUS, buyname(("w" + std::to_string(i - 1)).c_str()), buyname("1"));
    eq->set_expression(op(nw::DEFINE, buyname(("w" + std::to_string(i)).c_str()), value));
    eq->setBox(shpBox(16, y + i * 20, 100, y + i * 20 + 10, 16, y + i * 20));
    doc.insert_region(eq, 1, compute, false);
  }
}

eqRegion* add_use(docDocument& doc, int y) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(op(nw::COMPUTE, buyname(("w" + std::to_string(kRegions - 1)).c_str()), buynullo()));
  eq->setBox(shpBox(16, y, 100, y + 10, 16, y));
  doc.insert_region(eq, 1, true, false);
  return eq;
}

bool answered(eqRegion* eq) {
  const tree* right = eq->topNode()->right;
  return right != nullptr && right->NTYPE() == nw::OVALUE;
}

class Folder {
 public:
  Folder() {
    const char* base = std::getenv("TMPDIR");
    std::string made = std::string(base != nullptr && *base ? base : "/tmp") + "/ts_areas_bench_XXXXXX";
    if (mkdtemp(made.data()) != nullptr) path_ = made;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_IncludeLoadedAndCalculated(benchmark::State& state) {
  Folder folder;
  const std::filesystem::path sheet = folder.path() / "chain.tsry";
  {
    docDocument included(false, nullptr);
    add_chain(included, 40, kRegions, false);
    std::unique_ptr<tsSafeSaveFile> file(ItsFile::NewPathFileForWrite(sheet.c_str()));
    included.write(*file, nullptr, 31100);
    file->Commit();
  }
  docDocument doc(true);
  if (doc.engine() == nullptr) {
    state.SkipWithError("no engine: set TESSARY_HOME to the build home");
    return;
  }
  doc.set_file_name(Locator(ts::posix_to_windows_path((folder.path() / "main.tsry").string())));
  eqRegion* use = add_use(doc, 400);
  for (auto _ : state) {
    doc.set_cursor({16, 40});
    docRegion* include = doc.tsINCLUDE_CMD("chain.tsry", 1);
    doc.Recalculate();
    if (include == nullptr || include->castToInclude()->erron() != 0 || !answered(use)) {
      state.SkipWithError("the include did not load or the equation below was not answered");
      return;
    }
    state.PauseTiming();
    doc.remove_region(include);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRegions);
}
BENCHMARK(BM_IncludeLoadedAndCalculated)->Unit(benchmark::kMillisecond);

AreaBar* bar_of(docDocument& doc) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (auto* b = dynamic_cast<AreaBar*>(r)) return b;
  return nullptr;
}

void BM_AreaCollapsedAndExpanded(benchmark::State& state) {
  docDocument doc(true);
  if (doc.engine() == nullptr) {
    state.SkipWithError("no engine: set TESSARY_HOME to the build home");
    return;
  }
  const int gap = kRegions * 20 + 20;
  doc.set_cursor({16, 16});
  doc.tsSETLOCK_CMD();
  const LockBox* area = doc.locked_areas().find_at_y(16);
  if (area == nullptr || area->end == nullptr || doc.move_region({0, gap}, area->end, true) != 1) {
    state.SkipWithError("no area");
    return;
  }
  add_chain(doc, 40, kRegions, true);
  eqRegion* use = add_use(doc, gap + 80);
  doc.Recalculate();
  for (auto _ : state) {
    doc.set_cursor({16, 20});
    doc.tsCOLLAPSE_LOCKREGIONPAIR();
    AreaBar* bar = bar_of(doc);
    if (bar == nullptr) {
      state.SkipWithError("the area did not collapse");
      return;
    }
    doc.set_current_region(bar);
    doc.tsEXPAND_INCLUDE();
    if (bar_of(doc) != nullptr) {
      state.SkipWithError("the area did not expand");
      return;
    }
  }
  doc.Recalculate();
  if (!answered(use)) state.SkipWithError("the equation below the area lost its answer");
  state.SetItemsProcessed(state.iterations() * kRegions);
}
BENCHMARK(BM_AreaCollapsedAndExpanded)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
