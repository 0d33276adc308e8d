#include "datatables/table_pages.h"

#include <cstdio>

#include "datatables/accumulator.h"
#include "gridctrl/grid_ctrl.h"
#include "platform/message_texts.h"
#include "platform/table_window_services.h"
#include "values/radix_letters.h"

namespace tablepages {

constexpr CLSID kInspectorClass = ts::make_guid("1E011316-07E0-11D0-97E0-00A024CF05D1");

std::string range_message(uint32_t low, uint32_t high) {
  char text[200];
  std::snprintf(text, sizeof text, Msg("PageRangeCheck"), low, high);
  return text;
}

const char* topic(const CGridCtrl* grid, const char* worksheet, const char* elsewhere) {
  return grid != nullptr && grid->InTsryContainer() ? worksheet : elsewhere;
}

}  // namespace tablepages

bool show_table_help(CLWOleControl* control, const std::string& topic) {
  ILWContainer* site = nullptr;
  if (control == nullptr || FAILED(control->GetContainerSite(&site)) || site == nullptr) return false;
  ILWApp* app = nullptr;
  const bool shown = SUCCEEDED(site->GetApp(&app)) && app != nullptr && SUCCEEDED(app->ShowHelpTopic(topic.c_str()));
  if (app != nullptr) app->Release();
  site->Release();
  return shown;
}

bool show_own_property_sheet(CLWOleControl* control) {
  ILWContainer* site = nullptr;
  if (control == nullptr || FAILED(control->GetContainerSite(&site)) || site == nullptr) return false;
  ts::ComPtr<ITablePropertySheet> sheet;
  const bool accepted =
      SUCCEEDED(site->QueryInterface(ITablePropertySheet::iid, reinterpret_cast<void**>(&sheet))) && sheet &&
      sheet->ShowTableProperties(static_cast<ILWObject*>(control), "Properties") == S_OK;
  site->Release();
  return accepted;
}

int32_t radix_index_of(char letter) { return ts::radix_position(letter); }

char radix_letter_of(int32_t index) { return ts::radix_letter(index); }

namespace tablepages {

LWPageField font_field() { return {LWPageField::font, kFontProperty, "Font", {}}; }

LWPageInfo display_info(bool radix_choice) {
  LWPageInfo info{"Display",
                  {{LWPageField::check, "ShowIndexLabels", "Show index labels", {}},
                   {LWPageField::integer, "NumFormat.dspprecision", "Displayed precision", {}},
                   {LWPageField::integer, "NumFormat.threshold", "Exponential threshold", {}},
                   {LWPageField::integer, "NumFormat.zerotol", "Zero tolerance", {}},
                   {LWPageField::integer, "NumFormat.complextol", "Complex tolerance", {}},
                   {LWPageField::check, "NumFormat.trailzero", "Show trailing zeros", {}}}};
  if (radix_choice)
    info.fields.push_back({LWPageField::radio, kRadixIndexProperty, "Radix", {"Decimal", "Binary", "Octal", "Hexidecimal"}});
  info.fields.push_back(font_field());
  return info;
}

LWPageInfo accumulate_info(bool accumulate_allowed, bool accumulating) {
  LWPageInfo info{"Accumulate", {}};
  if (accumulate_allowed) info.fields.push_back({LWPageField::check, "Accumulate", "Accumulate", {}});
  if (accumulate_allowed || accumulating) {
    info.fields.push_back({LWPageField::integer, "AccumulateRows", "Rows", {}});
    info.fields.push_back({LWPageField::integer, "AccumulateCols", "Columns", {}});
    // The choice's index is the stored flag: 1 fills rows first.
    info.fields.push_back({LWPageField::radio, "AccumulateRowFirst", "Fill", {"Column first", "Row first"}});
  }
  return info;
}

}  // namespace tablepages

void CTableLabelsPage::ChooseFont(const GridFont& font) {
  font_ = font;
  font_changed_ = true;
}

bool CTableLabelsPage::InitLabelsAndFont(CLWOleControl* control) {
  grid_ = dynamic_cast<CGridCtrl*>(control);
  if (grid_ == nullptr) return false;
  init_labels_ = show_labels = grid_->show_labels();
  font_ = grid_->main_font();
  font_changed_ = false;
  return true;
}

void CTableLabelsPage::ApplyLabelsAndFont(CLWOleControl* control, const std::function<void(CGridCtrl&)>& more) {
  auto* grid = dynamic_cast<CGridCtrl*>(control);
  if (grid == nullptr || grid != grid_) return;
  grid->SetModifiedFlag();
  const bool labels_before = grid->show_labels();
  // The sheet's font field may have set the font by name already.
  const bool font_changed = font_changed_ || grid->main_font() != font_;
  if (font_changed_) grid->SetMainFont(font_);
  if (show_labels != init_labels_) grid->SetShowIndexLabels(show_labels);
  more(*grid);
  if (grid->show_labels() != init_labels_ || labels_before != init_labels_ || font_changed) grid->ApplySizeChange(true);
  else grid->NotifyChanged(LWCHANGE_REDRAW);
}

bool CDisplayPage::OnPropInit(CLWOleControl* control) {
  if (!InitLabelsAndFont(control)) return false;
  CLSID clsid{};
  grid_->GetClassID(&clsid);
  radix_locked = clsid != tablepages::kInspectorClass;
  const GridNumFormat& f = grid_->NumFormat;
  init_precision_ = precision = f.dspprecision;
  init_threshold_ = threshold = f.threshold;
  init_complex_ = complex_tolerance = f.complextol;
  init_zero_ = zero_tolerance = f.zerotol;
  init_trailing_ = trailing_zeros = f.trailzero != 0;
  init_radix_ = radix_index = radix_index_of(f.radix);
  return true;
}

CDisplayPage::CDisplayPage(bool radix_choice) : CTableLabelsPage(tablepages::display_info(radix_choice)) {}

std::string CDisplayPage::Validate() const {
  if (precision > 15) return tablepages::range_message(0, 15);
  if (threshold > 15) return tablepages::range_message(0, 15);
  if (zero_tolerance > 307) return tablepages::range_message(0, 307);
  if (complex_tolerance > 63) return tablepages::range_message(0, 63);
  return {};
}

void CDisplayPage::OnPropApply(CLWOleControl* control) {
  if (!Validate().empty()) return;
  ApplyLabelsAndFont(control, [this](CGridCtrl& grid) {
    // What the page changed; what the container's sheet set by name stays.
    GridNumFormat& f = grid.NumFormat;
    if (precision != init_precision_) f.dspprecision = precision;
    if (threshold != init_threshold_) f.threshold = threshold;
    if (complex_tolerance != init_complex_) f.complextol = complex_tolerance;
    if (zero_tolerance != init_zero_) f.zerotol = zero_tolerance;
    if (trailing_zeros != init_trailing_) f.trailzero = trailing_zeros ? 1 : 0;
    if (radix_index != init_radix_ || radix_locked) f.radix = radix_letter_of(radix_index);
  });
}

std::string CDisplayPage::HelpTopic() const {
  return tablepages::topic(grid_, "Input_table_properties_format.html", "LinkweaverInput_component_properties_Displ.html");
}

CTsDisplayPage::CTsDisplayPage()
    : CTableLabelsPage({"Display", {{LWPageField::check, "ShowIndexLabels", "Show index labels", {}}, tablepages::font_field()}}) {}

void CTsDisplayPage::OnPropApply(CLWOleControl* control) {
  ApplyLabelsAndFont(control, [](CGridCtrl&) {});
}

std::string CTsDisplayPage::HelpTopic() const {
  return tablepages::topic(grid_, "Output_table_properties__Display.html", "LinkweaverInspector_component_properties_D.html");
}

CAccumulatePage::CAccumulatePage(bool accumulate_allowed, bool accumulating)
    : CLWPropertyPage(tablepages::accumulate_info(accumulate_allowed, accumulating)) {}

bool CAccumulatePage::OnPropInit(CLWOleControl* control) {
  grid_ = dynamic_cast<CGridCtrl*>(control);
  table_ = dynamic_cast<AccumulatingTable*>(control);
  if (grid_ == nullptr || table_ == nullptr) return false;
  in_worksheet_ = grid_->InTsryContainer();
  allowed = !in_worksheet_;
  ports_fixed = false;
  const AccumulateSettings& s = table_->accumulate_settings();
  accumulate = s.accumulate;
  columns = s.columns;
  rows = s.rows;
  row_first = s.row_first;
  if (!accumulate) {
    // Proposed: the shown block; an output port the user added stays.
    columns = grid_->visible_columns();
    rows = grid_->visible_rows();
    int32_t inputs = 0, outputs = 0;
    grid_->GetPortCounts(&inputs, &outputs);
    ports_fixed = outputs > 0;
  }
  init_accumulate_ = accumulate;
  init_rows_ = rows;
  init_columns_ = columns;
  init_row_first_ = row_first;
  return true;
}

std::string CAccumulatePage::Validate() const {
  if (rows < 0 || rows > 1000 || columns < 0 || columns > 1000) return tablepages::range_message(0, 1000);
  return {};
}

void CAccumulatePage::OnPropApply(CLWOleControl* control) {
  if (control == nullptr || dynamic_cast<AccumulatingTable*>(control) != table_ || table_ == nullptr ||
      !Validate().empty())
    return;
  // What the page changed; what the container's sheet set by name stays. Where the container
  // does not allow accumulating, the check box cannot be changed.
  AccumulateSettings& s = table_->accumulate_settings();
  if (allowed && accumulate != init_accumulate_) s.accumulate = accumulate;
  if (columns != init_columns_ || (accumulate != init_accumulate_ && s.accumulate)) s.columns = columns;
  if (rows != init_rows_ || (accumulate != init_accumulate_ && s.accumulate)) s.rows = rows;
  if (row_first != init_row_first_) s.row_first = row_first;
  if (!ports_fixed) control->SetNumOutputs(s.accumulate ? 1 : 0);
  control->SetModifiedFlag();
}

std::string CAccumulatePage::HelpTopic() const {
  return in_worksheet_ ? "Output_table_properties__Accumulate.html" : "LinkweaverInspector_component_properties_A.html";
}
