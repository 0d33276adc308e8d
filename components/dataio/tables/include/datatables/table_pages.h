// The property pages of the table components, as models: the display page (number format,
// index labels, font), the reduced display page (labels and font) and the accumulate page.
// Each page copies its control's settings when the sheet opens and writes back what the user
// changed when the sheet is accepted; a view (or the container's sheet through the named
// properties of the fields) edits it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controlbase/property_page.h"
#include "gridctrl/grid_font.h"

class CGridCtrl;
class AccumulatingTable;

// The help command (57670) of every page: the topic shown by the container's application;
// false when the control is not sited or its container has no application.
bool show_table_help(CLWOleControl* control, const std::string& topic);
// The control's own modal sheet "Properties" (its pages, OK and Cancel) through the window
// services its site offers; false when it was cancelled or nothing can show it.
bool show_own_property_sheet(CLWOleControl* control);

// Radix letters and the list's indices ("Decimal", "Binary", "Octal", "Hexidecimal").
int32_t radix_index_of(char letter);
char radix_letter_of(int32_t index);

// The named property of the radix list's index (-1 to 3), answered by controls whose radix the
// page may change.
inline constexpr const char* kRadixIndexProperty = "DisplayRadix";

// What both display pages edit: the table's index labels and its font.
class CTableLabelsPage : public CLWPropertyPage {
 public:
  bool show_labels = false;
  // The font dialog's choice.
  void ChooseFont(const GridFont& font);
  const GridFont& font() const { return font_; }
  bool font_changed() const { return font_changed_; }

 protected:
  using CLWPropertyPage::CLWPropertyPage;
  // Takes the table's labels and font; false when `control` is not a table.
  bool InitLabelsAndFont(CLWOleControl* control);
  // Gives the table the page was opened on the font and labels the page changed, then runs
  // `more` (the page's other fields), then lays the table out again when its labels or font
  // changed, else draws it again. Nothing for another control.
  void ApplyLabelsAndFont(CLWOleControl* control, const std::function<void(CGridCtrl&)>& more);

  CGridCtrl* grid_ = nullptr;

 private:
  bool init_labels_ = false;
  GridFont font_;
  bool font_changed_ = false;
};

class CDisplayPage final : public CTableLabelsPage {
 public:
  // With `radix_choice` the page offers the radix list as a field.
  explicit CDisplayPage(bool radix_choice = false);
  static constexpr int32_t kTemplate = 129;

  bool OnPropInit(CLWOleControl* control) override;
  void OnPropApply(CLWOleControl* control) override;
  // The out-of-range message of the first field that does not fit; empty when all fit.
  std::string Validate() const;
  std::string HelpTopic() const;

  bool trailing_zeros = false;
  uint32_t precision = 0, threshold = 0, zero_tolerance = 0, complex_tolerance = 0;
  int32_t radix_index = 0;
  bool radix_locked = false;

 private:
  bool init_trailing_ = false;
  uint32_t init_precision_ = 0, init_threshold_ = 0, init_zero_ = 0, init_complex_ = 0;
  int32_t init_radix_ = 0;
};

class CTsDisplayPage final : public CTableLabelsPage {
 public:
  CTsDisplayPage();
  static constexpr int32_t kTemplate = 211;

  bool OnPropInit(CLWOleControl* control) override { return InitLabelsAndFont(control); }
  void OnPropApply(CLWOleControl* control) override;
  std::string HelpTopic() const;
};

class CAccumulatePage final : public CLWPropertyPage {
 public:
  // The fields offered: the accumulate check box where the container allows accumulating, the
  // block fields where the user can switch accumulation on or it is on already.
  explicit CAccumulatePage(bool accumulate_allowed = true, bool accumulating = false);
  static constexpr int32_t kTemplate = 106;

  bool OnPropInit(CLWOleControl* control) override;
  void OnPropApply(CLWOleControl* control) override;
  std::string Validate() const;
  std::string HelpTopic() const;
  // Check box 209 is offered only outside the worksheet; the block fields only while it is on.
  bool accumulate_enabled() const { return allowed; }
  bool fields_enabled() const { return accumulate; }

  bool accumulate = false, row_first = true;
  int32_t rows = 0, columns = 0;
  bool allowed = false, ports_fixed = false;

 private:
  CGridCtrl* grid_ = nullptr;
  AccumulatingTable* table_ = nullptr;
  bool in_worksheet_ = false;
  bool init_accumulate_ = false, init_row_first_ = true;
  int32_t init_rows_ = 0, init_columns_ = 0;
};
