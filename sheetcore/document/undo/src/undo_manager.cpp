#include "sheetcore/undo_manager.h"

#include <utility>

#include "sheetcore/parent_undo_units.h"
#include "valuehelpers/registry_dword.h"

UndoHistoryLimit undo_history_limit_from_settings() {
  UndoHistoryLimit limit;
  limit.on = read_registry_dword("Preferences", "UndoHistoryLimit", 1) != 0;
  limit.count = read_registry_dword("Preferences", "UndoHistoryLimitCount", 100);
  return limit;
}

HRESULT CUndoManager::Open(std::shared_ptr<ParentUndoUnit> parent) {
  if (!enabled_) return S_OK;
  return open_undo_parent(open_, std::move(parent));
}

HRESULT CUndoManager::Close(const ParentUndoUnit* parent, bool commit) {
  if (!enabled_) return S_OK;
  std::shared_ptr<ParentUndoUnit> committed;
  const HRESULT closed = close_undo_parent(open_, parent, commit, committed);
  if (committed != nullptr) push(std::move(committed));
  return closed;
}

HRESULT CUndoManager::Add(std::shared_ptr<UndoUnit> unit) {
  if (!enabled_) return S_OK;
  if (unit == nullptr) return E_POINTER;
  if (open_ != nullptr) return open_->Add(std::move(unit));
  std::deque<UndoUnitPtr>& target = mode_ == 1 ? redo_ : undo_;
  if (!target.empty()) target.front()->OnNextAdd();
  push(std::move(unit));
  return S_OK;
}

void CUndoManager::push(UndoUnitPtr unit) {
  switch (mode_) {
    case 1:
      redo_.push_front(std::move(unit));
      break;
    case 2:
      undo_.push_front(std::move(unit));
      break;
    default:
      redo_.clear();
      undo_.push_front(std::move(unit));
      break;
  }
  // One oldest undo entry goes per push once the history is full; redo entries stay.
  if (limit_.on && limit_.count >= 0 && undo_.size() + redo_.size() > static_cast<size_t>(limit_.count) &&
      !undo_.empty())
    undo_.pop_back();
}

HRESULT CUndoManager::GetOpenParentState(uint32_t& state) const {
  if (!enabled_) {
    state = UAS_BLOCKED;
    return S_OK;
  }
  if (open_ != nullptr) return open_->GetParentState(state);
  return S_FALSE;
}

HRESULT CUndoManager::run(std::deque<UndoUnitPtr>& stack, const UndoUnit* unit, int mode) {
  if (!enabled_) return E_UNEXPECTED;
  mode_ = mode;
  HRESULT result = E_INVALIDARG;
  if (unit == nullptr) {
    if (!stack.empty()) {
      // Held across Do: the trim of a full history may drop the entry while it runs.
      UndoUnitPtr top = stack.front();
      result = top->Do(*this);
      if (result != E_FAIL) {
        for (auto it = stack.begin(); it != stack.end(); ++it)
          if (*it == top) {
            stack.erase(it);
            break;
          }
      }
    }
  } else {
    size_t match = stack.size();
    for (size_t i = 0; i < stack.size(); ++i)
      if (undo_unit_matches(stack[i].get(), unit)) {
        match = i;
        break;
      }
    if (match < stack.size()) {
      std::vector<UndoUnitPtr> running(stack.begin(), stack.begin() + static_cast<std::ptrdiff_t>(match) + 1);
      result = S_OK;
      for (const UndoUnitPtr& entry : running) {
        const HRESULT hr = entry->Do(*this);
        if (FAILED(hr)) result = hr;
      }
      for (const UndoUnitPtr& entry : running)
        for (auto it = stack.begin(); it != stack.end(); ++it)
          if (*it == entry) {
            stack.erase(it);
            break;
          }
    }
  }
  if (result == E_ABORT) {
    undo_.clear();
    redo_.clear();
    result = E_FAIL;
  }
  mode_ = 0;
  return result;
}

HRESULT CUndoManager::UndoTo(const UndoUnit* unit) { return run(undo_, unit, 1); }
HRESULT CUndoManager::RedoTo(const UndoUnit* unit) { return run(redo_, unit, 2); }

HRESULT CUndoManager::DiscardFrom(const UndoUnit* unit) {
  if (!enabled_) return E_UNEXPECTED;
  if (unit == nullptr) {
    open_ = nullptr;
    if (!undo_.empty()) {
      undo_.clear();
      return S_OK;
    }
    if (!redo_.empty()) {
      redo_.clear();
      return S_OK;
    }
    return E_INVALIDARG;
  }
  for (std::deque<UndoUnitPtr>* stack : {&undo_, &redo_})
    for (size_t i = 0; i < stack->size(); ++i)
      if (undo_unit_matches((*stack)[i].get(), unit)) {
        stack->erase(stack->begin() + static_cast<std::ptrdiff_t>(i), stack->end());
        return S_OK;
      }
  return E_INVALIDARG;
}

void CUndoManager::DiscardAll() {
  const bool was = enabled_;
  enabled_ = true;
  DiscardFrom(nullptr);
  DiscardFrom(nullptr);
  enabled_ = was;
  aliases_.clear();
}

uint64_t CUndoManager::current_identity(uint64_t identity) const {
  // Identities only grow, so a chain of replacements ends.
  for (auto it = aliases_.find(identity); it != aliases_.end() && it->second > identity; it = aliases_.find(identity))
    identity = it->second;
  return identity;
}

HRESULT CUndoManager::description_of(const std::deque<UndoUnitPtr>& stack, std::string& out) {
  if (stack.empty()) return E_FAIL;
  out = stack.front()->GetDescription();
  return S_OK;
}

bool CUndoManager::last_undo_description(std::string& out) const {
  return enabled_ && description_of(undo_, out) == S_OK;
}

bool CUndoManager::last_redo_description(std::string& out) const {
  return enabled_ && description_of(redo_, out) == S_OK;
}

void CUndoManager::Open(const std::string& parent) {
  if (std::shared_ptr<ParentUndoUnit> unit = create_parent_undo_unit(parent)) CUndoManager::Open(std::move(unit));
}

void CUndoManager::Close(bool commit) {
  if (open_ == nullptr) return;
  CUndoManager::Close(&open_->innermost(), commit);
}

// ---- the listing manager

void UndoManager::list_open(const std::string& name) {
  if (mode() == 0) open_names_.push_back({name, {}});
}

void UndoManager::list_close(bool commit) {
  if (mode() != 0 || open_names_.empty()) return;
  Unit unit = std::move(open_names_.back());
  open_names_.pop_back();
  if (!commit) return;
  if (open_names_.empty())
    units_.push_back(std::move(unit));
  else
    open_names_.back().children.push_back(unit.name);
}

void UndoManager::list_add(const std::string& name) {
  if (!enabled() || mode() != 0) return;
  if (open_names_.empty())
    units_.push_back({name, {}});
  else
    open_names_.back().children.push_back(name);
}

void UndoManager::Open(const std::string& parent) {
  list_open(parent);
  CUndoManager::Open(parent);
}

void UndoManager::Close(bool commit) {
  list_close(commit);
  CUndoManager::Close(commit);
}

void UndoManager::Add(const std::string& unit) { list_add(unit); }

HRESULT UndoManager::Open(std::shared_ptr<ParentUndoUnit> parent) {
  if (parent != nullptr) list_open(parent->name());
  return CUndoManager::Open(std::move(parent));
}

HRESULT UndoManager::Close(const ParentUndoUnit* parent, bool commit) {
  const HRESULT hr = CUndoManager::Close(parent, commit);
  if (SUCCEEDED(hr) && hr != S_FALSE) list_close(commit);
  return hr;
}

HRESULT UndoManager::Add(std::shared_ptr<UndoUnit> unit) {
  if (unit != nullptr) list_add(unit->name());
  return CUndoManager::Add(std::move(unit));
}
