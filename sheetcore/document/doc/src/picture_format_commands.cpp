// Rewriting the picture header an equation's current node carries.
#include <cstring>

#include "bitmaps/picture_headers.h"
#include "records/block_pool.h"
#include "sheetcore/document.h"

namespace {

// Picture sizes are counted in the document's grid steps.
PictureGrid picture_grid(const docDocument& doc) {
  const shpPoint g = doc.grid();
  return PictureGrid{g.x > 0 ? g.x : 1, g.y > 0 ? g.y : 1};
}

// The equation whose cursor is on a node, or null.
docRegion* current_node_region(const docDocument& doc) {
  docRegion* region = doc.current_region();
  return region != nullptr && region->calculates() && region->has_cursor_node() ? region : nullptr;
}

// The node takes a copy of the header printed into a pool block, which goes back to the pool.
void take_header(docRegion* region, char* block) {
  const size_t n = strnlen(block, kPictureHeaderBlock);
  char* text = new char[n + 1];
  std::memcpy(text, block, n);
  text[n] = 0;
  pool_free(block, kPictureHeaderBlock);
  region->set_cursor_node_text(text);
}

}  // namespace

int docDocument::set_bitmap_format(const char* text) {
  docRegion* region = current_node_region(*this);
  if (region == nullptr) return 0;
  char* block = nullptr;
  if (!bitmap_header_from_format(text, picture_grid(*this), &block)) return 0;
  take_header(region, block);
  return 1;
}

int docDocument::change_metafile_format(int width, int height, int border) {
  docRegion* region = current_node_region(*this);
  if (region == nullptr || region->cursor_node_text() == nullptr) return 0;
  const PictureGrid grid = picture_grid(*this);
  MetafileHeader header;
  if (scan_metafile_header(region->cursor_node_text(), grid, header) < 7 || width < 0 || height < 0) return 0;
  header.width = width;
  header.height = height;
  header.border = border != 0 ? 1 : 0;
  char* block = nullptr;
  format_metafile_header(&block, grid, header);
  if (block == nullptr) return 0;
  take_header(region, block);
  return 1;
}
