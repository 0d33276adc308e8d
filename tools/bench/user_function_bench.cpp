// Time per call of the sample user function "Psi" through the whole chain (entry routine,
// call frame, protocol library, wrappers, user function) beside a built-in of similar work,
// the special-function pack's complex Gamma, both through xfn_invoke.
// Run with TESSARY_HOME at the build's home (the collector); the settings that name the
// sample library are written into a private copy of it.
//
// Recorded (dev preset, shared build machine under load 35, December 2026), CPU time per call
// at 1.5 + 0.75i, median of 3: Psi through the chain 0.72 us; the complex Gamma built-in 2.7 us.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "oldxfn/loader.h"
#include "platform/class_table.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "values/function_manager.h"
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
    void* object = nullptr;
    if (FAILED(ts::create_object("Orvantis.FunctionManager11", IFunctionManager::iid, &object)))
      return static_cast<sXfnFuncInfo*>(nullptr);
    auto* manager = static_cast<IFunctionManager*>(object);  // kept for the run
    int32_t count = 0;
    manager->Load((std::string(TS_MODULE_DIR) + "/libspecialfns.so").c_str(), &count);
    sXfnFuncInfo* found = nullptr;
    manager->Lookup("\\G1", &found);  // Gamma of one (complex) argument
    return found;
  }();
  run(state, gamma);
}

}  // namespace

BENCHMARK(BM_PsiThroughTheChain);
BENCHMARK(BM_ComplexGammaBuiltIn);
BENCHMARK_MAIN();
