#include "spreadsheet/excel_wizard.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "lwfc/service_table.h"

namespace spreadsheet {
bool running_in_dataflow_program() {
  std::error_code ec;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  for (char& c : path)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return path.find("linkweaver.exe") != std::string::npos;
}

void ExcelWizardModel::InitSecondPage() {
  input_grid_.fill(input_texts_);
  input_grid_.resize(input_count_);
  output_grid_.fill(output_texts_);
  output_grid_.resize(output_count_);
  grids_ready_ = true;
}

bool ExcelWizardModel::SetCount(WHICHARRAY which, const std::string& text, std::string& message) {
  message.clear();
  uint32_t count = 0;
  if (!parse_count_text(text, count, message)) return false;
  if (in_dataflow_program && count >= 5) return false;
  (which == INPUT_ARRAY ? input_count_ : output_count_) = count;
  if (grids_ready_) (which == INPUT_ARRAY ? input_grid_ : output_grid_).resize(count);
  return true;
}

bool ExcelWizardModel::SetRangeText(WHICHARRAY which, size_t row, const std::string& text) {
  RangeGrid& grid = which == INPUT_ARRAY ? input_grid_ : output_grid_;
  if (!grids_ready_ || row >= grid.texts.size()) return false;
  grid.texts[row] = text;
  return true;
}

ExcelWizardAnswers ExcelWizardModel::Finish() {
  if (!grids_ready_) InitSecondPage();
  ExcelWizardAnswers answers;
  answers.inputs = static_cast<int32_t>(input_count_);
  answers.outputs = static_cast<int32_t>(output_count_);
  for (uint32_t i = 0; i < input_count_; ++i)
    answers.input_ranges.push_back(i < input_grid_.texts.size() ? input_grid_.texts[i] : std::string());
  for (uint32_t i = 0; i < output_count_; ++i)
    answers.output_ranges.push_back(i < output_grid_.texts.size() ? output_grid_.texts[i] : std::string());
  input_texts_ = answers.input_ranges;
  output_texts_ = answers.output_ranges;
  answers.buddy_flags = LWBUDDY_NEW;
  if (existing) {
    answers.document = file_name;
    answers.buddy_flags = 0;
  }
  if (icon) answers.buddy_flags += LWBUDDY_ICON;
  return answers;
}

unsigned CLWExcelWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  const auto windows = lwfc::find_service_table<SpreadsheetWindows>(wizard_services());
  if (!windows || !windows->table().wizard) return 2;
  ExcelWizardModel model;
  model.in_dataflow_program = running_in_dataflow_program();
  if (!windows->table().wizard(model)) return 2;
  answers_ = model.Finish();
  *clsid = kLWExcelClass.clsid;
  return 1;
}

bool CLWExcelWizard::OnPreInitObject(ILWObject* object) {
  apply_wizard_answers(answers_, object);
  return true;
}

bool apply_wizard_answers(const ExcelWizardAnswers& answers, ILWObject* object) {
  CLWExcelCtrl* control = CLWExcelCtrl::FromLWObject(object);
  if (control == nullptr) return false;
  control->SetNumInputs(answers.inputs);
  control->SetLWObjectStyle(answers.inputs > 0 ? 0 : 8);
  control->SetNumOutputs(answers.outputs);
  control->SetInputRanges(answers.input_ranges);
  control->SetOutputRanges(answers.output_ranges);
  control->SetBuddyInfo(CLSID_ExcelSheet, answers.document, answers.buddy_flags);
  return true;
}

HRESULT create_excel_wizard(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CLWExcelWizard>(outer, riid, object);
}

}  // namespace spreadsheet
