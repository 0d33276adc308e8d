// The paragraph dialog without widgets: left and right indent, a first-line or hanging indent,
// alignment, bullets and tab stops of a set of paragraph values. Lengths are pixels in the
// values and twips in the fields, shown in the document's measurement unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/text_properties.h"
#include "sheetcore/format_bar.h"

class ParagraphModel {
 public:
  static constexpr int32_t kDefaultMaxTwips = 12240;  // 8.5 inches
  static constexpr int32_t kDefaultFirstLine = 720;   // half an inch
  enum Field { left_field = 0, right_field = 1, first_line_field = 2, field_count = 3 };
  enum FirstLine { no_first_line = 0, first_line = 1, hanging = 2 };
  enum class Icon { information, warning };
  // Why the fields could not be taken: the message, its icon and the field that keeps focus.
  struct Refusal {
    std::string message;
    Icon icon = Icon::information;
    Field field = left_field;
  };

  // `unit`: the document's measurement unit (0 inches, 1 centimetres, 2 points, 3 picas);
  // `max_twips`: the limit of the three fields; `pixels_per_inch`: the screen's resolution.
  // Values that are not set start at 0.
  ParagraphModel(const ParPropDefault& props, int unit, int32_t max_twips, int pixels_per_inch);
  // The limit for a text region's box `width` pixels wide.
  static int32_t region_limit(int width, int pixels_per_inch);

  // A typed measurement in twips: a number, optionally followed by a unit name; none when the
  // text is empty or names no unit.
  std::optional<int32_t> parse_measure(const std::string& text) const;
  // Twips in the document unit with 0 to 2 decimals.
  std::string format_measure(int32_t twips) const;
  // What the label over the fields gets appended ("" when there is no text for the unit).
  std::string unit_label() const;

  // The fields as shown; show() writes them from the values, read() takes them back.
  std::string text[field_count];
  void show();
  // Quiet reading takes what it can and refuses nothing.
  std::optional<Refusal> read(bool quiet);
  int32_t twips(Field field) const { return twips_[field]; }
  int32_t max_twips() const { return max_twips_; }

  int kind() const { return kind_; }
  int alignment = 0;  // 0 left, 1 right, 2 centre
  int bullets = 0;    // 0 none, 1 bullets, 2 numbered, -1 nothing chosen
  // The change handlers of the first-line kind, the first-line field and the bullets choice.
  void choose_kind(int kind);
  void first_line_typed(const std::string& typed);
  void choose_bullets(int index) { bullets = index >= 0 && index <= 2 ? index : -1; }

  // The tab stops for the tab-stops dialog, and its result taken over.
  TabsDialogModel tabs() const;
  void take_tabs(const TabsDialogModel& model);
  int tab_count() const { return tabs_.tab_count; }

  // OK: the fields are read and checked (a refusal keeps the dialog open), then every value
  // is written into `out`.
  std::optional<Refusal> ok(ParPropDefault& out);

 private:
  int32_t to_twips(int pixels) const;
  int to_pixels(int32_t twips) const;
  int32_t unit_twips() const;

  int unit_ = 0;
  int32_t max_twips_ = kDefaultMaxTwips;
  int ppi_ = 96;
  int kind_ = no_first_line;
  int32_t twips_[field_count] = {};
  std::optional<int32_t> saved_first_line_;
  ParaFormat tabs_;
};

// Settings values and their text form; each answers 1.
int profile_format_int(std::string& out, int value);
int profile_parse_int(int& out, const std::string& text);
int profile_copy_string(std::string& out, const std::string& text);
