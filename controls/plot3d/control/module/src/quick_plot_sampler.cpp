#include "quick_plot_sampler.h"

#include "values/records.h"

namespace plot3d {
namespace {

aLambda* sampled_function(const sAnyval* v) { return const_cast<aLambda*>(static_cast<const aLambda*>(reinterpret_cast<const sLambda*>(v))); }

std::string sampling_error_text(const sAnyval* v) {
  if (v == nullptr || v->type != Err) return {};
  const sString* d = reinterpret_cast<const sError*>(v)->description;
  return d != nullptr && d->data.val != nullptr ? d->data.val : "";
}

}  // namespace

const sAnyval* PackSampler::sample(const sAnyval* const* functions, int count, int variables, const QuickPlotData& q,
                                   std::string& failure) {
  if (!pack_.bound() || ctx_ == nullptr || ctx_->callback == nullptr || ctx_->gc == nullptr) {
    failure = kNoGraphicsPack;
    return nullptr;
  }
  const int m = q.M, n = q.N, flag = q.flag;
  const Anyval* samples = nullptr;
  if (count == 3) {
    aLambda* x = sampled_function(functions[0]);
    aLambda* y = sampled_function(functions[1]);
    aLambda* z = sampled_function(functions[2]);
    samples = variables == 1 ? pack_.space3(ctx_, x, y, z, q.U0, q.U1, m, flag)
                             : pack_.mesh3(ctx_, x, y, z, q.U0, q.U1, q.V0, q.V1, m, n, flag);
  } else {
    aLambda* f = sampled_function(functions[0]);
    samples = variables == 1 ? pack_.space(ctx_, f, q.U0, q.U1, m, flag)
                             : pack_.mesh(ctx_, f, q.U0, q.U1, q.V0, q.V1, m, n, flag);
  }
  if (samples != nullptr && samples->type == Err) {
    failure = sampling_error_text(samples);
    samples = nullptr;
  }
  if (samples == nullptr && failure == kInterrupted) throw PlotInterrupted();
  return samples;
}

}  // namespace plot3d
