// Name look-ups of the engine's environments: a table environment of 100 to 100,000 names (the
// goal: 10,000 names looked up in logarithmic time), and the restricted environment's tree.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "collector/garbage_collector.h"
#include "compiler/environments.h"
#include "platform/class_table.h"
#include "platform/module.h"
#include "testsupport/value_cast.h"
#include "valuehelpers/environment.h"
#include "values/views.h"

namespace {

// One collector object for the program, made through the collector module's class factory.
ItsAllocator* allocator() {
  static ItsAllocator* gc = [] {
    using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
    HMODULE module = LoadLibraryA("collector.dll");
    auto get = module ? reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"))
                      : nullptr;
    ts::ComPtr<IClassFactory> factory;
    void* object = nullptr;
    if (get == nullptr ||
        get(CLSID_GarbageCollector, IClassFactory::iid, reinterpret_cast<void**>(&factory)) != S_OK ||
        factory->CreateInstance(nullptr, ItsAllocator::iid, &object) != S_OK) {
      std::fprintf(stderr, "environment_bench: cannot create the collector object\n");
      std::exit(1);
    }
    return static_cast<ItsAllocator*>(object);
  }();
  return gc;
}

std::vector<std::string> names(int n) {
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) out.push_back("name" + std::to_string(k * 7919 % n));
  return out;
}

using ts::testing::value;

void BM_TableEnvLookup(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = names(n);
  Cons* pairs = nullptr;
  for (const std::string& k : keys) {
    Anyval* name = value(aString::mk(gc, k.c_str()));
    Anyval* pair = value(aList::mk(gc, Cons::mk(gc, name, Cons::mk(gc, name, nullptr)), 0));
    pairs = Cons::mk(gc, pair, pairs);
  }
  Anyval* env_value = make_table_env(gc, pairs);
  Environment* env = environment_of(env_value);
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(env->lookup(keys[k].c_str()));
    if (++k == keys.size()) k = 0;
  }
  state.SetComplexityN(n);
  benchmark::DoNotOptimize(env_value);
}
BENCHMARK(BM_TableEnvLookup)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oLogN);

// Names unknown to the table miss after one descent as well.
void BM_TableEnvMiss(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  const int n = static_cast<int>(state.range(0));
  NameTree* tree = NameTree::make(gc);
  for (const std::string& k : names(n)) tree->insert(k.c_str(), nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(tree->find("name-unknown"));
  state.SetComplexityN(n);
}
BENCHMARK(BM_TableEnvMiss)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oLogN);

// Building a restricted environment of n allowed names.
void BM_RestrictedEnvBuild(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> keys = names(n);
  std::vector<const char*> array;
  for (const std::string& k : keys) array.push_back(k.c_str());
  array.push_back(nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(new_restricted_env(nullptr, gc, array.data()));
  state.SetComplexityN(n);
}
BENCHMARK(BM_RestrictedEnvBuild)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
