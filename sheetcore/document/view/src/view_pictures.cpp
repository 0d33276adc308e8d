// Pictures inserted at a point through the view: a metafile or bitmap region placed there,
// marked, given an insertion undo unit, with the free cursor beside it.
#include <algorithm>
#include <memory>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/document_view.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"

void adjust_negative_regions(docDocument& doc) {
  std::vector<docRegion*> marked;
  doc.get_marked_regions(marked);
  int32_t least = 0;
  for (docRegion* r : marked) least = std::min(least, r->getBox().left());
  if (least >= 0) return;
  for (docRegion* r : marked) doc.move_region({-least, 0}, r, false);
}

docRegion* docDocumentView::insert_metafile_at(std::unique_ptr<ts_metafile> picture, shpPoint at) {
  if (!picture) return nullptr;
  doc_->set_marked_run(nullptr, nullptr);
  auto* region = RegionObj<MetafileRegion>::create();
  if (region == nullptr) return nullptr;
  region->set_metafile(std::move(picture), nullptr, 0);
  const shpPoint size = region->ImageExtent();
  region->setBox(shpBox(at, at + size, {at.x + size.x / 2, at.y}));
  finish_picture_insert(region, at);
  return region;
}

docRegion* docDocumentView::insert_bitmap_at(std::unique_ptr<ts_dibitmap> picture, shpPoint at) {
  if (!picture) return nullptr;
  doc_->set_marked_run(nullptr, nullptr);
  auto* region = RegionObj<BitmapRegion>::create();
  if (region == nullptr) return nullptr;
  region->Init(std::move(picture), nullptr, 0);
  if (region->empty_region()) {
    static_cast<ITessaryRegion*>(region)->Release();
    return nullptr;
  }
  const shpPoint size = region->ImageExtent();
  region->setBox(shpBox(at, at + size, {at.x + size.x / 2, at.y}));
  if (dspGraphicsContext* gc = client_gc(); gc != nullptr) static_cast<docRegion*>(region)->pack(static_cast<dspIC*>(gc));
  finish_picture_insert(region, {region->getBox().left(), region->getBox().alignPtY()});
  return region;
}

void docDocumentView::finish_picture_insert(docRegion* region, shpPoint cursor) {
  doc_->insert_region(region, 1, false, false);
  region->setSelectState(2);
  if (doc_->first_marked() == nullptr) doc_->set_first_marked_region(region);
  doc_->set_last_marked_region(region);
  region->SetFlag(0, 1);
  if (doc_->move_limbo_cursor(cursor, 0) == 0) {
    scroll_view_to(cursor.y, cursor.x, 0);
    doc_->move_limbo_cursor(cursor, 0);
  }
  region->invalidate_self(1);
  doc_->document_changed(1);
  adjust_negative_regions(*doc_);
  doc_->UpdateAllViews(HINT_REDRAW);
  if (doc_->framework() != nullptr) doc_->framework()->undo_manager().Add(create_rgn_create_undo_unit(*doc_, *region));
}
