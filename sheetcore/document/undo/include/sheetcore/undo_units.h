// The undo recording interface of one document: what commands and edits call to record units,
// group them, and step back and forward through the history.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hresult.h"

class ParentUndoUnit;
class UndoUnit;

// The undo units of one document. A parent unit groups the units added while it is open; it is
// kept only when closed committed. A disabled recorder takes no units until enabled again.
// The by-name calls only list what was recorded; the unit calls record units that undo and
// redo (the document's manager also lists their names).
class UndoUnits {
 public:
  virtual ~UndoUnits() = default;
  virtual void Open(const std::string& parent) = 0;
  virtual void Close(bool commit) = 0;
  virtual void Add(const std::string& unit) = 0;
  virtual void UndoTo() = 0;
  virtual void RedoTo() = 0;
  virtual bool open() const = 0;
  virtual void Enable(bool on) = 0;
  virtual bool blocked() const = 0;
  // Empties the undo and the redo history.
  virtual void DiscardAll() {}

  virtual HRESULT Add(std::shared_ptr<UndoUnit> unit);
  virtual HRESULT Open(std::shared_ptr<ParentUndoUnit> parent);
  // Closes `parent`, the innermost open one; with commit it is recorded.
  virtual HRESULT Close(const ParentUndoUnit* parent, bool commit);
  // S_OK with UAS_BLOCKED while disabled, S_OK with the open parent's state while one is
  // open, else S_FALSE (state untouched).
  virtual HRESULT GetOpenParentState(uint32_t& state) const;
  // One step back or forward, or down to and including `unit`.
  virtual HRESULT UndoTo(const UndoUnit* unit);
  virtual HRESULT RedoTo(const UndoUnit* unit);
  // The descriptions of the next undo and redo steps: false when there is none.
  virtual bool last_undo_description(std::string& out) const;
  virtual bool last_redo_description(std::string& out) const;
};
