// The spreadsheet component's insertion wizard as a model: a new or an existing workbook on the
// first page, the inputs and outputs with their range texts on the second; then the wizard
// object that applies the answers to the new component. The window layer runs the pages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controlbase/wizard.h"
#include "spreadsheet/range_pages.h"

namespace spreadsheet {

struct ExcelWizardAnswers {
  int32_t inputs = 0;
  int32_t outputs = 0;
  std::string document;
  uint32_t buddy_flags = 0;
  std::vector<std::string> input_ranges;
  std::vector<std::string> output_ranges;
};

class ExcelWizardModel {
 public:
  enum class Buttons { none, next, back_finish };

  // First page.
  bool existing = false;
  std::string file_name;  // at most 255 characters
  bool icon = false;
  void SetFileName(const std::string& name) { file_name = name.substr(0, 255); }
  // Whether the file name box and browse button are enabled.
  bool FileNameEnabled() const { return existing; }
  Buttons FirstPageButtons() const { return existing && file_name.empty() ? Buttons::none : Buttons::next; }

  // Second page.
  void InitSecondPage();
  // A count box changed; false (and the previous count kept) for a refused text, with the
  // standard message, or silently for the data-flow bound.
  bool SetCount(WHICHARRAY which, const std::string& text, std::string& message);
  bool SetRangeText(WHICHARRAY which, size_t row, const std::string& text);
  uint32_t count(WHICHARRAY which) const { return which == INPUT_ARRAY ? input_count_ : output_count_; }
  const RangeGrid& grid(WHICHARRAY which) const { return which == INPUT_ARRAY ? input_grid_ : output_grid_; }
  bool grids_ready() const { return grids_ready_; }
  // The answers of a finished wizard: the grids read back, one text per counted port.
  ExcelWizardAnswers Finish();

  // Whether the running program is the data-flow application (its counts are bounded by 4).
  bool in_dataflow_program = false;

 private:
  uint32_t input_count_ = 1;
  uint32_t output_count_ = 1;
  std::vector<std::string> input_texts_{"A1"};
  std::vector<std::string> output_texts_{"A1:A1"};
  RangeGrid input_grid_, output_grid_;
  bool grids_ready_ = false;
};

// True when the running program's path, lower-cased, holds "linkweaver.exe".
bool running_in_dataflow_program();

// The spreadsheet component's windows, offered by the program's windows as a service
// (lwfc/service_table.h): the wizard finds them among those its container lends it, the control
// at its site. Without them the wizard is cancelled and nothing is saved.
struct SpreadsheetWindows {
  static constexpr IID iid = ts::make_guid("3F9A61C5-2E84-4D17-A0B3-58C7E19D2F60");
  // Shows the wizard's pages over the model; true when the user finished.
  std::function<bool(ExcelWizardModel& model)> wizard;
  // The save dialog: fills the chosen path and answers true, or false when the user cancels.
  std::function<bool(const char* filter, std::string& path)> save_workbook;
};

class CLWExcelWizard final : public CLWWizard {
 public:
  CLWExcelWizard() = default;
  const ExcelWizardAnswers& answers() const { return answers_; }

 protected:
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPreInitObject(ILWObject* object) override;

 private:
  ExcelWizardAnswers answers_;
};

// Applies a wizard's answers to a new component; false when it is no spreadsheet component.
bool apply_wizard_answers(const ExcelWizardAnswers& answers, ILWObject* object);

HRESULT create_excel_wizard(IUnknown* outer, REFIID riid, void** object);

}  // namespace spreadsheet
