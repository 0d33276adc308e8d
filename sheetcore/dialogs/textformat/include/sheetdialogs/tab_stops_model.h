// The tab stops dialog without widgets: the stops of a text region's paragraphs or the
// worksheet's own stops with their kinds (tab or guide), typed in the ruler unit or with a unit
// name after the number, kept ascending and distinct, at most 32, from 0 to 22 inches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sheetcore/format_bar.h"

class TabStopsModel {
 public:
  static constexpr int32_t kMaxTwips = 31680;
  // The kind check: every stop a tab, every stop a guide, or mixed.
  enum KindCheck { tabs_only = 0, guides_only = 1, mixed = 2 };
  enum class Icon { information, warning, plain };

  // Why an entry failed: the message and its icon (the edit keeps focus with its text selected).
  struct Refusal {
    std::string message;
    Icon icon = Icon::information;
  };

  // Takes the stops of `model` (its format, kinds when offered and ruler unit).
  explicit TabStopsModel(const TabsDialogModel& model);

  // The unit's twips and name; the label over the edit ("" when there is none).
  int32_t unit_twips() const;
  std::string unit_name(int unit) const;
  std::string edit_label() const;
  bool kinds_offered() const { return kinds_offered_; }

  // Text to twips: empty gives none; a unit word that names no unit or a value out of range
  // gives a refusal. The result lies exactly where its text in the current unit says.
  struct Reading {
    std::optional<int32_t> twips;
    std::optional<Refusal> refusal;
  };
  Reading read_position(const std::string& text) const;
  // Twips to text in the current unit, with 0 to 2 decimals.
  std::string write_position(int32_t twips) const;

  const std::vector<int32_t>& stops() const { return stops_; }
  // The stops as the list shows them.
  std::vector<std::string> stop_texts() const;

  // The buttons, from the edit text and the list selection (-1 none).
  std::string entry;
  int selected = -1;
  bool set_enabled() const { return !entry.empty() || selected >= 0; }
  bool clear_enabled() const { return set_enabled(); }
  bool clear_all_enabled() const { return !stops_.empty(); }
  bool set_is_default() const { return set_enabled(); }
  // Selecting a listed stop shows its text in the edit.
  void select(int index);

  // Set: adds the typed stop (a position present already is ignored). A 33rd stop is refused and
  // the edit emptied.
  std::optional<Refusal> set();
  // Clear: the selected stop, else the stop at the typed position when there is one.
  std::optional<Refusal> clear();
  void clear_all();

  int kind_check = tabs_only;

  // OK: a typed position is added first (a refusal keeps the dialog open); then the stops go into
  // `model`'s format, the kinds follow the check unless it is mixed, and the mask becomes the
  // tab-stops bit alone.
  std::optional<Refusal> ok(TabsDialogModel& model);

 private:
  void insert(int32_t twips);
  std::vector<int32_t> stops_;
  std::vector<char> kinds_;
  int unit_ = 0;
  bool kinds_offered_ = false;
};

inline constexpr uint32_t PFM_TABSTOPS = 0x10;
