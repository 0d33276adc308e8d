#include "sheetmath/eq_undo_recorder.h"

#include <memory>

#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/undo_unit.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace eq_undo {

struct TreeRelease {
  void operator()(tree* t) const {
    if (t != nullptr) selltree(t);
  }
};
using OwnedTree = std::unique_ptr<tree, TreeRelease>;

OwnedTree copy_of(const tree* top) {
  OwnedTree copy(top != nullptr ? copytree(top) : nullptr);
  if (copy != nullptr) copy->parent = nullptr;
  return copy;
}

// Puts a saved expression back into the equation found by its identity.
class EqEditUndoUnit final : public UndoUnit {
 public:
  EqEditUndoUnit(docDocument& doc, uint64_t identity, OwnedTree saved, int cursor)
      : doc_(doc), identity_(identity), saved_(std::move(saved)), cursor_(cursor) {}
  const char* name() const override { return "CEqEditUndoUnit"; }

 protected:
  unsigned description_id() const override { return 950; }
  HRESULT Perform(UndoUnits&) override {
    docRegion* found = find_region_by_undo_identity(doc_, identity_);
    eqRegion* eq = found != nullptr ? found->castToEq() : nullptr;
    if (eq == nullptr) return E_ABORT;  // the history no longer matches the worksheet
    OwnedTree present = copy_of(eq->expression());
    const int present_cursor = eq->cursor_stream().current_index();
    eq->invalidate_window_rect(1);
    eq->set_expression(copy_of(saved_.get()).release());
    eq->cursor_stream().rebuild(eq->get_eqn(), nullptr);
    if (tree* stop = eq->cursor_stream().stop(cursor_)) {
      eq->setCurrentNode(stop);
      eq->cursor_stream().set_current_index(cursor_);
    }
    // The engine calculates what the worksheet shows again, and what depends on it follows.
    eq->send_changes();
    eq->invalidate_window_rect(1);
    doc_.document_changed(1);
    doc_.UpdateAllViews(HINT_RESULTS);
    doc_.UpdateAllViews(HINT_REDRAW);
    saved_ = std::move(present);
    cursor_ = present_cursor;
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<EqEditUndoUnit>(doc_, identity_, std::move(saved_), cursor_);
    return S_OK;
  }

 private:
  docDocument& doc_;
  uint64_t identity_;
  OwnedTree saved_;
  int cursor_;
};

}  // namespace eq_undo

void record_equation_edit(eqRegion& region, const tree* top, int cursor_index) {
  docDocument* doc = region.document();
  UndoUnits* manager = doc != nullptr ? undo_manager_of(*doc) : nullptr;
  if (manager == nullptr || manager->blocked()) return;
  manager->Add(std::make_shared<eq_undo::EqEditUndoUnit>(*doc, region.undo_identity(), eq_undo::copy_of(top), cursor_index));
}
