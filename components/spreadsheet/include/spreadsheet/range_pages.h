// The input and output range pages of the spreadsheet component, as models: the number of
// ports and a one-column grid of range texts, one row a port headed by its number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controlbase/property_page.h"
#include "spreadsheet/excel_ctrl.h"

namespace spreadsheet {

// The largest count the count boxes take.
inline constexpr uint32_t kMaxRangeCount = 32767;
// The most ports of a kind in the data-flow application.
inline constexpr uint32_t kMaxDataflowPorts = 4;

// The grid of range texts: row i is headed "i + 1".
struct RangeGrid {
  std::vector<std::string> headers;
  std::vector<std::string> texts;
  void fill(const std::vector<std::string>& ranges);
  // Appends empty rows up to `count`, or removes rows from the last down to `count`.
  void resize(size_t count);
};

// Reads the text of a count box; false with the standard message for anything but a whole
// number from 0 to 32767.
bool parse_count_text(const std::string& text, uint32_t& count, std::string& message);

// The texts of a range list joined with ";", and split back (each trimmed).
std::string join_range_texts(const std::vector<std::string>& ranges);
std::vector<std::string> split_range_texts(const std::string& text);
// Adds or removes ports of a kind until there are `count`; false when the component keeps
// another number (the data-flow application's bound) or the count is above 32767.
bool set_port_count(CLWExcelCtrl& component, WHICHARRAY which, uint32_t count);

// The page's fields are the named properties "InputCount" and "InputRanges" (or "OutputCount"
// and "OutputRanges") for a sheet of fields; a view of the page itself uses the grid below.
class CRangePage : public CLWPropertyPage {
 public:
  explicit CRangePage(WHICHARRAY which);

  bool OnPropInit(CLWOleControl* control) override;
  void OnPropApply(CLWOleControl* control) override;

  // The dialog is shown: the grid is filled from the working texts.
  void OnInitDialog();
  // The count box changed to `text`. False (count unchanged) when the text is refused: `message`
  // then holds the standard message, or stays empty for the silent data-flow bound.
  bool OnCountChanged(const std::string& text, std::string& message);
  // A cell of the grid was edited.
  bool SetRangeText(size_t row, const std::string& text);
  // Reads the grid back into the working texts.
  bool OnApply();
  void OnCancel() { grid_ready_ = false; }
  std::string HelpTopic() const;

  WHICHARRAY which() const { return which_; }
  uint32_t count() const { return count_; }
  const RangeGrid& grid() const { return grid_; }
  const std::vector<std::string>& ranges() const { return ranges_; }
  bool grid_ready() const { return grid_ready_; }

 private:
  WHICHARRAY which_;
  uint32_t previous_count_ = 0;
  CLWExcelCtrl* component_ = nullptr;
  std::vector<std::string> ranges_;
  bool grid_ready_ = false;
  bool read_back_ = false;  // the grid was read back and waits to be applied
  uint32_t count_ = 0;
  RangeGrid grid_;
};

}  // namespace spreadsheet
