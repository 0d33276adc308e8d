#include "graphs/graph_product_data.h"

#include <limits>

#include "records/block_pool.h"
#include "sheetmath/tree.h"

namespace {

GraphProductSendHandler g_send_handler = nullptr;
GraphProductItemRelease g_item_release = nullptr;

constexpr size_t kSendBufferSize = 260;

size_t values_size(const GraphProductSeries& s) {
  return static_cast<size_t>(s.rows) * static_cast<size_t>(s.columns) * sizeof(double);
}
size_t pointers_size(const GraphProductSeries& s) {
  return static_cast<size_t>(s.columns) * sizeof(double*);
}

// The pointer array and one block of values behind it; null when either cannot be had.
double** allocate_part(const GraphProductSeries& s) {
  auto** columns = static_cast<double**>(pool_alloc_zeroed(pointers_size(s)));
  auto* values = static_cast<double*>(pool_alloc_zeroed(values_size(s)));
  if (!columns || !values) {
    pool_free(columns, pointers_size(s));
    pool_free(values, values_size(s));
    return nullptr;
  }
  for (int32_t c = 0; c < s.columns; ++c) columns[c] = values + static_cast<size_t>(c) * s.rows;
  return columns;
}

void free_part(double**& part, const GraphProductSeries& s) {
  if (!part) return;
  pool_free(part[0], values_size(s));
  pool_free(part, pointers_size(s));
  part = nullptr;
}

}  // namespace

VexoPlotData::VexoPlotData(int32_t type, int32_t count) : plot_type(type) {
  if (count <= 0) return;
  const auto n = static_cast<size_t>(count);
  index = static_cast<GraphProductIndexEntry*>(pool_alloc_zeroed(n * sizeof *index));
  series = static_cast<GraphProductSeries*>(pool_alloc_zeroed(n * sizeof *series));
  if (!index || !series) {
    pool_free(index, n * sizeof *index);
    pool_free(series, n * sizeof *series);
    index = nullptr;
    series = nullptr;
    return;
  }
  series_count = count;
  for (size_t i = 0; i < n; ++i) {
    series[i] = GraphProductSeries{};
    index[i] = GraphProductIndexEntry{0, &series[i]};
  }
}

VexoPlotData::~VexoPlotData() {
  const auto n = static_cast<size_t>(series_count);
  for (size_t i = 0; i < n; ++i) {
    free_part(series[i].real, series[i]);
    free_part(series[i].imaginary, series[i]);
  }
  pool_free(series, n * sizeof *series);
  pool_free(index, n * sizeof *index);
  if (item) {
    tree* node = item;
    item = nullptr;
    if (g_item_release) g_item_release(node);
  }
}

bool VexoPlotData::allocate_series(int32_t i, int32_t rows, int32_t columns, bool imaginary) {
  if (i < 0 || i >= series_count || rows <= 0 || columns <= 0) return false;
  GraphProductSeries& s = series[i];
  if (s.real) return false;
  constexpr auto kMostValues = std::numeric_limits<int32_t>::max() / sizeof(double);
  if (static_cast<uint64_t>(rows) * static_cast<uint64_t>(columns) > kMostValues) return false;
  s.rows = rows;
  s.columns = columns;
  s.real = allocate_part(s);
  if (s.real && imaginary) {
    s.imaginary = allocate_part(s);
    if (!s.imaginary) free_part(s.real, s);
  }
  if (!s.real) {
    s.rows = 0;
    s.columns = 0;
    return false;
  }
  return true;
}

shpBox VexoPlotData::item_box() const { return item ? item->box : shpBox(0, 0, 0, 0, 0, 0); }

void VexoPlotData::clear_item_box() {
  if (item) item->box = shpBox(0, 0, 0, 0, 0, 0);
}

int VexoPlotData::send_plot() {
  if (!g_send_handler) return 0;
  char buffer[kSendBufferSize] = {};
  return g_send_handler(plot_type, 1, index, buffer);
}

void set_graph_product_send_handler(GraphProductSendHandler handler) { g_send_handler = handler; }
void reset_graph_product_send_handler() { g_send_handler = nullptr; }
void set_graph_product_item_release(GraphProductItemRelease release) { g_item_release = release; }
void reset_graph_product_item_release() { g_item_release = nullptr; }
