// The data record of a graph-product plot node: the plot type, the series of data handed to
// the graphing product, and the node of the embedded graph item. Arrays and series data come
// from the block pool and go back with the sizes they were taken with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sheetcore/geometry.h"

class tree;

// The operator's plot types, by number.
inline constexpr const char* kGraphProductPlotTypes[] = {
    "Lineplot", "Scatter", "Lineonly", "Spline", "Lowess", "Wls", "Curvefit", "Cfln",
    "Cflog", "Cfpower", "Cfexp", "Cfpoly", "Barplot", "Polarline", "Polarscatter", "Smithplot"};

// The most series a record read from a file is given.
inline constexpr int32_t kMaxGraphProductSeries = 64;

struct GraphProductSeries {
  int32_t rows = 0;
  int32_t columns = 0;
  double** real = nullptr;       // `columns` pointers into one block of rows x columns doubles
  double** imaginary = nullptr;  // the same layout, or null
};

struct GraphProductIndexEntry {
  int32_t word = 0;
  GraphProductSeries* series = nullptr;
};

class VexoPlotData {
 public:
  // Allocation failure leaves a record of no series (series_count 0).
  VexoPlotData(int32_t plot_type, int32_t series_count);
  ~VexoPlotData();
  VexoPlotData(const VexoPlotData&) = delete;
  VexoPlotData& operator=(const VexoPlotData&) = delete;

  // Gives series i a zeroed block of rows x columns values (and one for the imaginary parts
  // when asked); false when i is out of range, a size is not positive, the block would pass
  // the pool's reach or no memory is left. A series that has data keeps it.
  bool allocate_series(int32_t i, int32_t rows, int32_t columns, bool imaginary);

  tree* item_node() const { return item; }
  void attach_item(tree* node) { item = node; }
  // The box of the item node; an empty box without one.
  shpBox item_box() const;
  void clear_item_box();
  // Hands the plot to the process-wide handler; 0 without one.
  int send_plot();

  tree* item = nullptr;
  GraphProductIndexEntry* index = nullptr;
  GraphProductSeries* series = nullptr;
  int32_t series_count = 0;
  int32_t plot_type = 0;
  int32_t reserved = 0;
};

// The process-wide handler sending a plot calls: (plot type, 1, index, 260-character buffer).
using GraphProductSendHandler = int (*)(int32_t plot_type, int32_t flag,
                                        GraphProductIndexEntry* index, char* buffer);
void set_graph_product_send_handler(GraphProductSendHandler handler);
void reset_graph_product_send_handler();
// What destroying a record does with an attached item node (nothing until one is set).
using GraphProductItemRelease = void (*)(tree* item);
void set_graph_product_item_release(GraphProductItemRelease release);
void reset_graph_product_item_release();
