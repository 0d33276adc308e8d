// FormWindow: the native window a form control drives, kept headless: its class, styles, text,
// the item list of list and combo boxes, the edit selection and the trackbar's numbers. The
// controls read and change it as they would a platform window; the container draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formcontrols/form_styles.h"

// A trackbar's numbers: what its window shows, and what the slider keeps between windows.
struct TrackbarNumbers {
  int32_t range_min = 0;
  int32_t range_max = 100;
  int32_t position = 0;
  int32_t tick_frequency = 1;
  int32_t line_size = 1;
  int32_t page_size = 20;
  int32_t selection_start = 0;
  int32_t selection_end = 0;
};

struct FormWindow : TrackbarNumbers {
  std::string class_name;
  uint32_t style = 0;
  uint32_t ex_style = 0;
  bool enabled = true;
  std::string text;

  // Edit field: selection start and end (characters).
  int32_t sel_start = 0;
  int32_t sel_end = 0;

  // List and combo boxes.
  std::vector<std::string> items;
  int32_t cur_sel = -1;
  int32_t top_index = 0;
  int32_t item_height = 16;
  bool dropped = false;

  // Trackbar (its numbers are the base's).
  bool ticks_cleared = false;

  bool visible() const { return (style & forms::kWsVisible) != 0; }

  // List operations as the platform's list and combo boxes answer them: the new index, or -1.
  int32_t add_string(const std::string& text, bool sorted);
  int32_t insert_string(int32_t index, const std::string& text);
  // The remaining count, or -1 for an index without item.
  int32_t delete_string(int32_t index);
  void reset_content();
  std::string item_text(int32_t index) const;
  // The first item after `start_after` (-1: from the top) that begins with `prefix` (or, exact,
  // equals `text`), ignoring case, going round to the top; -1 when none.
  int32_t find(int32_t start_after, const std::string& text, bool exact) const;
  int32_t count() const { return static_cast<int32_t>(items.size()); }

  // Trackbar: the position kept inside the range; the number of tick marks.
  void set_position(int32_t value);
  int32_t tick_count(bool auto_ticks) const;
};
