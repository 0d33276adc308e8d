#include "sheettext/text_undo.h"

#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"
#include "text_geometry.h"

namespace txt {
namespace {

void name_step(TextRegion& live, std::unique_ptr<TextRegion>, unsigned) {
  docDocument* doc = live.document();
  if (doc != nullptr && doc->framework() != nullptr) doc->framework()->host().undo_units().Add("CTextUndoUnit");
}

TextUndoSink& sink() {
  static TextUndoSink s = name_step;
  return s;
}

}  // namespace

void set_text_undo_sink(TextUndoSink s) { sink() = s ? std::move(s) : TextUndoSink(name_step); }

std::unique_ptr<TextRegion> copy_text_region(TextRegion& region) {
  auto copy = std::make_unique<TextRegion>();
  *copy = region;
  copy->Attach(nullptr);
  return copy;
}

void save_text_state(TextRegion& region, unsigned code) {
  if (region.edit.paragraph_join != 0) return;
  sink()(region, copy_text_region(region), code);
}

void record_text_state(TextRegion& region, std::unique_ptr<TextRegion> saved, unsigned code) {
  if (saved != nullptr) sink()(region, std::move(saved), code);
}

void txt_undo(TextRegion& region, TextRegion& saved, unsigned code) {
  docDocument* doc = region.document();
  if (doc == nullptr) {
    doc = saved.document();
    if (doc == nullptr) return;
    doc->insert_region(&region, 1, false, true);
  }
  save_text_state(region, code);
  const int32_t old_bottom = region.getBox().bottom();
  region.invalidate_window_rect(1);
  region = saved;
  region.edit = TextEditState{};
  region.edit.editing = 1;
  doc->set_current_region(&region);
  rewrap(region, 1);
  const int32_t dy = region.getBox().bottom() - old_bottom;
  if (region.push_down != 0 && dy != 0) textlayout::push_regions_below(doc, &region, dy);
  region.invalidate_window_rect(1);
  if (region.empty_region()) {
    const shpPoint at = doc->go_into_limbo();
    doc->move_limbo_cursor(at, 1);
    return;
  }
  region.edit.new_undo_step = 1;
  doc->UpdateAllViews(HINT_REDRAW);
}

}  // namespace txt
