// The working set of one "-DoPlot" call: sentinels, shared values, the trace kinds, the plot
// info, the trace table and the one routine that stores a point.
#pragma once

#include <cstdint>
#include <memory>

#include "gcext/gc_containers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace plot {

inline constexpr double kEmptyMin = 1e307;   // start of every running minimum
inline constexpr double kEmptyMax = -1e307;  // start of every running maximum
inline constexpr double kUnset = 2e307;      // a limit, marker or bound not given
inline constexpr double kGap = -2e307;       // both coordinates of a break in a trace

inline constexpr int kInfoSlots = 36;
inline constexpr int kMaxTraces = 16;
inline constexpr int64_t kPointBudget = 500000;
inline constexpr int kQuickPlotSamples = 1001;

// Plot info slots read or written by more than one place.
enum Slot : int {
  kMinX = 0, kMaxX = 1, kMinY = 2, kMaxY = 3,
  kTrace0MinX = 4, kTrace0MaxX = 5, kTrace0MinY = 6, kTrace0MaxY = 7,
  kQuickLowY = 8, kQuickHighY = 9, kQuickLowX = 10, kQuickHighX = 11,
  kScaleHighY = 12, kScaleLowY = 13, kMedianY = 14, kRobustLowY = 15, kRobustHighY = 16,
  kTrace0MinYAt = 17, kTrace0MaxYAt = 18, kCountA = 23, kCountB = 24,
  kAxisHighX = 25, kAxisLowX = 26, kAxisHighY = 27, kAxisLowY = 28, kLabels = 34,
};

// Shared values of the module, never changed.
extern sComplex UnsetNumber;  // 2e307 + 0i
extern sComplex GapNumber;    // -2e307 + 0i
extern sPair GapPair;         // (GapNumber, GapNumber)

class VectorTrace;
class RangedTrace;
class QuickPlotTrace;

// A trace of the request with its description (not owned).
class TraceInfo : public ts::gc_scanned {
 public:
  explicit TraceInfo(Anyval* description) : description_(description) {}
  virtual ~TraceInfo() = default;
  // The trace as its kind; null for the other kinds.
  VectorTrace* AsVectorTrace();
  RangedTrace* AsRangedTrace();
  QuickPlotTrace* AsQuickPlotTrace();
  Anyval* description() const { return description_; }

 private:
  Anyval* description_;
};

class VectorTrace final : public TraceInfo {
 public:
  using TraceInfo::TraceInfo;
};
class RangedTrace final : public TraceInfo {
 public:
  using TraceInfo::TraceInfo;
};
class QuickPlotTrace final : public TraceInfo {
 public:
  using TraceInfo::TraceInfo;
};

inline VectorTrace* TraceInfo::AsVectorTrace() { return dynamic_cast<VectorTrace*>(this); }
inline RangedTrace* TraceInfo::AsRangedTrace() { return dynamic_cast<RangedTrace*>(this); }
inline QuickPlotTrace* TraceInfo::AsQuickPlotTrace() { return dynamic_cast<QuickPlotTrace*>(this); }

// The trace object of a trace-list item (a pair (kind, description)); null for other kinds.
std::unique_ptr<TraceInfo> make_trace(const sAnyval* item);

struct TraceEntry {
  bool quick = false;         // a quick-plot trace
  int32_t count = 0;          // points reported
  double* points = nullptr;   // x0, y0, x1, y1 ... (count + 1 points), a collector plane
};

// Everything one call owns; scanned, so its planes and values stay alive during evaluation.
struct PlotWorkingSet : ts::gc_scanned {
  int16_t count_a = 0;
  int16_t count_b = 0;
  double* info = nullptr;  // kInfoSlots doubles, a collector plane
  ts::gc_vector<TraceEntry> table;
  Cons* labels = nullptr;  // last trace first
  int32_t trace0_counter = 0;

  double& slot(int k) { return info[k]; }
};

// Both counts n, the info zeroed with the robust and scaling slots unset; no table yet.
std::unique_ptr<PlotWorkingSet> InitPlotWorkingSet(ItsAllocator* gc, int n);
// The running extents empty, the robust slots unset, the trace-0 counter 0.
void InitPlotInfo(double* info, int32_t& counter);

// count + 1 points for `trace`, recorded with the count; null (entry unchanged) when the
// buffer cannot be had.
double* AllocTracePoints(ItsAllocator* gc, PlotWorkingSet& ws, int64_t count, int trace);

// True for a number whose imaginary part is not negligible.
bool IsComplexValue(const scalar_val& z);

// The shared flags of one trace's evaluation.
struct TraceRun {
  XfnCallContext* ctx;
  PlotWorkingSet* ws;
  bool y_log;
  bool x_log;
  bool polar;
  int trace;
  bool* any_point;
  Anyval** first_error;
};

// Stores (x, y) at `index` of the trace's buffer, a gap when unusable; keeps the extents.
bool StorePlotPoint(const scalar_val& x, const scalar_val& y, const TraceRun& run, int64_t index);

// The number of a number value (its real and imaginary parts); for other values (0, 0).
scalar_val number_parts(const sAnyval* v);

// Evaluates a user function outside the pack's floating-point guard: faults inside the
// function are its own. Answers the engine's status (non-zero: the user asked to stop).
int eval_function(XfnCallContext* ctx, Anyval* f, Cons* args, Anyval*& out);

}  // namespace plot
