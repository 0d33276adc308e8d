// The table layout of a web page: the regions' edges make a grid, each region a cell spanning
// the grid lines of its box, filler cells the rest. Two regions in one grid cell throw
// std::runtime_error("HTMLRegionOverlap").
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mathml/block_alloc.h"

class docRegion;
class HTMLWriter;
struct ITsxComponent;
struct IWriteBitmap;

// What every region's export receives besides the writer.
struct HtmlRegionContext {
  ITsxComponent* mathml = nullptr;
  IWriteBitmap* bitmaps = nullptr;
  const char* image_folder = "";
  const char* data_folder = "";
  bool include_data = false;
};

// Half-open grid ranges: rows [row0, row1), columns [col0, col1).
struct CellBlock {
  int row0 = 0, row1 = 0, col1 = 0, col0 = 0;
  int rows() const { return row1 - row0; }
  int cols() const { return col1 - col0; }
};

// Whether `outer` covers all of `inner`.
bool cell_block_contains(const CellBlock& outer, const CellBlock& inner);
bool cell_blocks_meet(const CellBlock& a, const CellBlock& b);
// The pieces of a block: four quadrants, two halves, or the single cell itself.
std::vector<CellBlock> split_cell_block(const CellBlock& b);
// Grid line index of each position (same order as given) at the tolerance.
std::vector<int> map_positions_to_grid_lines(const std::vector<int32_t>& positions, int tolerance);

class htmlReg {
 public:
  virtual ~htmlReg() = default;
  virtual void write(HTMLWriter& writer, const HtmlRegionContext& ctx) const = 0;
};

class tsRegionWrapper final : public htmlReg {
 public:
  explicit tsRegionWrapper(docRegion* region) : region_(region) {}
  void write(HTMLWriter& writer, const HtmlRegionContext& ctx) const override;
  docRegion* region() const { return region_; }

 private:
  docRegion* region_;
};

// A cell: a region's wrapper, or none for a filler cell.
class tableElement final : public htmlReg {
 public:
  tableElement(const CellBlock& block, const htmlReg* content) : block(block), content(content) {}
  void write(HTMLWriter& writer, const HtmlRegionContext& ctx) const override;
  CellBlock block;
  const htmlReg* content;
};

// A list of pointers whose storage comes from the layout's allocator (items are never
// destroyed one by one: everything goes with the allocator). Any length can be held.
template <class T>
class ArenaList {
 public:
  explicit ArenaList(mathml::alloc& arena) : arena_(&arena) {}
  void push_back(T* item) {
    if (size_ == capacity_) grow();
    items_[size_++] = item;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* operator[](size_t i) const { return items_[i]; }
  T** begin() const { return items_; }
  T** end() const { return items_ + size_; }

 private:
  void grow() {
    const size_t capacity = capacity_ == 0 ? 8 : capacity_ * 2;
    T** items = static_cast<T**>(arena_->allocate(capacity * sizeof(T*)));
    for (size_t i = 0; i < size_; ++i) items[i] = items_[i];
    items_ = items;
    capacity_ = capacity;
  }
  mathml::alloc* arena_;
  T** items_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};
using ElementList = ArenaList<tableElement>;

class htmlTable final : public htmlReg {
 public:
  // Arranges the elements (region cells) into a full table; throws "HTMLRegionOverlap".
  htmlTable(mathml::alloc& arena, const ElementList& elements);
  void write(HTMLWriter& writer, const HtmlRegionContext& ctx) const override;
  const ElementList& elements() const { return elements_; }

 private:
  void place_block(const CellBlock& block, const ElementList& meeting);
  mathml::alloc& arena_;
  ElementList elements_;
};

class htmlSequence final : public htmlReg {
 public:
  explicit htmlSequence(mathml::alloc& arena) : items_(arena) {}
  void add(const htmlReg* item) { items_.push_back(item); }
  void write(HTMLWriter& writer, const HtmlRegionContext& ctx) const override;
  const ArenaList<const htmlReg>& items() const { return items_; }

 private:
  ArenaList<const htmlReg> items_;
};

// The layout of the regions (document order): one table, or with `multiple_tables` a sequence
// of bands. Items live in the allocator.
const htmlReg* make_html_layout(mathml::alloc& arena, const std::vector<docRegion*>& regions, int tolerance,
                                bool multiple_tables);
// The steps of the layout over bare boxes: a box's rows reach from its top to the larger of
// its bottom and its baseline.
struct LayoutBox {
  int32_t top = 0, bottom = 0, left = 0, right = 0;
};
// One region cell per box (with the content of the same index), its edges mapped to grid lines.
ElementList make_grid_elements(mathml::alloc& arena, const std::vector<LayoutBox>& boxes, int tolerance,
                               const std::vector<const htmlReg*>& contents);
// The table, or with `multiple_tables` the sequence of bands; throws "HTMLRegionOverlap".
const htmlReg* arrange_elements(mathml::alloc& arena, const ElementList& elements, bool multiple_tables);
// The bands: runs of elements (by first row, then column) each ended by an element alone on
// all its rows and wider than one column.
std::vector<std::vector<tableElement*>> split_into_bands(const ElementList& elements);
