#include "gridctrl/cell_input.h"

#include <algorithm>

#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_host.h"

bool CCellInput::Create(const LWRect& rect) {
  created_ = true;
  rect_ = rect;
  changed_ = false;
  return true;
}

void CCellInput::Destroy() {
  created_ = false;
  visible_ = false;
}

void CCellInput::Load(int32_t row, int32_t column, const std::string& text) {
  row_ = row;
  column_ = column;
  text_ = text;
  undo_text_ = text;
  anchor_ = 0;
  caret_ = text_.size();
  changed_ = false;
}

void CCellInput::Read(int32_t& row, int32_t& column, std::string& text) const {
  row = row_;
  column = column_;
  text = text_;
}

void CCellInput::ShowAt(const LWRect& rect) {
  rect_ = rect;
  visible_ = true;
}

void CCellInput::Type(const std::string& text) {
  undo_text_ = text_;
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  text_.replace(from, to - from, text);
  caret_ = anchor_ = from + text.size();
  changed_ = true;
}

void CCellInput::Backspace() {
  if (has_selection()) {
    Type("");
    return;
  }
  if (caret_ == 0) return;
  // The whole of a character typed in several bytes.
  size_t from = caret_ - 1;
  while (from > 0 && (static_cast<unsigned char>(text_[from]) & 0xC0) == 0x80) --from;
  undo_text_ = text_;
  text_.erase(from, caret_ - from);
  caret_ = anchor_ = from;
  changed_ = true;
}

void CCellInput::move_to(int32_t row, int32_t column) {
  owner_.EndEdit(*this);
  owner_.BeginEdit(std::max(row, 0), std::max(column, 0));
}

bool CCellInput::OnKeyDown(uintptr_t key) {
  const bool shift = (key & kGridShift) != 0;
  switch (static_cast<uint32_t>(key & 0xFFFF)) {
    case VK_TAB: move_to(row_, shift ? column_ - 1 : column_ + 1); return true;
    case VK_RETURN: move_to(shift ? row_ - 1 : row_ + 1, column_); return true;
    case VK_LEFT:
      if (caret_ == 0 && !has_selection()) {
        move_to(row_, column_ - 1);
        return true;
      }
      SetCaret(caret_ > 0 ? caret_ - 1 : 0);
      return false;
    case VK_RIGHT:
      if (caret_ == text_.size() && !has_selection()) {
        move_to(row_, column_ + 1);
        return true;
      }
      SetCaret(caret_ + 1);
      return false;
    case VK_UP: move_to(row_ - 1, column_); return true;
    case VK_DOWN: move_to(row_ + 1, column_); return true;
    default: return false;
  }
}

void CCellInput::Copy() const {
  if (!has_selection()) return;
  const size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  GridDataSource source;
  source.text = text_.substr(from, to - from);
  owner_.table_host().SetClipboard(source);
}

void CCellInput::Cut() {
  if (!has_selection()) return;
  Copy();
  Type("");
}

void CCellInput::Paste() {
  std::string text;
  if (owner_.table_host().ClipboardText(text)) Type(text);
}

void CCellInput::Clear() {
  if (has_selection()) Type("");
}

void CCellInput::Undo() {
  std::swap(text_, undo_text_);
  caret_ = anchor_ = text_.size();
  changed_ = true;
}
