// Undo units: one recorded change that can be taken back. Running a unit (Do) makes the
// change's opposite and records, with the manager it is given, the unit that reverses it
// again; a parent unit groups the units of one user action.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hresult.h"

class UndoUnits;
class ParentUndoUnit;

// The states GetOpenParentState answers.
enum : uint32_t { UAS_NORMAL = 0, UAS_BLOCKED = 1 };

class UndoUnit {
 public:
  virtual ~UndoUnit() = default;
  // Performs the change and, on success, adds the reverse unit to `manager`.
  virtual HRESULT Do(UndoUnits& manager);
  // The text the Edit menu shows after "Undo " or "Redo ".
  virtual std::string GetDescription() const;
  // The class name (what headless hosts list).
  virtual const char* name() const = 0;
  virtual void OnNextAdd() {}
  virtual ParentUndoUnit* as_parent() { return nullptr; }
  virtual const ParentUndoUnit* as_parent() const { return nullptr; }

 protected:
  // The description's string resource.
  virtual unsigned description_id() const = 0;
  virtual HRESULT Perform(UndoUnits& manager) = 0;
  // The unit that takes Perform's change back; E_NOTIMPL when the change records it itself.
  virtual HRESULT CreateReverseUnit(std::shared_ptr<UndoUnit>& out);
};
using UndoUnitPtr = std::shared_ptr<UndoUnit>;

// Whether a stack or child entry selects `unit`: the same object, or a parent holding it at
// any depth.
bool undo_unit_matches(const UndoUnit* entry, const UndoUnit* unit);

class ParentUndoUnit : public UndoUnit {
 public:
  HRESULT Open(std::shared_ptr<ParentUndoUnit> parent);
  HRESULT Close(const ParentUndoUnit* parent, bool commit);
  HRESULT Add(UndoUnitPtr unit);
  bool FindUnit(const UndoUnit* unit) const;
  HRESULT GetParentState(uint32_t& state) const;
  void OnNextAdd() override;
  HRESULT Do(UndoUnits& manager) override;
  ParentUndoUnit* as_parent() override { return this; }
  const ParentUndoUnit* as_parent() const override { return this; }
  const std::vector<UndoUnitPtr>& children() const { return children_; }
  bool has_open_child() const { return open_child_ != nullptr; }
  // The innermost parent now open inside this one, or this one.
  ParentUndoUnit& innermost();

 protected:
  // A new, empty parent of the same class (null when it cannot be made).
  virtual std::shared_ptr<ParentUndoUnit> make_empty() const = 0;
  HRESULT Perform(UndoUnits&) override { return S_OK; }

 private:
  std::shared_ptr<ParentUndoUnit> open_child_;
  std::vector<UndoUnitPtr> children_;
};

// The chain of parents open in a manager or a parent, `open` its head (null: none open).
// Opening puts `parent` innermost: E_POINTER for null.
HRESULT open_undo_parent(std::shared_ptr<ParentUndoUnit>& open, std::shared_ptr<ParentUndoUnit> parent);
// Closing takes `parent` out, which must be innermost: S_FALSE with none open, E_INVALIDARG
// for another parent. With `commit`, the head closed is moved into `committed` for its owner to
// keep (a parent closed deeper joins the children of the one around it).
HRESULT close_undo_parent(std::shared_ptr<ParentUndoUnit>& open, const ParentUndoUnit* parent, bool commit,
                          std::shared_ptr<ParentUndoUnit>& committed);

// The description of a string resource id ("" when there is none).
std::string undo_description(unsigned id);
