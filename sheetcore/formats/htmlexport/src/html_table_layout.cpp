#include "htmlexport/html_table_layout.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <stdexcept>

#include "htmlwriter/html_writer.h"
#include "sheetcore/region.h"

namespace {

[[noreturn]] void overlap() { throw std::runtime_error("HTMLRegionOverlap"); }

template <class T, class... Args>
T* make(mathml::alloc& arena, Args&&... args) {
  return new (arena.allocate(sizeof(T))) T(std::forward<Args>(args)...);
}

bool by_row_then_column(const tableElement* a, const tableElement* b) {
  return a->block.row0 != b->block.row0 ? a->block.row0 < b->block.row0 : a->block.col0 < b->block.col0;
}

ElementList meeting(mathml::alloc& arena, const CellBlock& piece, const ElementList& from) {
  ElementList out(arena);
  for (tableElement* e : from) {
    if (cell_blocks_meet(piece, e->block)) out.push_back(e);
  }
  return out;
}

}  // namespace

bool cell_block_contains(const CellBlock& outer, const CellBlock& inner) {
  return outer.row0 <= inner.row0 && inner.row1 <= outer.row1 && outer.col0 <= inner.col0 && inner.col1 <= outer.col1;
}

bool cell_blocks_meet(const CellBlock& a, const CellBlock& b) {
  return a.row0 < b.row1 && b.row0 < a.row1 && a.col0 < b.col1 && b.col0 < a.col1;
}

std::vector<CellBlock> split_cell_block(const CellBlock& b) {
  const int mid_row = (b.row0 + b.row1) / 2;
  const int mid_col = (b.col0 + b.col1) / 2;
  if (b.rows() > 1 && b.cols() > 1) {
    return {{b.row0, mid_row, mid_col, b.col0},
            {b.row0, mid_row, b.col1, mid_col},
            {mid_row, b.row1, mid_col, b.col0},
            {mid_row, b.row1, b.col1, mid_col}};
  }
  if (b.cols() > 1) return {{b.row0, b.row1, mid_col, b.col0}, {b.row0, b.row1, b.col1, mid_col}};
  if (b.rows() > 1) return {{b.row0, mid_row, b.col1, b.col0}, {mid_row, b.row1, b.col1, b.col0}};
  return {b};
}

std::vector<int> map_positions_to_grid_lines(const std::vector<int32_t>& positions, int tolerance) {
  std::vector<size_t> order(positions.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return positions[a] < positions[b]; });
  std::vector<int> line(positions.size(), 0);
  int index = -1;
  int64_t opened = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const int64_t p = positions[order[k]];
    if (k == 0 || p - opened > tolerance) {
      ++index;
      opened = p;
    }
    line[order[k]] = index;
  }
  return line;
}

// ---- the table

htmlTable::htmlTable(mathml::alloc& arena, const ElementList& elements) : arena_(arena), elements_(arena) {
  for (tableElement* e : elements) elements_.push_back(e);
  if (elements.size() == 1) return;
  CellBlock bounds{0, 0, 0, 0};
  if (!elements.empty()) {
    bounds = elements[0]->block;
    for (const tableElement* e : elements) {
      bounds.row0 = std::min(bounds.row0, e->block.row0);
      bounds.row1 = std::max(bounds.row1, e->block.row1);
      bounds.col1 = std::max(bounds.col1, e->block.col1);
      bounds.col0 = std::min(bounds.col0, e->block.col0);
    }
  }
  if (elements.empty()) {
    elements_.push_back(make<tableElement>(arena_, bounds, nullptr));
    return;
  }
  const std::vector<CellBlock> pieces = split_cell_block(bounds);
  if (pieces.size() == 1) overlap();
  for (const CellBlock& piece : pieces) place_block(piece, meeting(arena_, piece, elements));
  std::stable_sort(elements_.begin(), elements_.end(), by_row_then_column);
}

void htmlTable::place_block(const CellBlock& block, const ElementList& in_block) {
  if (in_block.empty()) {
    elements_.push_back(make<tableElement>(arena_, block, nullptr));
    return;
  }
  if (in_block.size() == 1 && cell_block_contains(in_block[0]->block, block)) return;
  const std::vector<CellBlock> pieces = split_cell_block(block);
  if (pieces.size() == 1) overlap();
  for (const CellBlock& piece : pieces) place_block(piece, meeting(arena_, piece, in_block));
}

void htmlTable::write(HTMLWriter& writer, const HtmlRegionContext& ctx) const {
  const htmlExportOptions& o = writer.options();
  std::string open = "<table";
  if (o.border != 0) open += " border=\"" + std::to_string(o.border) + "\"";
  if (o.cell_spacing != 0) open += " cellspacing=\"" + std::to_string(o.cell_spacing) + "\"";
  if (writer.layout_width() > 0) open += " width=\"" + std::to_string(writer.layout_width()) + "\"";
  writer.write_direct(open + ">\n<tr>\n");
  const tableElement* previous = nullptr;
  for (const tableElement* e : elements_) {
    if (previous != nullptr && previous->block.row0 != e->block.row0) writer.write_direct("</tr>\n<tr>\n");
    e->write(writer, ctx);
    previous = e;
  }
  writer.write_direct("</tr>\n</table>\n");
}

void tableElement::write(HTMLWriter& writer, const HtmlRegionContext& ctx) const {
  const htmlExportOptions& o = writer.options();
  std::string open = "<td";
  if (block.rows() > 1) open += " rowspan=\"" + std::to_string(block.rows()) + "\"";
  if (block.cols() > 1) open += " colspan=\"" + std::to_string(block.cols()) + "\"";
  if (!o.align.empty()) open += " align=\"" + html_escape_attribute(o.align) + "\"";
  if (!o.valign.empty()) open += " valign=\"" + html_escape_attribute(o.valign) + "\"";
  writer.write_direct(open + ">\n");
  if (content != nullptr) content->write(writer, ctx);
  else writer.write_direct(o.filler);  // the user's own markup, like a page template
  writer.write_direct("</td>\n");
}

void tsRegionWrapper::write(HTMLWriter& writer, const HtmlRegionContext& ctx) const {
  if (region_ == nullptr) return;
  region_->export_html(&writer, ctx.mathml, ctx.bitmaps, ctx.image_folder, ctx.data_folder, false, ctx.include_data);
}

void htmlSequence::write(HTMLWriter& writer, const HtmlRegionContext& ctx) const {
  for (const htmlReg* item : items_) item->write(writer, ctx);
}

// ---- building

ElementList make_grid_elements(mathml::alloc& arena, const std::vector<LayoutBox>& boxes, int tolerance,
                               const std::vector<const htmlReg*>& contents) {
  const size_t n = boxes.size();
  std::vector<int32_t> rows(2 * n), cols(2 * n);
  for (size_t i = 0; i < n; ++i) {
    rows[2 * i] = boxes[i].top;
    rows[2 * i + 1] = boxes[i].bottom;
    cols[2 * i] = boxes[i].left;
    cols[2 * i + 1] = boxes[i].right;
  }
  const std::vector<int> row_lines = map_positions_to_grid_lines(rows, tolerance);
  const std::vector<int> col_lines = map_positions_to_grid_lines(cols, tolerance);
  ElementList out(arena);
  for (size_t i = 0; i < n; ++i) {
    const CellBlock block{row_lines[2 * i], row_lines[2 * i + 1], col_lines[2 * i + 1], col_lines[2 * i]};
    // A box thinner than the tolerance has no cell of its own.
    if (block.rows() <= 0 || block.cols() <= 0) overlap();
    out.push_back(make<tableElement>(arena, block, i < contents.size() ? contents[i] : nullptr));
  }
  return out;
}

std::vector<std::vector<tableElement*>> split_into_bands(const ElementList& elements) {
  int rows = 0;
  for (const tableElement* e : elements) rows = std::max(rows, e->block.row1);
  std::vector<int> cover(static_cast<size_t>(rows), 0);
  for (const tableElement* e : elements) {
    for (int r = e->block.row0; r < e->block.row1; ++r) ++cover[static_cast<size_t>(r)];
  }
  std::vector<tableElement*> sorted(elements.begin(), elements.end());
  std::stable_sort(sorted.begin(), sorted.end(), by_row_then_column);
  std::vector<std::vector<tableElement*>> bands(1);
  for (tableElement* e : sorted) {
    bands.back().push_back(e);
    bool alone = e->block.cols() > 1;
    for (int r = e->block.row0; alone && r < e->block.row1; ++r) alone = cover[static_cast<size_t>(r)] == 1;
    if (alone) bands.emplace_back();
  }
  if (bands.back().empty()) bands.pop_back();
  return bands;
}

const htmlReg* arrange_elements(mathml::alloc& arena, const ElementList& elements, bool multiple_tables) {
  if (!multiple_tables) return make<htmlTable>(arena, arena, elements);
  auto* sequence = make<htmlSequence>(arena, arena);
  for (const std::vector<tableElement*>& band : split_into_bands(elements)) {
    if (band.size() == 1 && band[0]->content != nullptr) {
      sequence->add(band[0]->content);
      continue;
    }
    ElementList list(arena);
    for (tableElement* e : band) list.push_back(e);
    sequence->add(make<htmlTable>(arena, arena, list));
  }
  return sequence;
}

const htmlReg* make_html_layout(mathml::alloc& arena, const std::vector<docRegion*>& regions, int tolerance,
                                bool multiple_tables) {
  std::vector<LayoutBox> boxes;
  std::vector<const htmlReg*> contents;
  boxes.reserve(regions.size());
  contents.reserve(regions.size());
  for (docRegion* region : regions) {
    const shpBox b = region->getBox();
    boxes.push_back({b.top(), std::max(b.bottom(), b.alignPtY()), b.left(), b.right()});
    contents.push_back(make<tsRegionWrapper>(arena, region));
  }
  return arrange_elements(arena, make_grid_elements(arena, boxes, tolerance, contents), multiple_tables);
}
