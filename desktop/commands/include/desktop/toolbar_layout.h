#pragma once
// The customise step of a toolbar as a model: the buttons a bar can hold and the ones it shows,
// edited by add, remove and move; Reset brings back the layout the editing started from. No Qt.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace desk {

class ToolbarLayout {
 public:
  // `available`: every button the bar can hold (its table buttons, 0 for a separator);
  // `current`: what it shows now.
  ToolbarLayout(std::span<const int> available, std::vector<int> current);

  const std::vector<int>& current() const { return current_; }
  // The buttons not shown now, in table order; a separator is always offered.
  std::vector<int> addable() const;

  // Inserts `command` before position `at` (at the end when past it); false when the bar
  // cannot hold it or already shows it (separators may repeat).
  bool insert(int command, std::size_t at);
  bool remove(std::size_t at);
  bool move(std::size_t from, std::size_t to);
  // Back to the layout the editing started from.
  void reset() { current_ = start_; }

  // Keeps only the buttons the bar can hold, each command once and no more separators than
  // buttons plus one: a saved layout read back.
  static std::vector<int> sanitize(std::span<const int> available, std::span<const int> saved);
  // The saved form: commands separated by commas, blanks around them allowed. None when a part
  // is not a number or the text is longer than any layout could be.
  static std::optional<std::vector<int>> parse(std::string_view text);

 private:
  std::vector<int> available_;
  std::vector<int> start_;
  std::vector<int> current_;
};

// The standard bar's zoom list: seven fixed entries and an eighth for the last other zoom.
class ZoomList {
 public:
  ZoomList();
  const std::vector<int>& entries() const { return entries_; }
  // The entry showing `percent`, the eighth made or replaced when it is not a fixed one;
  // -1 for a zoom of 0 (nothing to show).
  int select(int percent);
  // The zoom an entry stands for; 100 for an index out of range.
  int percent_at(int index) const;

 private:
  std::vector<int> entries_;
};

}  // namespace desk
