#include "drawing/drawing_pages.h"

#include <algorithm>

#include "drawing/drawing_ctrl.h"
#include "drawing/drawing_texts.h"

namespace drawing {
namespace {

void show_drawing_page_message(const MessageBoxFn& message_box, const char* text) {
  if (message_box) message_box(text);
}

LWPageInfo relationship_page_info(const CLWImagCtrl& control) {
  LWPageInfo info{TEXT_PAGE_CAPTION, {}};
  info.fields.push_back({LWPageField::check, "ZoomToFit", "Zoom to fit", {}});
  for (int32_t k = 0; k < control.input_count(); ++k)
    info.fields.push_back({LWPageField::text, "Input" + std::to_string(k), "Input " + std::to_string(k), {}});
  for (int32_t k = 0; k < control.output_count(); ++k)
    info.fields.push_back({LWPageField::text, "Output" + std::to_string(k), "Output " + std::to_string(k), {}});
  return info;
}

// Rows added or removed so that the grid has `count` rows, new ones headed by their index.
void adjust_grid_rows(DataTableGrid* grid, int32_t previous, int32_t count) {
  if (grid == nullptr) return;
  for (int32_t r = previous; r < count; ++r) grid->SetRowHeader(grid->AppendRow(""), std::to_string(r));
  for (int32_t r = previous - 1; r >= count; --r) grid->RemoveRow(r);
}

}  // namespace

std::string join_choices(const std::vector<std::string>& first, const std::vector<std::string>& second) {
  std::string out;
  for (const auto* list : {&first, &second})
    for (const std::string& name : *list) out += name + '\t';
  if (!out.empty()) out.pop_back();
  return out;
}

bool fill_relationship_grid(DataTableGrid* grid, const std::string& choices, int32_t count,
                            const std::vector<std::string>& names, const MessageBoxFn& message_box) {
  if (grid == nullptr) {
    show_drawing_page_message(message_box, TEXT_GRID_MISSING);
    return false;
  }
  grid->SetColumnChoices(0, choices);
  grid->SetRowCount(count);
  for (int32_t r = 0; r < count; ++r) {
    grid->SetRowHeader(r, std::to_string(r));
    grid->SetCell(r, 0, r < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(r)] : std::string());
  }
  return true;
}

bool read_relationship_grid(DataTableGrid* grid, int32_t count, std::vector<std::string>& names,
                            const MessageBoxFn& message_box) {
  names.clear();
  if (grid == nullptr) {
    show_drawing_page_message(message_box, TEXT_GRID_MISSING);
    return false;
  }
  const std::vector<std::string> values = grid->ColumnValues(0);
  for (int32_t r = 0; r < count; ++r)
    names.push_back(r < static_cast<int32_t>(values.size()) ? values[static_cast<size_t>(r)] : std::string());
  return true;
}

bool input_names_valid(const std::vector<std::string>& names, bool allow_empty) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) {
      if (!allow_empty) return false;
      continue;
    }
    for (size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j]) return false;
  }
  return true;
}

// ---- relationship page ----------------------------------------------------------------------

LWImagPropPage::LWImagPropPage(const CLWImagCtrl& control) : CLWPropertyPage(relationship_page_info(control)) {}

bool LWImagPropPage::OnPropInit(CLWOleControl* control) {
  control_ = dynamic_cast<CLWImagCtrl*>(control);
  if (control_ == nullptr) return false;
  inputs_ = control_->input_count();
  outputs_ = control_->output_count();
  input_names_ = control_->input_names();
  output_names_ = control_->output_names();
  zoom_ = control_->zoom_to_fit();
  initialised_ = false;
  edited_ = false;
  message_ = TEXT_NAMES_INVALID;
  return true;
}

void LWImagPropPage::InitDialog(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box) {
  if (control_ == nullptr) return;
  control_->ReadDrawingNames();
  const std::string choices = join_choices(control_->dimension_names(), control_->variable_names());
  if (fill_relationship_grid(inputs, choices, inputs_, input_names_, message_box))
    fill_relationship_grid(outputs, choices, outputs_, output_names_, message_box);
  initialised_ = true;
}

void LWImagPropPage::ReadGrids(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box) {
  if (!initialised_) return;
  read_relationship_grid(inputs, inputs_, input_names_, message_box);
  read_relationship_grid(outputs, outputs_, output_names_, message_box);
  edited_ = true;
}

bool LWImagPropPage::SaveData(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box) {
  ReadGrids(inputs, outputs, message_box);
  if (input_names_valid(input_names_, false)) return true;
  if (message_box) message_box(message_);
  return false;
}

void LWImagPropPage::OnPropApply(CLWOleControl* /*control*/) {
  // Edits made through the sheet's fields reach the control as properties; the page's own
  // copies go only when its grids or zoom box were used.
  if (control_ == nullptr || !edited_) return;
  control_->SetRelationships(input_names_, output_names_);
  control_->set_zoom_to_fit(zoom_);
  control_->SetModifiedFlag();
}

const char* LWImagPropPage::HelpTopic(bool in_dataflow) {
  return in_dataflow ? "LinkweaverSS_inout_tab.html" : "SmartSketch_inputs_outputs_tab.html";
}

void LWImagPropPage::Help() {
  if (control_ != nullptr) control_->DoHelp(HelpTopic(control_->InLinkweaverContainer()));
}

// ---- wizard pages ---------------------------------------------------------------------------

WizardButtons DrawingWizardFirstPage::Open(const MessageBoxFn& message_box) {
  existing_checked_ = existing_file_;
  return UpdateControls(message_box);
}

void DrawingWizardFirstPage::Browsed(const std::optional<std::string>& path) {
  if (!path) return;
  path_ = *path;
  edit_text_ = *path;
}

WizardButtons DrawingWizardFirstPage::UpdateControls(const MessageBoxFn& message_box) {
  const WizardButtons none{};
  if (!existing_checked_) return {false, true, false, "Finish"};
  if (edit_text_.empty()) return none;
  if (path_.find(".igr") == std::string::npos) {
    show_drawing_page_message(message_box, TEXT_INVALID_FILE);
    return none;
  }
  return {false, false, true, "Next >"};
}

bool DrawingWizardFirstPage::Finish(const MessageBoxFn& message_box) {
  existing_file_ = existing_checked_;
  if (!existing_checked_) return true;
  if (edit_text_.size() > 255) return false;
  path_ = edit_text_;
  return UpdateControls(message_box).finish;
}

void DrawingWizardPortsPage::Open(DataTableGrid* inputs, DataTableGrid* outputs) {
  for (auto [grid, count] : {std::pair{inputs, inputs_}, std::pair{outputs, outputs_}}) {
    if (grid == nullptr) continue;
    grid->SetEditable(false);
    grid->SetRowCount(count);
    for (int32_t r = 0; r < count; ++r) grid->SetRowHeader(r, std::to_string(r));
  }
  initialised_ = true;
  previous_inputs_ = inputs_;
  previous_outputs_ = outputs_;
}

bool DrawingWizardPortsPage::edit_count(int32_t n, int32_t& count, int32_t& previous, DataTableGrid* grid) {
  if (n < 0 || n > 32767 || (in_dataflow_ && n > MAX_DATAFLOW_PORTS)) return false;
  previous = count;
  count = n;
  if (initialised_) adjust_grid_rows(grid, previous, count);
  return true;
}

bool DrawingWizardPortsPage::EditInputCount(int32_t n, DataTableGrid* grid) {
  return edit_count(n, inputs_, previous_inputs_, grid);
}

bool DrawingWizardPortsPage::EditOutputCount(int32_t n, DataTableGrid* grid) {
  return edit_count(n, outputs_, previous_outputs_, grid);
}

bool DrawingWizardPortsPage::Finish(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box) {
  if (initialised_) {
    read_relationship_grid(inputs, inputs_, input_names_, message_box);
    read_relationship_grid(outputs, outputs_, output_names_, message_box);
  }
  if (input_names_valid(input_names_, true)) return true;
  show_drawing_page_message(message_box, TEXT_NAMES_INVALID);
  return false;
}

DrawingWizardRelationsPage::DrawingWizardRelationsPage(std::vector<std::string> names)
    : choices_(join_choices(names, {})) {}

void DrawingWizardRelationsPage::Open(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box) {
  initialised_ = true;
  SetCounts(inputs_, outputs_, inputs, outputs, message_box);
}

void DrawingWizardRelationsPage::SetCounts(int32_t inputs, int32_t outputs, DataTableGrid* in_grid,
                                           DataTableGrid* out_grid, const MessageBoxFn& message_box) {
  if (!initialised_ || inputs < 0 || inputs > 32767 || outputs < 0 || outputs > 32767) return;
  // The names typed so far stay with their rows.
  if (in_grid != nullptr) read_relationship_grid(in_grid, std::min(inputs_, in_grid->RowCount()), input_names_, {});
  if (out_grid != nullptr) read_relationship_grid(out_grid, std::min(outputs_, out_grid->RowCount()), output_names_, {});
  inputs_ = inputs;
  outputs_ = outputs;
  if (fill_relationship_grid(in_grid, choices_, inputs_, input_names_, message_box))
    fill_relationship_grid(out_grid, choices_, outputs_, output_names_, message_box);
}

bool DrawingWizardRelationsPage::Finish(DataTableGrid* inputs, DataTableGrid* outputs, const MessageBoxFn& message_box) {
  read_relationship_grid(inputs, inputs_, input_names_, message_box);
  read_relationship_grid(outputs, outputs_, output_names_, message_box);
  if (input_names_valid(input_names_, true)) return true;
  show_drawing_page_message(message_box, TEXT_NAMES_INVALID);
  return false;
}

}  // namespace drawing
