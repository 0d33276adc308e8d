#include "sheetcore/recording_host.h"

void UndoManager::Open(const std::string& parent) { open_.push_back({parent, {}}); }

void UndoManager::Close(bool commit) {
  if (open_.empty()) return;
  Unit unit = std::move(open_.back());
  open_.pop_back();
  if (!commit) return;
  if (open_.empty())
    units_.push_back(std::move(unit));
  else
    open_.back().children.push_back(unit.name);
}

void UndoManager::Add(const std::string& unit) {
  if (!enabled_) return;
  if (open_.empty())
    units_.push_back({unit, {}});
  else
    open_.back().children.push_back(unit);
}
