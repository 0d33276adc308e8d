// The file pages as models over the page filter: the options page (file name, format, two
// options) and the range page (start and end rows and columns). Both serve as a component's
// property pages and as wizard pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controlbase/property_page.h"
#include "fileio/file_filter.h"
#include "fileio/file_wizard_steps.h"

namespace fileio {

struct WizardButtons {
  bool back = false;
  bool next = false;
  bool finish = false;
};

// Which range page stands behind the options page.
enum class RangePageKind { plain, spreadsheet };

class FileOptionsPage {
 public:
  // `in_wizard`: without a component (the filter's type becomes the settings' default when the
  // page is created); `first`: the wizard's first page (no Back).
  FileOptionsPage(bool in_wizard, bool first) : in_wizard_(in_wizard), first_(first) {}

  void OnCreate();
  std::vector<std::string> list_texts() const;
  // The filter type's position in the list; -1 when it is not there.
  int selected_index() const;
  // A list change: the type at `index` (none outside the list); answers whether the range page
  // must change kind.
  bool select(int index);
  void set_file_name(const std::string& name);
  void set_decimal_comma(bool on);
  void set_relative_name(bool on);
  bool decimal_comma_enabled() const;
  // Browse: the filter's file dialog; true when a file was chosen.
  bool browse(const FileDialogFn& dialog);
  WizardButtons buttons() const;
  RangePageKind range_page_kind() const;

 private:
  bool in_wizard_;
  bool first_;
};

class DataRangePage : public FileWizardRange {
 public:
  // Numbers a page takes.
  static constexpr int32_t kLowest = 1;
  static constexpr int32_t kHighest = 10000;

  // Reads the page filter's range (its sheet name is not kept).
  void OnCreate();
  bool end_row_enabled() const { return !to_last_row; }
  bool end_column_enabled() const { return !to_last_column; }
  // Puts the values into the filter's range; false with the refusal (filter untouched) when a
  // number lies outside 1 to 10000.
  bool take(std::string& refusal);
  static WizardButtons buttons() { return {true, false, true}; }
};

// The spreadsheet range page: a sheet or a named range of the workbook, or a typed range. The
// lists start with an empty entry; a workbook that cannot be read leaves them at that.
class SpreadsheetRangePage {
 public:
  struct NamedRange {
    std::string name;
    std::string coordinates;  // P:C..P:C
  };
  // Takes the page filter's range as the typed text.
  void OnCreate();
  // Fills the sheet list from the page filter's workbook; false (lists left empty) when it
  // cannot be read.
  bool load_workbook();
  // The workbook's sheets and named ranges (none when it cannot be read).
  void set_workbook(std::vector<std::string> sheets, std::vector<NamedRange> ranges);
  std::vector<std::string> sheet_list() const;
  std::vector<std::string> range_list() const;
  // List changes (0 is the empty entry): the other list goes back to its empty entry and the
  // range text is rebuilt into the page filter.
  void select_sheet(int index);
  void select_range(int index);
  // The typed text becomes the filter's range.
  void set_range_text(const std::string& text);
  const std::string& range_text() const { return text_; }

 private:
  void rebuild();
  std::vector<std::string> sheets_;
  std::vector<NamedRange> ranges_;
  std::string text_;
  int sheet_ = 0;
  int range_ = 0;
};

// The spreadsheet coordinates P:C..P:C (pages in column letters, A the first) as a data range
// with page names; `page_name` gives the name of a page by index (false when there is none).
std::string ConvertRangeCoord(const std::string& coordinates, const std::function<bool(int, std::string&)>& page_name);

// The pages' fields as named properties of a component ("Page.FileName", "Page.Format",
// "Page.DecimalComma", "Page.RelativeName", "Page.StartRow", "Page.EndRow", "Page.StartColumn",
// "Page.EndColumn", "Page.ToLastRow", "Page.ToLastColumn"), read from and written into the
// page filter. False for another name or without a page filter.
bool get_page_property(const std::string& name, std::string& value);
bool put_page_property(const std::string& name, const std::string& value, bool& refused);

// A component's two pages: the first puts a new filter from `make_filter` into the page
// filter when the sheet opens, and hands it to the component (CUsesFilter) when applied.
std::vector<std::unique_ptr<CLWPropertyPage>> make_file_property_pages(
    std::function<std::unique_ptr<CFileFilter>()> make_filter);

}  // namespace fileio
