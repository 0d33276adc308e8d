// A file wizard's run as the window layer drives it. The wizards live in the data module with
// its page filter, so every step is a virtual call into that module: the window layer needs no
// more of the module than this header. The program's window that shows the steps is offered as
// FileWizardWindows: to the wizards among the services their container lends them, to the data
// tables at their site.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/guid.h"

namespace fileio {

// The range page's numbers (1 to 10000) and whether each end runs to the data's last one.
struct FileWizardRange {
  int32_t start_row = 1;
  int32_t end_row = 1;
  int32_t start_column = 1;
  int32_t end_column = 1;
  bool to_last_row = true;
  bool to_last_column = true;
};

class FileWizardSteps {
 public:
  // The read-or-write wizard asks first which of the two it makes.
  virtual bool asks_read_or_write() const = 0;
  virtual bool write_chosen() const = 0;
  // Leaves the read-or-write page with this choice.
  virtual void choose_write(bool write) = 0;
  // Whether the component reads (the formats and the range page follow from it).
  virtual bool reads() const = 0;

  // The options page: set up when it is shown.
  virtual void open_options() = 0;
  virtual std::vector<std::string> formats() const = 0;
  // -1 when the filter's format is not in the list.
  virtual int format_index() const = 0;
  virtual void select_format(int index) = 0;
  virtual std::string file_name() const = 0;
  virtual void set_file_name(const std::string& name) = 0;
  virtual bool decimal_comma() const = 0;
  virtual bool decimal_comma_enabled() const = 0;
  virtual void set_decimal_comma(bool on) = 0;
  virtual bool relative_name() const = 0;
  virtual void set_relative_name(bool on) = 0;
  // Next and Finish need a file name.
  virtual bool options_complete() const = 0;

  // The range page, set up when it is shown: numbers, or for a workbook a sheet or typed text.
  virtual bool spreadsheet_range() const = 0;
  virtual void open_range() = 0;
  virtual FileWizardRange range() const = 0;
  // False with the refusal (nothing taken) when a number lies outside 1 to 10000.
  virtual bool take_range(const FileWizardRange& range, std::string& refusal) = 0;
  // The workbook's sheets, after an empty first entry.
  virtual std::vector<std::string> sheets() const = 0;
  virtual void select_sheet(int index) = 0;
  virtual std::string range_text() const = 0;
  virtual void set_range_text(const std::string& text) = 0;

 protected:
  ~FileWizardSteps() = default;
};

// The program's window of the file wizards, as a table of window callbacks
// (lwfc/service_table.h); without it, or with `show_steps` empty, every file wizard is cancelled.
struct FileWizardWindows {
  static constexpr IID iid = ts::make_guid("2F8C5B13-D64E-4A71-9B20-6E3D17C8A5F4");
  // Shows the steps; true when the user finished.
  std::function<bool(FileWizardSteps& steps)> show_steps;
};

}  // namespace fileio
