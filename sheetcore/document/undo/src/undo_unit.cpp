#include "sheetcore/undo_unit.h"

#include "resources/language_resources.h"
#include "sheetcore/undo_units.h"

std::string undo_description(unsigned id) {
  const char* text = load_string_resource(id);
  return text != nullptr ? text : "";
}

HRESULT UndoUnit::Do(UndoUnits& manager) {
  const HRESULT performed = Perform(manager);
  if (FAILED(performed)) return performed;
  UndoUnitPtr reverse;
  const HRESULT made = CreateReverseUnit(reverse);
  if (made == E_NOTIMPL) return performed;
  if (FAILED(made) || reverse == nullptr) return FAILED(made) ? made : E_OUTOFMEMORY;
  return manager.Add(std::move(reverse));
}

std::string UndoUnit::GetDescription() const { return undo_description(description_id()); }

HRESULT UndoUnit::CreateReverseUnit(std::shared_ptr<UndoUnit>& out) {
  out = nullptr;
  return E_NOTIMPL;
}

bool undo_unit_matches(const UndoUnit* entry, const UndoUnit* unit) {
  if (entry == unit) return true;
  if (entry == nullptr) return false;
  const ParentUndoUnit* parent = entry->as_parent();
  return parent != nullptr && parent->FindUnit(unit);
}

// ---- parent units

HRESULT open_undo_parent(std::shared_ptr<ParentUndoUnit>& open, std::shared_ptr<ParentUndoUnit> parent) {
  if (parent == nullptr) return E_POINTER;
  if (open != nullptr) return open->Open(std::move(parent));
  open = std::move(parent);
  return S_OK;
}

HRESULT close_undo_parent(std::shared_ptr<ParentUndoUnit>& open, const ParentUndoUnit* parent, bool commit,
                          std::shared_ptr<ParentUndoUnit>& committed) {
  if (open == nullptr) return S_FALSE;
  const HRESULT nested = open->Close(parent, commit);
  if (nested != S_FALSE) return nested;
  if (parent != open.get()) return E_INVALIDARG;
  std::shared_ptr<ParentUndoUnit> closed = std::move(open);
  open = nullptr;
  if (commit) committed = std::move(closed);
  return S_OK;
}

HRESULT ParentUndoUnit::Open(std::shared_ptr<ParentUndoUnit> parent) {
  return open_undo_parent(open_child_, std::move(parent));
}

HRESULT ParentUndoUnit::Close(const ParentUndoUnit* parent, bool commit) {
  std::shared_ptr<ParentUndoUnit> committed;
  const HRESULT closed = close_undo_parent(open_child_, parent, commit, committed);
  if (committed != nullptr) children_.push_back(std::move(committed));
  return closed;
}

HRESULT ParentUndoUnit::Add(UndoUnitPtr unit) {
  if (unit == nullptr) return E_POINTER;
  if (open_child_ != nullptr) return open_child_->Add(std::move(unit));
  if (!children_.empty()) children_.front()->OnNextAdd();
  children_.push_back(std::move(unit));
  return S_OK;
}

bool ParentUndoUnit::FindUnit(const UndoUnit* unit) const {
  for (const UndoUnitPtr& child : children_)
    if (undo_unit_matches(child.get(), unit)) return true;
  return false;
}

HRESULT ParentUndoUnit::GetParentState(uint32_t& state) const {
  if (open_child_ != nullptr) return open_child_->GetParentState(state);
  state = UAS_NORMAL;
  return S_OK;
}

void ParentUndoUnit::OnNextAdd() {
  if (!children_.empty()) children_.front()->OnNextAdd();
}

ParentUndoUnit& ParentUndoUnit::innermost() {
  return open_child_ != nullptr ? open_child_->innermost() : *this;
}

HRESULT ParentUndoUnit::Do(UndoUnits& manager) {
  std::shared_ptr<ParentUndoUnit> reverse = make_empty();
  if (reverse == nullptr) return E_ABORT;
  const HRESULT opened = manager.Open(reverse);
  if (FAILED(opened)) return opened;
  HRESULT result = S_OK;
  // The children undo newest first, as a history does: two edits of one region are taken back
  // to what it held before the first (oldest first would leave it as it was before the last).
  // Their reverse units are so recorded newest first, and redo goes oldest first. A failing
  // child does not stop the others.
  const std::vector<UndoUnitPtr> children = children_;
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const HRESULT hr = (*child)->Do(manager);
    if (FAILED(hr)) result = hr;
  }
  const HRESULT closed = manager.Close(reverse.get(), SUCCEEDED(result));
  return SUCCEEDED(result) ? closed : result;
}

// ---- what a host that keeps names only does with units

HRESULT UndoUnits::Add(std::shared_ptr<UndoUnit> unit) {
  if (unit == nullptr) return E_POINTER;
  Add(std::string(unit->name()));
  return S_OK;
}

HRESULT UndoUnits::Open(std::shared_ptr<ParentUndoUnit> parent) {
  if (parent == nullptr) return E_POINTER;
  Open(std::string(parent->name()));
  return S_OK;
}

HRESULT UndoUnits::Close(const ParentUndoUnit*, bool commit) {
  if (!open()) return S_FALSE;
  Close(commit);
  return S_OK;
}

HRESULT UndoUnits::GetOpenParentState(uint32_t& state) const {
  if (blocked()) {
    state = UAS_BLOCKED;
    return S_OK;
  }
  if (!open()) return S_FALSE;
  state = UAS_NORMAL;
  return S_OK;
}

HRESULT UndoUnits::UndoTo(const UndoUnit*) {
  UndoTo();
  return S_OK;
}

HRESULT UndoUnits::RedoTo(const UndoUnit*) {
  RedoTo();
  return S_OK;
}

bool UndoUnits::last_undo_description(std::string&) const { return false; }
bool UndoUnits::last_redo_description(std::string&) const { return false; }
