#include "sheetcore/recording_host.h"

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
