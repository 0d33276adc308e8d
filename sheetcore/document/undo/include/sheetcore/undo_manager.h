// The undo manager of one worksheet document: an undo and a redo stack of units, the parent
// unit being recorded, a bound on the history, and switching recording off. It knows nothing
// about worksheets; the units do the work. The history lives in memory only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sheetcore/undo_unit.h"
#include "sheetcore/undo_units.h"

struct UndoHistoryLimit {
  bool on = true;     // Preferences "UndoHistoryLimit"
  int count = 100;    // Preferences "UndoHistoryLimitCount": units both stacks hold together
};
// The limit the application's settings give (read when a manager is made).
UndoHistoryLimit undo_history_limit_from_settings();

class CUndoManager : public UndoUnits {
 public:
  explicit CUndoManager(UndoHistoryLimit limit = undo_history_limit_from_settings()) : limit_(limit) {}

  // ---- units
  using UndoUnits::Add;
  using UndoUnits::Close;
  using UndoUnits::Open;
  using UndoUnits::RedoTo;
  using UndoUnits::UndoTo;
  HRESULT Open(std::shared_ptr<ParentUndoUnit> parent) override;
  HRESULT Close(const ParentUndoUnit* parent, bool commit) override;
  HRESULT Add(std::shared_ptr<UndoUnit> unit) override;
  HRESULT GetOpenParentState(uint32_t& state) const override;
  // Null: one step. Otherwise every entry down to and including the one that selects `unit`.
  HRESULT UndoTo(const UndoUnit* unit) override;
  HRESULT RedoTo(const UndoUnit* unit) override;
  // Null: drops the open parent and then the whole undo stack, or, when that is empty, the
  // whole redo stack. Otherwise the entry that selects `unit` and every older one.
  HRESULT DiscardFrom(const UndoUnit* unit);
  bool last_undo_description(std::string& out) const override;
  bool last_redo_description(std::string& out) const override;

  // ---- by name: a parent of a named kind (see parent_undo_units.h); names of plain units
  // are not kept (a unit that cannot undo is no step)
  void Open(const std::string& parent) override;
  void Close(bool commit) override;
  void Add(const std::string&) override {}
  void UndoTo() override { UndoTo(nullptr); }
  void RedoTo() override { RedoTo(nullptr); }
  bool open() const override { return enabled_ && open_ != nullptr; }
  void Enable(bool on) override { enabled_ = on; }
  bool blocked() const override { return !enabled_; }
  void DiscardAll() override;

  // The stacks, most recent first.
  const std::deque<UndoUnitPtr>& undo_stack() const { return undo_; }
  const std::deque<UndoUnitPtr>& redo_stack() const { return redo_; }
  bool enabled() const { return enabled_; }
  // 0 idle, 1 undoing, 2 redoing.
  int mode() const { return mode_; }

  // Asks the user for the password of the area at the free cursor and unlocks it (true when it
  // was unlocked). Undoing a lock with a password asks through it; without one that undo fails.
  void set_unlock_prompt(std::function<bool()> prompt) { unlock_prompt_ = std::move(prompt); }
  bool prompt_unlock() const { return unlock_prompt_ && unlock_prompt_(); }

  // A region that an undo step had to make anew (a collapse bar collapsed again) stands for the
  // one it replaces: units holding the old undo identity find the new region.
  void alias_identity(uint64_t replaced, uint64_t replacement) { aliases_[replaced] = replacement; }
  uint64_t current_identity(uint64_t identity) const;

 private:
  void push(UndoUnitPtr unit);
  HRESULT run(std::deque<UndoUnitPtr>& stack, const UndoUnit* unit, int mode);
  static HRESULT description_of(const std::deque<UndoUnitPtr>& stack, std::string& out);

  bool enabled_ = true;
  UndoHistoryLimit limit_;
  std::shared_ptr<ParentUndoUnit> open_;
  std::deque<UndoUnitPtr> undo_;
  std::deque<UndoUnitPtr> redo_;
  int mode_ = 0;
  std::function<bool()> unlock_prompt_;
  std::unordered_map<uint64_t, uint64_t> aliases_;
};

// The document's undo manager, which also lists what was recorded by name (the names of
// plain units and of parents with their children's names) while not undoing or redoing.
class UndoManager final : public CUndoManager {
 public:
  struct Unit {
    std::string name;
    std::vector<std::string> children;
  };
  explicit UndoManager(UndoHistoryLimit limit = undo_history_limit_from_settings()) : CUndoManager(limit) {}

  using CUndoManager::Add;
  using CUndoManager::Close;
  using CUndoManager::Open;
  void Open(const std::string& parent) override;
  void Close(bool commit) override;
  void Add(const std::string& unit) override;
  HRESULT Open(std::shared_ptr<ParentUndoUnit> parent) override;
  HRESULT Close(const ParentUndoUnit* parent, bool commit) override;
  HRESULT Add(std::shared_ptr<UndoUnit> unit) override;
  void DiscardAll() override {
    CUndoManager::DiscardAll();
    units_.clear();
  }
  const std::vector<Unit>& units() const { return units_; }

 private:
  void list_open(const std::string& name);
  void list_close(bool commit);
  void list_add(const std::string& name);

  std::vector<Unit> units_;
  std::vector<Unit> open_names_;
};
