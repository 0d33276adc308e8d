// Functions, program constructs and keystroke sequences put in at the cursor: into the equation
// being edited, or into a new equation at the crosshair.
#include <list>
#include <string>

#include "display/units_class.h"
#include "sheetcore/document.h"
#include "sheetcore/engine_builtins.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/key_entry.h"

namespace {

KeyTarget* editor_of(docRegion* r) {
  return r != nullptr && r->calculates() ? dynamic_cast<KeyTarget*>(r) : nullptr;
}

// The engine's current unit system; none without an engine.
bool engine_unit_system(ICEngServer2* engine, int32_t& system) {
  const ts::ComPtr<IBuiltIn> builtins = engine_builtins(engine);
  return builtins && SUCCEEDED(builtins->get_UnitSystem(&system));
}

}  // namespace

bool docDocument::satisfy_insert_function() {
  if (current_ == nullptr) return !locks_.locked_at(cursor_, 0);
  const KeyTarget* editor = editor_of(current_);
  return editor != nullptr && editor->insertion_allowed();
}

void docDocument::insertfun_cmd(std::string name, int flag) {
  if (!satisfy_insert_function()) return;
  if (current_ == nullptr) {
    docRegion* eq = new_equation_at_cursor();
    if (eq == nullptr) return;
    eq->enter(0, 0, 0);
    eq->SetFlag(0, RF_REMOVE_AFTER_KEY);
  }
  if (KeyTarget* editor = editor_of(current_)) editor->insert_function(name, flag);
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::doKeystrokes(std::list<int>& keys) {
  if (!satisfy_insert_function()) return;
  if (current_ == nullptr && new_equation_at_cursor() == nullptr) return;
  if (current_ == nullptr || current_->region_type() != RK_EQUATION) return;
  if (KeyTarget* editor = editor_of(current_))
    for (int code : keys) editor->key(code, kNoModifiers);
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::tsINSERTLAMDA() {
  if (KeyTarget* editor = editor_of(current_)) {
    editor->insert_lambda();
    return;
  }
  if (current_ != nullptr) go_into_limbo();
  docRegion* eq = new_equation_at_cursor();
  if (eq == nullptr) return;
  do_alignment(eq, eq->getBox());
  if (KeyTarget* editor = editor_of(eq)) editor->insert_lambda();
}

bool docDocument::satisfy_insert_unit() {
  if (current_ == nullptr) return !locks_.locked_at(cursor_, 0);
  const KeyTarget* editor = editor_of(current_);
  return editor != nullptr && editor->unit_insertion_allowed();
}

void docDocument::insertunit_cmd(int, int unit) {
  if (!satisfy_insert_unit()) return;
  std::string name;
  try {
    units_class* units = units_class_instance();
    int32_t system = 0;
    if (engine_unit_system(engine_, system)) units->set_unit_system(system);
    name = units->find_unit(unit);
  } catch (const units_class_error&) {
    return;
  }
  if (name.empty()) return;
  const bool made = current_ == nullptr;
  if (made && new_equation_at_cursor() == nullptr) return;
  if (KeyTarget* editor = editor_of(current_)) editor->insert_unit_name(name);
  if (made && framework_ != nullptr && current_ != nullptr)
    framework_->undo_manager().Add(create_rgn_create_undo_unit(*this, *current_));
  UpdateAllViews(HINT_REDRAW);
}
