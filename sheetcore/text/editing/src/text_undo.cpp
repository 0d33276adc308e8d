#include "sheettext/text_undo.h"

#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/undo_unit.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"
#include "text_geometry.h"

namespace txt {
namespace {

// Gives the live region (found by its identity, so a region that is gone is never touched)
// the copy's state; the region records the reverse step while doing so.
class TextUndoUnit final : public UndoUnit {
 public:
  TextUndoUnit(docDocument& doc, const TextRegion& live, std::unique_ptr<TextRegion> saved, unsigned code)
      : doc_(doc), identity_(live.undo_identity()), saved_(std::move(saved)), code_(code) {}
  const char* name() const override { return "CTextUndoUnit"; }

 protected:
  unsigned description_id() const override { return code_; }
  HRESULT Perform(UndoUnits&) override {
    auto* live = dynamic_cast<TextRegion*>(find_region_by_undo_identity(doc_, identity_));
    if (live != nullptr) txt_undo(*live, *saved_, code_);
    return S_OK;
  }

 private:
  docDocument& doc_;
  uint64_t identity_;
  std::unique_ptr<TextRegion> saved_;
  unsigned code_;
};

void add_text_undo_unit(TextRegion& live, std::unique_ptr<TextRegion> saved, unsigned code) {
  docDocument* doc = live.document();
  if (UndoUnits* manager = doc != nullptr ? undo_manager_of(*doc) : nullptr)
    manager->Add(std::make_shared<TextUndoUnit>(*doc, live, std::move(saved), code));
}

TextUndoSink& sink() {
  static TextUndoSink s = add_text_undo_unit;
  return s;
}

}  // namespace

void set_text_undo_sink(TextUndoSink s) { sink() = s ? std::move(s) : TextUndoSink(add_text_undo_unit); }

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
  // An emptied region stays: the step before its creation removes it.
  region.edit.new_undo_step = 1;
  doc->UpdateAllViews(HINT_REDRAW);
}

}  // namespace txt
