// The edit box laid over a cell of an editable table, as a model: the cell it edits, its text,
// caret and selection, the "changed" flag, and the keys that commit it and open a neighbour.
// The window layer shows it; the table owns it.
#pragma once

#include <cstdint>
#include <string>

#include "lwfc/control_interfaces.h"

class CGridCtrl;

class CCellInput {
 public:
  explicit CCellInput(CGridCtrl& owner) : owner_(owner) {}

  // Made over a rectangle; a host without windows always can.
  bool Create(const LWRect& rect);
  bool exists() const { return created_; }
  void Destroy();
  // Remembers the cell, takes its text, selects all of it; not changed afterwards.
  void Load(int32_t row, int32_t column, const std::string& text);
  void Read(int32_t& row, int32_t& column, std::string& text) const;
  void ShowAt(const LWRect& rect);
  void Hide() { visible_ = false; }
  bool visible() const { return visible_; }
  const LWRect& rect() const { return rect_; }

  // Typing: the text replaces the selection; every change sets the flag. Backspace removes the
  // selection, else the character before the caret.
  void Type(const std::string& text);
  void Backspace();
  void SetCaret(size_t position) { caret_ = anchor_ = std::min(position, text_.size()); }
  bool changed() const { return changed_; }
  int32_t row() const { return row_; }
  int32_t column() const { return column_; }
  const std::string& text() const { return text_; }
  bool has_selection() const { return caret_ != anchor_; }
  size_t caret() const { return caret_; }

  // A key down (with kGridShift): Tab, Enter and the arrows commit the cell and open the next
  // one where the box does not handle them itself; true when the box passed the key on.
  bool OnKeyDown(uintptr_t key);
  // Edit commands on the selected text.
  void Copy() const;
  void Cut();
  void Paste();
  void Clear();
  void Undo();

 private:
  void move_to(int32_t row, int32_t column);

  CGridCtrl& owner_;
  bool created_ = false;
  bool visible_ = false;
  LWRect rect_{};
  int32_t row_ = 0, column_ = 0;
  std::string text_, undo_text_;
  size_t caret_ = 0, anchor_ = 0;
  bool changed_ = false;
};

// The insert and delete dialogs: a row (1, radio 218) or a column (0, radio 219).
class CCellRowColumnDlg {
 public:
  explicit CCellRowColumnDlg(int32_t resource) : resource_(resource) {}
  void OnOpen() { choice_ = 1; }
  void Press(int32_t radio) {
    if (radio == 218) choice_ = 1;
    if (radio == 219) choice_ = 0;
  }
  int32_t choice() const { return choice_; }
  int32_t resource() const { return resource_; }

 private:
  int32_t resource_;
  int32_t choice_ = 1;
};

inline CCellRowColumnDlg CCellInsertDlg() { return CCellRowColumnDlg(210); }
inline CCellRowColumnDlg CCellDeleteDlg() { return CCellRowColumnDlg(209); }
