// The plot working set and the point store.
#include "working_set.h"

#include <cmath>
#include <cstring>

#include "platform/fp_guard.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace plot {

constinit sComplex UnsetNumber{Num, {kUnset, 0.0}};
constinit sComplex GapNumber{Num, {kGap, 0.0}};
sPair GapPair{APair, reinterpret_cast<sAnyval*>(&GapNumber), reinterpret_cast<sAnyval*>(&GapNumber)};

std::unique_ptr<TraceInfo> make_trace(const sAnyval* item) {
  if (item == nullptr || item->type != APair) return nullptr;
  const auto* pair = reinterpret_cast<const sPair*>(item);
  const scalar_val kind = number_parts(pair->_first);
  if (!(std::fabs(kind.rp) < 3)) return nullptr;
  auto* description = static_cast<Anyval*>(pair->_second);
  switch (static_cast<int>(std::trunc(kind.rp))) {
    case 0: return std::make_unique<VectorTrace>(description);
    case 1: return std::make_unique<RangedTrace>(description);
    case 2: return std::make_unique<QuickPlotTrace>(description);
    default: return nullptr;
  }
}

namespace {

double* new_plane(ItsAllocator* gc, int64_t doubles) {
  if (doubles < 0 || doubles > INT32_MAX / 8) return nullptr;
  double* plane = nullptr;
  try {
    if (FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(doubles)))) return nullptr;
  } catch (const char*) {  // the allocator refuses sizes beyond its limit by a message key
    return nullptr;
  }
  return plane;
}

}  // namespace

std::unique_ptr<PlotWorkingSet> InitPlotWorkingSet(ItsAllocator* gc, int n) {
  auto ws = std::make_unique<PlotWorkingSet>();
  ws->count_a = ws->count_b = static_cast<int16_t>(n);
  ws->info = new_plane(gc, kInfoSlots);
  if (ws->info == nullptr) return nullptr;
  std::memset(ws->info, 0, sizeof(double) * kInfoSlots);
  for (int k = kQuickLowY; k <= kScaleLowY; ++k) ws->info[k] = kUnset;
  ws->info[kRobustLowY] = ws->info[kRobustHighY] = kUnset;
  return ws;
}

void InitPlotInfo(double* info, int32_t& counter) {
  for (int k = 0; k < 8; k += 2) {
    info[k] = kEmptyMin;
    info[k + 1] = kEmptyMax;
  }
  for (int k = kQuickLowY; k <= kQuickHighX; ++k) info[k] = kUnset;
  info[kRobustLowY] = info[kRobustHighY] = kUnset;
  info[kTrace0MinYAt] = info[kTrace0MaxYAt] = 0;
  counter = 0;
}

double* AllocTracePoints(ItsAllocator* gc, PlotWorkingSet& ws, int64_t count, int trace) {
  if (count < 0 || count >= INT32_MAX / 2) return nullptr;
  double* points = new_plane(gc, 2 * (count + 1));
  if (points == nullptr) return nullptr;
  // The spare point behind the last one holds a gap, never stale bits.
  points[2 * count] = points[2 * count + 1] = kGap;
  TraceEntry& entry = ws.table[static_cast<size_t>(trace)];
  entry.count = static_cast<int32_t>(count);
  entry.points = points;
  return points;
}

bool IsComplexValue(const scalar_val& z) {
  if (z.ip == 0) return false;
  const double m = std::hypot(z.rp, z.ip);
  if (std::isinf(m)) return true;
  return m > 0 && std::fabs(z.ip) / m > 1e-10;
}

scalar_val number_parts(const sAnyval* v) {
  if (v == nullptr || v->type != Num) return {0.0, 0.0};
  return reinterpret_cast<const sComplex*>(v)->data;
}

bool StorePlotPoint(const scalar_val& x, const scalar_val& y, const TraceRun& run, int64_t index) {
  PlotWorkingSet& ws = *run.ws;
  double* info = ws.info;
  // A NaN cannot be drawn: it is a gap like any other unusable coordinate.
  const bool valid = !IsComplexValue(x) && !IsComplexValue(y) && !(run.x_log && !(x.rp > 0)) &&
                     !(run.y_log && !(y.rp > 0)) && x.rp != kGap && y.rp != kGap &&
                     !std::isnan(x.rp) && !std::isnan(y.rp);
  double* point = ws.table[static_cast<size_t>(run.trace)].points + 2 * index;
  if (valid) {
    if (x.rp < info[kMinX]) info[kMinX] = x.rp;
    if (x.rp > info[kMaxX]) info[kMaxX] = x.rp;
    *run.any_point = true;
  }
  point[0] = valid ? x.rp : kGap;
  if (valid) {
    if (run.polar) {
      const double r = std::fabs(y.rp);
      if (r < info[kMinY]) info[kMinY] = r;
      if (r > info[kMaxY]) info[kMaxY] = r;
    } else {
      if (y.rp < info[kMinY]) info[kMinY] = y.rp;
      if (y.rp > info[kMaxY]) info[kMaxY] = y.rp;
      if (run.trace == 0) {
        if (x.rp < info[kTrace0MinX]) info[kTrace0MinX] = x.rp;
        if (x.rp > info[kTrace0MaxX]) info[kTrace0MaxX] = x.rp;
        if (y.rp < info[kTrace0MinY]) {
          info[kTrace0MinY] = y.rp;
          info[kTrace0MinYAt] = ws.trace0_counter;
        }
        if (y.rp > info[kTrace0MaxY]) {
          info[kTrace0MaxY] = y.rp;
          info[kTrace0MaxYAt] = ws.trace0_counter;
        }
      }
    }
  }
  point[1] = valid ? y.rp : kGap;
  if (run.trace == 0) ++ws.trace0_counter;
  return valid;
}

int eval_function(XfnCallContext* ctx, Anyval* f, Cons* args, Anyval*& out) {
  sAnyval* result = nullptr;
  HRESULT status = 0;
  {
    ts::FpGuard own;  // the function's faults stay inside it
    status = ctx->callback->EvalLambda(reinterpret_cast<sLambda*>(f), args, &result);
  }
  out = static_cast<Anyval*>(result);
  if (status == 1) return 1;
  if (out == nullptr) out = error_value(ctx->gc, keys::MUST_BE_FUNCTION, 0, 0);
  return 0;
}

}  // namespace plot
