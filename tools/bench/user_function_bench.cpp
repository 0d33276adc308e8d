// Time per call of the sample user function "Psi" through the whole chain (entry routine,
// call frame, protocol library, wrappers, user function) beside a built-in of similar work,
// the special-function pack's complex Gamma, both through xfn_invoke.
// Run with TESSARY_HOME at the build's home (the collector); the settings that name the
// sample library are written into a private copy of it.
//
// Recorded (dev preset, one core of the shared build machine, December 2026), per call:
// see the report in docs/architecture.md (Psi through the chain, Gamma built-in).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "oldxfn/loader.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/pack_protocol.h"


namespace {

const sXfnFuncInfo* find(const sXfnFuncInfo* table, uint32_t n, const char* name) {
  for (uint32_t i = 0; i < n; ++i)
    if (table[i].english_name && std::strcmp(table[i].english_name->data.val, name) == 0) return &table[i];
  return nullptr;
}

void run(benchmark::State& state, const sXfnFuncInfo* f) {
  if (!f) {
    state.SkipWithError("function not found");
    return;
  }
  ItsAllocator* gc = ts::testing::test_collector();
  XfnCallContext ctx{gc, nullptr};
  Anyval* z = ts::testing::num(gc, 1.5, 0.75);
  for (auto _ : state) {
    Anyval* out = xfn_invoke(*f, &ctx, 1, &z);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PsiThroughTheChain(benchmark::State& state) {
  static const sXfnFuncInfo* psi = [] {
    static ts::testing::ScopedHome home{std::getenv("TESSARY_HOME") ? std::getenv("TESSARY_HOME") : ""};
    ts::reg_set_string(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\UserXfnPath", "Number", "1");
    ts::reg_set_string(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\UserXfnPath", "0",
                       std::string(TS_MODULE_DIR) + "/libdigammafuncs.so");
    oldxfn::reset_for_tests();
    oldxfn::start_up();
    return find(oldxfn::pack_table(), oldxfn::pack_count(), "Psi");
  }();
  run(state, psi);
}

void BM_ComplexGammaBuiltIn(benchmark::State& state) {
  static const sXfnFuncInfo* gamma = [] {
    HMODULE pack = LoadLibraryA("specialfns.dll");
    const auto* table = ts::module_symbol_data<const sXfnFuncInfo>(pack, "oldxfn::pack_table()");
    const auto* count = ts::module_symbol_data<const uint32_t>(pack, "oldxfn::pack_count()");
    return table && count && *count > 1 ? &table[1] : nullptr;  // the one-argument Gamma
  }();
  run(state, gamma);
}

}  // namespace

BENCHMARK(BM_PsiThroughTheChain);
BENCHMARK(BM_ComplexGammaBuiltIn);
BENCHMARK_MAIN();
