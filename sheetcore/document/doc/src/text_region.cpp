#include "sheetcore/text_region.h"

void TextRegion::key(int code, const char*) {
  if (code == KEY_QUOTE && !opened_) {
    opened_ = true;
    return;
  }
  opened_ = true;
  if (code == KEY_BACKSPACE) {
    if (!text_.empty()) text_.pop_back();
    return;
  }
  if (code >= 32 && code < 256) text_ += static_cast<char>(code);
}

bool TextRegion::handle_arrow(int code, shpPoint& leave_at) {
  // The cursor leaves at the side the arrow points to.
  const shpBox b = getBox();
  const int32_t w = b.right() - b.left(), h = b.bottom() - b.top();
  switch (code) {
    case KEY_LEFT: leave_at = {-1, 0}; return true;
    case KEY_RIGHT: leave_at = {w + 1, 0}; return true;
    case KEY_UP: leave_at = {0, -1}; return true;
    case KEY_DOWN: leave_at = {0, h + 1}; return true;
    default: return false;
  }
}
