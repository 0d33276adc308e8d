#include <memory>

#include "fileio/file_components.h"
#include "fileio/file_pages.h"
#include "fileio/file_wizards.h"

namespace fileio {
namespace {

// The steps of one run over the wizard's model and the page filter.
class PageFilterSteps final : public FileWizardSteps {
 public:
  explicit PageFilterSteps(FileWizardModel& model)
      : model_(model), options_(true, model.kind() != FileWizardKind::read_or_write) {}

  bool asks_read_or_write() const override { return model_.kind() == FileWizardKind::read_or_write; }
  bool write_chosen() const override { return model_.write_chosen(); }
  void choose_write(bool write) override {
    model_.choose(write);
    model_.next_from_read_or_write();
  }
  bool reads() const override { return dynamic_cast<const CFileFilterRead*>(page_filter()) != nullptr; }

  void open_options() override { options_.OnCreate(); }
  std::vector<std::string> formats() const override { return options_.list_texts(); }
  int format_index() const override { return options_.selected_index(); }
  void select_format(int index) override { options_.select(index); }
  std::string file_name() const override {
    const CFileFilter* filter = page_filter();
    return filter != nullptr ? filter->file_name : std::string();
  }
  void set_file_name(const std::string& name) override { options_.set_file_name(name); }
  bool decimal_comma() const override {
    const CFileFilter* filter = page_filter();
    return filter != nullptr && filter->decimal_comma;
  }
  bool decimal_comma_enabled() const override { return options_.decimal_comma_enabled(); }
  void set_decimal_comma(bool on) override { options_.set_decimal_comma(on); }
  bool relative_name() const override {
    const CFileFilter* filter = page_filter();
    return filter != nullptr && filter->relative_name;
  }
  void set_relative_name(bool on) override { options_.set_relative_name(on); }
  bool options_complete() const override { return options_.buttons().finish; }

  bool spreadsheet_range() const override { return options_.range_page_kind() == RangePageKind::spreadsheet; }
  void open_range() override {
    if (spreadsheet_range()) {
      sheet_page_.OnCreate();
      sheet_page_.load_workbook();
    } else {
      range_page_.OnCreate();
    }
  }
  // The page is a range: its values are the range's.
  FileWizardRange range() const override { return static_cast<const FileWizardRange&>(range_page_); }
  bool take_range(const FileWizardRange& range, std::string& refusal) override {
    static_cast<FileWizardRange&>(range_page_) = range;
    return range_page_.take(refusal);
  }
  std::vector<std::string> sheets() const override { return sheet_page_.sheet_list(); }
  void select_sheet(int index) override { sheet_page_.select_sheet(index); }
  std::string range_text() const override { return sheet_page_.range_text(); }
  void set_range_text(const std::string& text) override { sheet_page_.set_range_text(text); }

 private:
  FileWizardModel& model_;
  FileOptionsPage options_;
  DataRangePage range_page_;
  SpreadsheetRangePage sheet_page_;
};

}  // namespace

bool show_file_wizard(const FileWizardWindows& windows, FileWizardModel& model) {
  if (!windows.show_steps) return false;
  PageFilterSteps steps(model);
  return windows.show_steps(steps);
}

}  // namespace fileio
