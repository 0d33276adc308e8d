// Regions embedded in a text: where they stand in the document, joining and leaving it with
// their host, their size changes, hits and embedding a new one at the caret.
#include "sheettext/embedded_regions.h"

#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"

namespace textlayout {

namespace {

// The last document position answered: host, embedded region and the position of its left
// and baseline. Any relayout forgets it (the placeholder may have moved).
struct PositionCache {
  const TextRegion* host = nullptr;
  const docRegion* embedded = nullptr;
  shpPoint at;
};
PositionCache position_cache;
bool resizing = false;

// The embedded region's box moved so that its left and baseline are at `at`.
shpBox placed(docRegion* embedded, const shpPoint& at) {
  shpBox box = embedded->getBox();
  box.translate({at.x - box.left(), at.y - box.alignPtY()});
  return box;
}

// The left and baseline of the placeholder at `position` in the document: the baseline of
// its own line (as drawing places it).
shpPoint document_position(TextRegion& host, dspIC* ic, int32_t position) {
  InsertPoint ip(position, 0, 0, 0);
  find_coordinates_from_position(host, ic, ip);
  int32_t ascent = 0, y = 0;
  for (const WrapData& l : lines_of(host)) {
    if (y == ip.y) {
      ascent = l.ascent();
      break;
    }
    y += l.height();
  }
  const shpBox box = host.getBox();
  return {box.left() + ip.x, box.top() + ip.y + ascent};
}

template <typename Visit>
void each_entry(TextRegion& host, Visit visit) {
  for (RangeElem* e = host.embedded().head(); e != nullptr; e = e->next)
    if (auto* d = dynamic_cast<EmbedData*>(e->data); d != nullptr && e->length > 0 && d->object.region() != nullptr)
      visit(*d);
}

EmbedData* entry_of(TextRegion& host, const docRegion* embedded) {
  EmbedData* found = nullptr;
  each_entry(host, [&](EmbedData& d) {
    if (found == nullptr && d.object.region() == embedded) found = &d;
  });
  return found;
}

}  // namespace

void forget_embedded_positions() { position_cache = PositionCache(); }

bool get_embedded_region_box(TextRegion& host, docRegion* embedded, shpBox& out) {
  if (embedded == nullptr) return false;
  if (position_cache.host == &host && position_cache.embedded == embedded) {
    out = placed(embedded, position_cache.at);
    return true;
  }
  EmbedData* entry = entry_of(host, embedded);
  if (entry == nullptr) return false;
  const std::unique_ptr<dspGraphicsContext> ic = screen_measuring_context();
  const shpPoint at = document_position(host, ic.get(), entry->position);
  position_cache = {&host, embedded, at};
  out = placed(embedded, at);
  return true;
}

void handle_insertion(TextRegion& host) {
  docDocument* doc = host.document();
  host.inserting = 1;
  if (doc != nullptr && host.embedded().object_count() > 0) {
    const std::unique_ptr<dspGraphicsContext> ic = screen_measuring_context();
    each_entry(host, [&](EmbedData& d) {
      docRegion* r = d.object.region();
      if (doc->isInDOList(r)) return;
      r->AddRef();  // the document's list holds a reference besides the text's
      r->setBox(placed(r, document_position(host, ic.get(), d.position)));
      r->set_embedding_region(&host);
      r->set_calc_status(0x200);
      doc->insert_region(r, 0, true, true);
    });
  }
  host.inserting = 0;
  if (doc != nullptr) doc->document_changed(1);
}

void handle_removal(TextRegion& host) {
  forget_embedded_positions();
  each_entry(host, [&](EmbedData& d) {
    docRegion* r = d.object.region();
    if (docDocument* doc = r->document(); doc != nullptr && doc->isInDOList(r)) {
      doc->unlink_region(r);
      r->remove_from_compute_list(doc);
      r->Release();  // the list's reference; the text keeps its own
    }
  });
}

void embedded_region_resize(TextRegion& host, docRegion* embedded, const shpBox& box) {
  if (host.draw_nesting > 0 || resizing) return;
  resizing = true;
  if (EmbedData* entry = entry_of(host, embedded)) {
    const int32_t width = box.right() - box.left();
    const int32_t height = box.bottom() - box.top() + 1;
    if (width != entry->x || height != entry->y) {
      host.lines().touch_range(1, entry->position, 1);
      if (host.wrap_width < width) host.wrap_width = width;
      const std::unique_ptr<dspGraphicsContext> ic = screen_measuring_context();
      wrap_lines(host, ic.get(), 1, true);
    }
  }
  resizing = false;
  if (docDocument* doc = host.document()) doc->document_changed(1);
}

docRegion* point_in_embedee(TextRegion& host, const shpPoint& p) {
  const shpBox box = host.getBox();
  const shpPoint at(p.x + box.left(), p.y + box.top());
  docRegion* found = nullptr;
  each_entry(host, [&](EmbedData& d) {
    const shpBox b = d.object.region()->getBox();
    if (found == nullptr && b.left() <= at.x && at.x <= b.right() && b.top() <= at.y && at.y <= b.bottom())
      found = d.object.region();
  });
  return found != nullptr && found->region_type() == RK_EQUATION ? found : nullptr;
}

int insert_equation(TextRegion& host, dspIC* ic, docRegion* embedded, int32_t position) {
  docDocument* doc = host.document();
  if (doc == nullptr || embedded == nullptr) return 0;
  const shpPoint at = document_position(host, ic, position);
  embedded->SetFlag(RF_SLAVE, RF_SLAVE);
  embedded->setBox(shpBox(at.x, at.y, at.x, at.y, at.x, at.y));
  embedded->pack(ic);
  if (host.insert_equation(position, embedded) == 0) return 0;
  if (EmbedData* entry = host.embedded().find_at(position)) entry->attached = 1;
  if (!doc->isInDOList(embedded)) {
    embedded->AddRef();  // the document's list holds a reference besides the text's
    doc->insert_region(embedded, 1, true, false);
  }
  if (embedded->calculates()) {
    embedded->set_calc_status(embedded->calc_status() | 0x8001);
    embedded->UpdateToComputeEngine(doc->engine());
  }
  host.indicate_edited();
  host.set_needs_rewrap(1);
  embedded->invalidate_self(1);
  embedded->SetFlag(0, 0x2);
  embedded->leave();
  if (host.GetFlag(RF_HIGHLIGHT) != 0) {
    embedded->SetFlag(RF_HIGHLIGHT, RF_HIGHLIGHT);
    if (const tsryRGBcolor* c = host.get_local_background_color()) embedded->set_local_background_color(*c);
  }
  return 1;
}

}  // namespace textlayout
