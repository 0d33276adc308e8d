#include "sheetdialogs/error_tip.h"

#include "platform/message_texts.h"

namespace errortip {

std::vector<std::string> tip_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (lines.size() < 5) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool ErrorTipState::set_error(const void* owner, const std::string& text, int x, int y, bool translate) {
  const std::string shown_text = translate ? std::string(Msg(text.c_str())) : text;
  if (!enabled_) return false;
  if (shown_ && owner != owner_) return false;
  const bool was_shown = shown_;
  shown_ = true;
  if (was_shown && owner == owner_ && shown_text == text_ && x == x_ && y == y_) return false;
  owner_ = owner;
  x_ = x;
  y_ = y;
  if (shown_text != text_ || lines_.empty()) {
    text_ = shown_text;
    lines_ = tip_lines(text_);
  }
  return true;
}

bool ErrorTipState::hide(const void* region, bool region_shows_error) {
  if (shown_) {
    shown_ = false;
    remembered_ = nullptr;
    return true;
  }
  remembered_ = region_shows_error ? region : nullptr;
  return false;
}

}  // namespace errortip
