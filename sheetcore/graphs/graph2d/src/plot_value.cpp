#include "sheetgraph/plot_value.h"

#include "graphs/plot_data_records.h"
#include "graphs/plot_limits.h"
#include "values/embedded.h"
#include "values/records.h"
#include "values/views.h"

namespace plot_value_cpp {

const sMatrix* as_matrix(const sAnyval* v) {
  if (v == nullptr || (v->type != Mat && v->type != UMat)) return nullptr;
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  if (m->data.rvp == nullptr || m->data.dims[0] < 0 || m->data.dims[1] < 0) return nullptr;
  return m;
}

size_t element_count(const sMatrix& m) {
  return static_cast<size_t>(m.data.dims[0]) * static_cast<size_t>(m.data.dims[1]);
}

}  // namespace plot_value_cpp

PlotData plot_data_from_value(const sAnyval* v) {
  using namespace plot_value_cpp;
  PlotData data;
  if (v != nullptr && v->type == APair) v = reinterpret_cast<const sPair*>(v)->_first;
  if (v != nullptr && v->type == UnitedValue) v = reinterpret_cast<const sPair*>(v)->_second;
  const sMatrix* column = as_matrix(v);
  if (column == nullptr || element_count(*column) < 2) return data;
  const sMatrix* info = as_matrix(embedded_value(column->data.rvp[0]));
  if (info == nullptr) return data;
  // Row 0, column c of the info matrix lies at c x rows of its real plane.
  const int rows = info->data.dims[0] > 0 ? info->data.dims[0] : 1;
  for (int c = 0; c < info->data.dims[1]; ++c) {
    const double x = info->data.rvp[static_cast<size_t>(c) * rows];
    data.info.push_back(is_embedded(x) ? kInfoUnset : x);
  }
  if (data.info.size() < INFO_COLUMNS) data.info.resize(INFO_COLUMNS, kInfoUnset);
  for (size_t k = 2; k < element_count(*column) && data.traces.size() < kTraceCount; ++k) {
    std::vector<double> points;
    if (const sMatrix* trace = as_matrix(embedded_value(column->data.rvp[k]))) {
      const size_t n = element_count(*trace) / 2 * 2;
      points.assign(trace->data.rvp, trace->data.rvp + n);
    }
    data.traces.push_back(std::move(points));
  }
  return data;
}
