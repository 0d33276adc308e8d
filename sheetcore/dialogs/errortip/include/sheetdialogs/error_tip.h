// The error tip over a worksheet view as state without a window: the region whose error it
// shows, the text in at most five lines and its place. A visible tip is not taken over by
// another region; a request that repeats owner, text and place changes nothing.
#pragma once

#include <string>
#include <vector>

namespace errortip {

// At most five lines, split at line feeds; text behind a fifth line feed is not shown.
std::vector<std::string> tip_lines(const std::string& text);

class ErrorTipState {
 public:
  // When `translate` is set the text is a message key and the tip shows its message text.
  // True when the tip is to be shown anew (moved or with a new text).
  bool set_error(const void* owner, const std::string& text, int x, int y, bool translate = true);
  // A hide request for a region: true when a visible tip was hidden; otherwise the region is
  // remembered when it shows an error and forgotten when not.
  bool hide(const void* region, bool region_shows_error);
  // The tip's window closed by itself: the tip is no longer shown.
  void window_closed() { shown_ = false; }
  // No window (destroyed or never made): tips stay off.
  void disable() {
    enabled_ = false;
    shown_ = false;
  }

  bool enabled() const { return enabled_; }
  bool shown() const { return shown_; }
  const void* owner() const { return owner_; }
  const void* remembered_error_region() const { return remembered_; }
  const std::string& text() const { return text_; }
  const std::vector<std::string>& lines() const { return lines_; }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  bool enabled_ = true;
  bool shown_ = false;
  const void* owner_ = nullptr;
  const void* remembered_ = nullptr;
  std::string text_;
  std::vector<std::string> lines_;
  int x_ = 0, y_ = 0;
};

}  // namespace errortip
