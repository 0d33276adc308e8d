// The worksheet adapter's round trip: an n x n matrix handed to a component that copies its
// input to its output, and read back as an engine value.
#include <benchmark/benchmark.h>

#include "testsupport/test_collector.h"
#include "lwfc/exec_interfaces.h"
#include "tsx_component.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace {

class CopyComponent final : public ILWObjectExec {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid != IUnknown::iid && riid != ILWObjectExec::iid) return E_NOINTERFACE;
    *out = this;
    return S_OK;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetPortCounts(int32_t* in, int32_t* out) override {
    *in = *out = 1;
    return S_OK;
  }
  HRESULT SetState(int32_t) override { return S_OK; }
  HRESULT IsStepEnabled() override { return S_OK; }
  HRESULT Step(uint32_t token) override {
    ILWDataType* v = nullptr;
    input_->Get(&v);
    if (v != nullptr) output_->Put(v);
    return container->StepComplete(nullptr, token);
  }
  HRESULT SetInputQueue(int32_t, ILWQueueInput* q) override {
    input_ = q;
    return S_OK;
  }
  HRESULT SetOutputQueue(int32_t, ILWQueueOutput* q) override {
    output_ = q;
    return S_OK;
  }
  ILWItemContainerExec* container = nullptr;

 private:
  ILWQueueInput* input_ = nullptr;
  ILWQueueOutput* output_ = nullptr;
};

void BM_AdapterRoundTrip(benchmark::State& state) {
  // The collector by ProgID: the adapter module's own entry points shadow the collector's.
  ItsAllocator* gc = ts::testing::test_collector();
  if (gc == nullptr) {
    state.SkipWithError("no collector (build home)");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  double* plane = aMatrix::mkDbl(gc, n * n);
  for (int k = 0; k < n * n; ++k) plane[k] = k;
  sAnyval* input = reinterpret_cast<sAnyval*>(aMatrix::mk(gc, n, n, plane, nullptr));
  void* object = nullptr;
  compadapter::create_tsx_component(nullptr, ITsxComponent2::iid, &object);
  ts::ComPtr<ITsxComponent2> adapter;
  adapter.Attach(static_cast<ITsxComponent2*>(object));
  ts::ComPtr<ILWItemContainerExec> container;
  adapter.QueryInterface(container);
  CopyComponent component;
  component.container = container.Get();
  adapter->Initialize(&component);
  XfnCallContext ctx{gc, nullptr};
  for (auto _ : state) {
    sAnyval* in[1] = {input};
    sAnyval* out = nullptr;
    if (adapter->Eval(&ctx, 1, in, &out) != S_OK || out == nullptr || out->type != Mat) {
      state.SkipWithError("round trip failed");
      break;
    }
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{n} * n * 8);
}
BENCHMARK(BM_AdapterRoundTrip)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
