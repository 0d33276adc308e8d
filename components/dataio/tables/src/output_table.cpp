#include "datatables/output_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "datatables/editable_table.h"
#include "datatables/table_pages.h"
#include "gridctrl/grid_data.h"
#include "gridctrl/grid_host.h"
#include "lwfc/service_table.h"

COutputCtrl::COutputCtrl() {
  set_label("Output Table");
  CLWComponentBase::SetNumInputs(1);
  CLWComponentBase::SetNumOutputs(0);
  filter_ = make_table_filter(true);
  SetGridSize(2, 2);
  SetShowIndexLabels(true);
  SetModifiedFlag(false);
  const LWMenuCommand items[] = {
      {ID_EDIT_COPY, "Copy"},          {ID_OUTPUT_WRITE, "Write to File..."}, {ID_OUTPUT_ADD, "Add Output"},
      {ID_OUTPUT_REMOVE, "Remove Output"}, {ID_OUTPUT_DISPLAY, "Properties..."}};
  LoadTableMenu(popup_menu("Output Table", items));
}

HRESULT COutputCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kOutputTableClass.clsid); }

LWSize COutputCtrl::MeasureCellSize(bool measure) {
  if (measure) {
    LWSize s = content_size();
    if (s.cx == 0 && s.cy == 0) s = sample_size();
    set_cell_size(s.cx, s.cy);
  }
  return {cell_width(), cell_height()};
}

void COutputCtrl::show_copy(const CLWDataValue& m) {
  CLWDataValue copy;
  int32_t r = 0, c = 0;
  if (m.GetRowCol(r, c)) grid_copy_block(m, factory(), 0, 0, r - 1, c - 1, copy);
  ReplaceValue(copy);
}

void COutputCtrl::Receive(CLWDataValue& m) {
  if (accumulation.accumulate) {
    CLWDataValue block;
    if (!accumulator_.Add(m, accumulation, factory(), block)) return;
    CLWDataValue none;
    ReplaceValue(none);
    if (out_ports_.IsConnected(0)) {
      show_copy(block);
      out_ports_.Send(0, block);
    } else {
      ReplaceValue(block);
    }
    if (value().IsComplex()) set_shows_complex(true);
    ScrollHome();
    NotifyChanged(LWCHANGE_REDRAW);
    return;
  }
  if (!m.IsValid()) return;
  show_copy(m);
  if (out_ports_.GetSize() > 0 && out_ports_.IsConnected(0)) out_ports_.Send(0, m);
  if (value().IsComplex()) set_shows_complex(true);
  FitToData(0, 0);
}

void COutputCtrl::OnExecStart() {
  CLWDataValue none;
  ReplaceValue(none);
}

bool COutputCtrl::OnExecStep() {
  if (!in_ports_.IsConnected(0) || !in_ports_.IsReady(0)) return false;
  CLWDataValue m;
  if (!in_ports_.Recv(0, m)) return false;
  Receive(m);
  if (filter_ && !filter_->GetFileName().empty() && !filter_->Write(value())) {
    FatalErrorMsg(filter_->GetErrorText());
    return true;
  }
  StepComplete();
  SetModifiedFlag();
  return true;
}

void* COutputCtrl::query_more(REFIID riid) {
  if (riid == ILWAmbientChange::iid) return static_cast<ILWAmbientChange*>(this);
  return CGridCtrl::query_more(riid);
}

HRESULT COutputCtrl::OnAmbientPropertyChange(int32_t dispid) {
  if (dispid == 750 || dispid == -1) {
    ReadContainerNumberFormat();
    if (cell_size_changed()) {
      NotifyChanged(LWCHANGE_REDRAW);
    } else {
      MeasureCellSize(true);
      ApplySizeChange(false);
    }
  }
  if (dispid == 765 || dispid == -1) {
    ILWContainer* site = nullptr;
    if (SUCCEEDED(GetContainerSite(&site)) && site != nullptr) {
      ts::ComPtr<ILWAmbientNumbers> ambient;
      site->QueryInterface(ILWAmbientNumbers::iid, reinterpret_cast<void**>(&ambient));
      site->Release();
      int64_t v = 0;
      if (ambient && ambient->GetAmbient(765, &v) == S_OK) alignment_ = static_cast<int32_t>(v);
    }
  }
  return S_OK;
}

void COutputCtrl::ApplyFilter(const TableFileFilter& filter) {
  if (filter_) filter_->CopyFrom(filter);
  SetModifiedFlag();
}

void COutputCtrl::OnPropertiesApply(const TableFileFilter* page_filter) {
  if (page_filter == nullptr || !filter_) return;
  ApplyFilter(*page_filter);
  if (page_filter->GetFileName().empty()) return;
  if (filter_->Write(value())) SetModifiedFlag();
  else table_host().ShowMessage(filter_->GetErrorText());
}

void COutputCtrl::OnSetDocumentPath(const char* path) {
  if (filter_ && path != nullptr) filter_->SetDocumentPath(path);
}

void COutputCtrl::DoPropExchange(CPropExchange& px) {
  CGridCtrl::DoPropExchange(px);
  px.PX_Bool("Accumulate", accumulation.accumulate);
  px.PX_Bool("AccumulateRowFirst", accumulation.row_first);
  int32_t rows = accumulation.rows, columns = accumulation.columns;
  px.PX_Long("AccumulateRows", rows);
  px.PX_Long("AccumulateCols", columns);
  if (rows >= 0 && rows <= 1000) accumulation.rows = rows;
  if (columns >= 0 && columns <= 1000) accumulation.columns = columns;
  if (px.GetVersion() > 0x000AFFFF && filter_) filter_->DoPropExchange(px);
}

std::vector<std::unique_ptr<CLWPropertyPage>> COutputCtrl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<CTsDisplayPage>());
  // Inside the worksheet there is no accumulation.
  if (!InTsryContainer() && !display_sheet_only_) pages.push_back(std::make_unique<CAccumulatePage>());
  return pages;
}

int32_t* COutputCtrl::number_property(const std::string& name) {
  struct Number {
    const char* name;
    int32_t COutputCtrl::*field;
  };
  static constexpr Number kNumbers[] = {{"Alignment", &COutputCtrl::alignment_},
                                        {"DisplayPrecision", &COutputCtrl::display_precision_},
                                        {"ExpThreshold", &COutputCtrl::exp_threshold_},
                                        {"ZeroTolerance", &COutputCtrl::zero_tolerance_}};
  for (const Number& n : kNumbers)
    if (name == n.name) return &(this->*n.field);
  return nullptr;
}

bool COutputCtrl::get_property(const std::string& name, std::string& text) {
  if (const int32_t* number = number_property(name)) {
    text = std::to_string(*number);
    return true;
  }
  if (name == "Accumulate") text = accumulation.accumulate ? "1" : "0";
  else if (name == "AccumulateRowFirst") text = accumulation.row_first ? "1" : "0";
  else if (name == "AccumulateRows") text = std::to_string(accumulation.rows);
  else if (name == "AccumulateCols") text = std::to_string(accumulation.columns);
  else if (name == "Inputs") text = "1";
  else if (name == "Outputs") text = std::to_string(out_ports_.GetSize());
  else if (name == "Value" || name == "IValue") {
    text.clear();
    if (!value().IsValid() || (name == "IValue" && !value().IsComplex())) return true;
    std::string cell;
    for (int32_t r = 0; r < data_rows(); ++r)
      for (int32_t c = 0; c < data_columns(); ++c) {
        GridCell g;
        grid_get_cell(value(), r, c, g);
        GridNumFormat plain;
        plain.dspprecision = 15;
        text += g.is_string ? g.text : edit_text_of_real(name == "Value" ? g.re : g.im, plain);
        text += c + 1 == data_columns() ? '\n' : '\t';
      }
    if (!text.empty()) text.pop_back();
  } else {
    return CGridCtrl::get_property(name, text);
  }
  return true;
}

bool COutputCtrl::put_property(const std::string& name, const std::string& text, bool& refused) {
  if (int32_t* number = number_property(name)) {
    *number = std::atoi(text.c_str());
    return true;
  }
  if (name == "Accumulate" || name == "AccumulateRowFirst") {
    refused = text != "0" && text != "1";
    if (!refused) (name == "Accumulate" ? accumulation.accumulate : accumulation.row_first) = text == "1";
    return true;
  }
  if (name == "AccumulateRows" || name == "AccumulateCols") {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    refused = text.empty() || *end != 0 || v < 0 || v > 1000;
    if (!refused) (name == "AccumulateRows" ? accumulation.rows : accumulation.columns) = static_cast<int32_t>(v);
    return true;
  }
  if (name == "Inputs") {
    SetNumInputs(1);
    return true;
  }
  if (name == "Outputs") {
    SetNumOutputs(std::clamp(std::atoi(text.c_str()), 0, 1));
    return true;
  }
  if (name == "Value") {
    if (text.empty()) return true;  // an empty value is ignored
    CLWDataValue made;
    refused = !table_from_text(text, factory(), true, made);
    if (refused) return true;
    set_shows_complex(false);
    ReplaceValue(made);
    return true;
  }
  if (name == "IValue") {
    if (text.empty()) return true;
    CLWDataValue imag;
    refused = !table_from_text(text, factory(), true, imag) || imag.Rows() != data_rows() ||
              imag.Columns() != data_columns() || !value().IsValid();
    if (refused) return true;
    CLWDataValue both;
    if (!factory().CreateComplexMatrix(&both, data_rows(), data_columns())) return true;
    for (int32_t c = 0; c < data_columns(); ++c)
      for (int32_t r = 0; r < data_rows(); ++r) {
        GridCell re, im;
        grid_get_cell(value(), r, c, re);
        grid_get_cell(imag, r, c, im);
        re.im = im.re;
        grid_set_cell(both, r, c, re);
      }
    ReplaceValue(both);
    set_shows_complex(true);
    return true;
  }
  return CGridCtrl::put_property(name, text, refused);
}

bool COutputCtrl::OutputCommandEnabled(uint32_t id, bool* checked) {
  for (int32_t code = 0; code < 5; ++code)
    if (id == kAlignmentCommands[code]) {
      if (checked != nullptr) *checked = alignment_ == code;
      return ui_active();
    }
  switch (id) {
    case ID_OUTPUT_WRITE: return value().IsValid();
    case ID_OUTPUT_ADD: return !IsPaused() && out_ports_.GetSize() == 0;
    case ID_OUTPUT_REMOVE: return !IsPaused() && out_ports_.GetSize() == 1;
    case ID_OUTPUT_DISPLAY: return true;
    default: return CommandEnabled(id);
  }
}

bool COutputCtrl::RunOutputCommand(uint32_t id) {
  for (int32_t code = 0; code < 5; ++code)
    if (id == kAlignmentCommands[code]) {
      fire(DISPID_ALIGN_EVENT, code);
      return true;
    }
  switch (id) {
    case ID_OUTPUT_WRITE:
      // The export wizard chooses the file over a copy of the write filter.
      if (filter_) {
        std::unique_ptr<TableFileFilter> page = make_table_filter(true);
        if (page) {
          page->CopyFrom(*filter_);
          if (run_table_file_wizard(*page, true, lwfc::container_site_of(*this).Get()) && !page->GetFileName().empty()) OnPropertiesApply(page.get());
        }
      }
      return true;
    case ID_OUTPUT_ADD:
      SetNumOutputs(1);
      SetModifiedFlag();
      return true;
    case ID_OUTPUT_REMOVE:
      SetNumOutputs(0);
      SetModifiedFlag();
      return true;
    case ID_OUTPUT_DISPLAY:
      // The display page alone; the pages are made again for the next sheet.
      display_sheet_only_ = true;
      show_own_property_sheet(this);
      display_sheet_only_ = false;
      DeletePropPages();
      return true;
    default: return RunCommand(id);
  }
}

void COutputCtrl::OnCommand(uint32_t id) { RunOutputCommand(id); }

void COutputCtrl::OnUpdateCommand(LWMenuItem& item) {
  bool checked = false;
  item.enabled = OutputCommandEnabled(item.id, &checked);
  item.checked = checked;
}

bool COutputCtrl::OnMouse(uint32_t message, int32_t x, int32_t y) {
  const bool handled = CGridCtrl::OnMouse(message, x, y);
  if (message == LWM_LBUTTONDBLCLK) {
    int32_t row = 0, column = 0;
    const uint32_t hit = HitTest(x, y, row, column);
    if (hit == HIT_CELL || hit == HIT_BEYOND_DATA) fire(DISPID_FORMAT_EVENT, 0);
  }
  return handled;
}

HRESULT create_output_table(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<COutputCtrl>(outer, riid, object);
}
