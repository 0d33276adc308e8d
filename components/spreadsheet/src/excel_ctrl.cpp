#include "spreadsheet/excel_ctrl.h"

#include <cmath>
#include <limits>
#include <new>

#include "lwfc/registry_settings.h"
#include "lwfc/service_table.h"
#include "lwfc/text_cells.h"
#include "platform/access_gate.h"
#include "spreadsheet/excel_wizard.h"
#include "spreadsheet/range_pages.h"

namespace spreadsheet {
namespace {

std::string lower_text(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

bool value_to_block(CLWDataValue& value, SheetBlock& out) {
  out = SheetBlock{};
  int32_t rows = 0, columns = 0;
  if (!value.IsValid() || value.IsComplex() || !value.GetRowCol(rows, columns) || rows < 1 || columns < 1)
    return false;
  const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  if (count > kMaxBlockCells) return false;
  const double* elements = value.Lock();
  if (elements == nullptr) return false;
  out.rows = rows;
  out.columns = columns;
  out.cells.resize(count);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      const double v = elements[static_cast<size_t>(r) + static_cast<size_t>(rows) * static_cast<size_t>(c)];
      SheetCell& cell = out.cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
      if (lwfc::text_of(v, cell.string))
        cell.kind = SheetCell::text;
      else {
        cell.kind = SheetCell::number;
        cell.value = v;
      }
    }
  value.Unlock();
  return true;
}

bool block_to_value(const SheetBlock& block, CLWDataValue& value) {
  if (block.rows < 1 || block.columns < 1 || value.IsValid()) return false;
  CLWDataFactory factory;
  if (!factory.Init() || !factory.CreateRealMatrix(&value, block.rows, block.columns)) return false;
  double* elements = value.Lock();
  if (elements == nullptr) {
    value.Destroy();
    return false;
  }
  std::vector<std::pair<int, int>> texts;
  for (int r = 0; r < block.rows; ++r)
    for (int c = 0; c < block.columns; ++c) {
      const SheetCell& cell = block.at(r, c);
      double& slot = elements[static_cast<size_t>(r) + static_cast<size_t>(block.rows) * static_cast<size_t>(c)];
      slot = cell.kind == SheetCell::number ? cell.value : 0.0;
      if (cell.kind == SheetCell::text) texts.emplace_back(r, c);
    }
  value.Unlock();
  for (auto [r, c] : texts) value.SetString(r, c, block.at(r, c).string.c_str());
  return true;
}

CLWExcelCtrl::CLWExcelCtrl() {
  SetNumInputs(1);
  SetNumOutputs(1);
  SetBuddyInfo(CLSID_ExcelSheet, "", LWBUDDY_NEW);
  set_label(excel_string(IDS_LABEL));
  LoadContextMenu({{LWMenuItem::popup, 0, "Excel", true, false,
                    {
                        {LWMenuItem::command, kExcelPorts.add_input, excel_string(IDS_ADD_INPUT), true, false, {}},
                        {LWMenuItem::command, kExcelPorts.remove_input, excel_string(IDS_REMOVE_INPUT), true, false, {}},
                        {LWMenuItem::command, kExcelPorts.add_output, excel_string(IDS_ADD_OUTPUT), true, false, {}},
                        {LWMenuItem::command, kExcelPorts.remove_output, excel_string(IDS_REMOVE_OUTPUT), true, false, {}},
                        {LWMenuItem::command, CMD_SAVE_EXCEL, "Save Workbook As...", true, false, {}},
                    }}});
}

CLWExcelCtrl::~CLWExcelCtrl() = default;

void* CLWExcelCtrl::query_more(REFIID riid) {
  if (riid == IExcelCtrl::iid) return static_cast<IExcelCtrl*>(this);
  return CLWBuddyControl::query_more(riid);
}

HRESULT CLWExcelCtrl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, kLWExcelClass.clsid); }

CLWExcelCtrl* CLWExcelCtrl::FromLWObject(IUnknown* object) {
  if (object == nullptr) return nullptr;
  IExcelCtrl* found = nullptr;
  if (FAILED(object->QueryInterface(IExcelCtrl::iid, reinterpret_cast<void**>(&found))) || found == nullptr)
    return nullptr;
  auto* control = static_cast<CLWExcelCtrl*>(found);
  found->Release();  // the caller holds the object
  return control;
}

bool CLWExcelCtrl::program_allowed() {
  return CRegistry(HKEY_LOCAL_MACHINE, SETTINGS_KEY).GetString(SETTINGS_SECTION, "AllowScripts", "0") == "1";
}

void CLWExcelCtrl::SetInputRanges(const std::vector<std::string>& ranges) {
  state_.input_cells = ranges;
  state_.data_sizes.assign(ranges.size(), kNoDataSize);
}

void CLWExcelCtrl::SetOutputRanges(const std::vector<std::string>& ranges) { state_.output_cells = ranges; }

void CLWExcelCtrl::ReplaceRanges(WHICHARRAY which, std::vector<std::string> ranges) {
  (which == INPUT_ARRAY ? state_.input_cells : state_.output_cells) = std::move(ranges);
}

DataSize CLWExcelCtrl::data_size(int n) const {
  // A version 1.0 archive leaves out unset sizes: a missing entry counts as unset.
  return n >= 0 && static_cast<size_t>(n) < state_.data_sizes.size() ? state_.data_sizes[static_cast<size_t>(n)]
                                                                       : kNoDataSize;
}

bool CLWExcelCtrl::SeperateSheetNameandCells(WHICHARRAY which, int n, std::string& cells, std::string& sheet) const {
  const auto& list = which == INPUT_ARRAY ? state_.input_cells : state_.output_cells;
  cells.clear();
  sheet.clear();
  if (n < 0 || static_cast<size_t>(n) >= list.size()) return false;
  const std::string text = lower_text(list[static_cast<size_t>(n)]);
  const size_t bang = text.find('!');
  if (bang == std::string::npos) {
    cells = text;
  } else {
    sheet = text.substr(0, bang);
    cells = text.substr(bang + 1);
  }
  return true;
}

bool CLWExcelCtrl::SetRangeValue(CXLWorksheet& sheet, const CXLRange& range, CLWDataValue& value) {
  if (!sheet.attached() || !range.valid()) return false;
  SheetBlock block;
  if (!value_to_block(value, block)) {
    report(IDS_ONLY_REAL);
    return false;
  }
  // The block starts at the range's top-left cell and has the value's shape.
  CXLRange first, last, target;
  if (!range.GetCell(1, 1, first) || !first.GetOffset(block.rows - 1, block.columns - 1, last) ||
      !sheet.GetRangeFromCorners(first, last, target))
    return false;
  try {
    target.SetValue(block);
  } catch (const SheetCallError& e) {
    FatalErrorMsg(e.what());
    return false;
  }
  return true;
}

void CLWExcelCtrl::ClearRange(CXLWorksheet& sheet, const CXLRange& range, DataSize size) {
  CXLRange first, last, target;
  if (size.first < 1 || size.second < 1) return;
  if (!range.GetCell(1, 1, first) || !first.GetOffset(size.second - 1, size.first - 1, last) ||
      !sheet.GetRangeFromCorners(first, last, target))
    return;
  try {
    target.SetValue(SheetBlock{});
  } catch (const SheetCallError& e) {
    FatalErrorMsg(e.what());
  }
}

bool CLWExcelCtrl::GetRangeValue(CXLWorksheet&, const CXLRange& range, CLWDataValue& value) {
  try {
    return block_to_value(range.GetValue(), value);
  } catch (const SheetCallError& e) {
    FatalErrorMsg(e.what());
    return false;
  }
}

bool CLWExcelCtrl::SetInput(CXLWorksheet& sheet, const std::string& cells, int n) {
  if (!in_ports_.IsConnected(n)) return true;
  if (cells.empty()) {
    report(IDS_INPUT_NO_RANGE);
    return false;
  }
  CLWDataValue value;
  if (!in_ports_.Recv(n, value)) return false;
  CXLRange range;
  if (!sheet.GetRange(cells, range)) {
    report(IDS_BAD_RANGE);
    return false;
  }
  int32_t rows = 0, columns = 0;
  value.GetRowCol(rows, columns);
  const DataSize size{columns, rows};
  const DataSize old = data_size(n);
  if (old != kNoDataSize && old != size) ClearRange(sheet, range, old);
  SetRangeValue(sheet, range, value);
  if (state_.data_sizes.size() <= static_cast<size_t>(n)) state_.data_sizes.resize(static_cast<size_t>(n) + 1, kNoDataSize);
  state_.data_sizes[static_cast<size_t>(n)] = size;
  SetModifiedFlag();
  return true;
}

bool CLWExcelCtrl::GetOutput(CXLWorksheet& sheet, const std::string& cells, int n) {
  if (!out_ports_.IsConnected(n)) return true;
  if (cells.empty()) {
    report(IDS_OUTPUT_NO_RANGE);
    return false;
  }
  CXLRange range;
  if (!sheet.GetRange(cells, range)) {
    report(IDS_BAD_RANGE);
    return false;
  }
  CLWDataValue value;
  if (GetRangeValue(sheet, range, value)) out_ports_.Send(n, value);
  return true;
}

bool CLWExcelCtrl::SetInputs(CXLWorksheet& sheet) {
  for (int n = 0; n < in_ports_.GetSize(); ++n)
    SetInput(sheet, static_cast<size_t>(n) < state_.input_cells.size() ? state_.input_cells[static_cast<size_t>(n)] : "", n);
  return true;
}

bool CLWExcelCtrl::GetOutputs(CXLWorksheet& sheet) {
  for (int n = 0; n < out_ports_.GetSize(); ++n) {
    if (!out_ports_.IsConnected(n)) continue;
    const std::string text = static_cast<size_t>(n) < state_.output_cells.size() ? state_.output_cells[static_cast<size_t>(n)] : "";
    CXLRange range;
    if (text.empty() || !sheet.GetRange(text, range)) return false;
    if (!GetOutput(sheet, text, n)) return false;
  }
  return true;
}

bool CLWExcelCtrl::Recalculate(CXLWorksheet& sheet) {
  try {
    sheet.Calculate();
  } catch (const SheetCallError&) {
    return false;
  }
  return true;
}

bool CLWExcelCtrl::OpenOwnDocument(std::string& error) {
  if (!program_allowed()) {
    error = TEXT_NO_CONSENT;
    return false;
  }
  // Nor without the consent of the worksheet that holds the component.
  if (const auto verdict = ts::access::check_program("start the spreadsheet program of a spreadsheet component",
                                                     access_gate());
      !verdict.allowed) {
    error = verdict.message;
    return false;
  }
  CLSID document_class{};
  char name[4096] = {};
  uint32_t flags = 0;
  GetBuddyInfo(&document_class, name, sizeof name, &flags);
  auto bridge = std::make_shared<CalcBridge>();
  std::string kind;
  if (!bridge->start(bridge_command_, kind, error)) return false;
  ts::ComPtr<ISpreadsheetDocument> document;
  // The workbook the worksheet keeps, unless the component links to a file.
  const bool stored = !stored_workbook_.empty() && (flags & LWBUDDY_LINK) == 0;
  if (stored ? !open_stored_workbook(bridge, document_class, stored_workbook_, document, error)
             : !open_workbook(bridge, document_class, name, flags, document, error))
    return false;
  own_bridge_ = bridge;
  SetBuddyObject(document.Get());
  return true;
}

void CLWExcelCtrl::OnExecStart() {
  if (buddy() != nullptr) return;
  // No container here embeds documents of other programs: the component opens its own.
  std::string why;
  if (!OpenOwnDocument(why)) ShowMessage(excel_string(IDS_NO_DOCUMENT) + (why.empty() ? "" : "\n" + why));
}

bool CLWExcelCtrl::OnExecStep() {
  CXLWorksheet sheet;
  std::string cells, sheet_name;
  const int inputs = in_ports_.GetSize();
  for (int n = 0; n < inputs; ++n) {
    SeperateSheetNameandCells(INPUT_ARRAY, n, cells, sheet_name);
    if (!sheet.AttachSheet(buddy(), sheet_name)) {
      report(IDS_NO_SHEET);
      return false;
    }
    if (!SetInput(sheet, cells, n)) return false;
    if (n != inputs - 1) sheet.ReleaseDispatch();
  }
  if (!Recalculate(sheet)) return false;
  sheet.ReleaseDispatch();
  for (int n = 0; n < out_ports_.GetSize(); ++n) {
    SeperateSheetNameandCells(OUTPUT_ARRAY, n, cells, sheet_name);
    if (!sheet.AttachSheet(buddy(), sheet_name)) {
      report(IDS_NO_SHEET);
      return false;
    }
    if (!GetOutput(sheet, cells, n)) return false;
    sheet.ReleaseDispatch();
  }
  StepComplete();
  return true;
}

void CLWExcelCtrl::OnAddinput() {
  const int32_t count = in_ports_.GetSize() + 1;
  if (InLinkweaverContainer() && count > 4) return;
  SetNumInputs(count);
  state_.input_cells.emplace_back();
  state_.data_sizes.push_back(kNoDataSize);
  SetLWObjectStyle(0);
  SetModifiedFlag();
}

void CLWExcelCtrl::OnRemoveinput() {
  if (in_ports_.GetSize() < 1) return;
  SetNumInputs(in_ports_.GetSize() - 1);
  if (!state_.input_cells.empty()) state_.input_cells.pop_back();
  if (!state_.data_sizes.empty()) state_.data_sizes.pop_back();
  SetLWObjectStyle(in_ports_.GetSize() == 0 ? 8 : 0);
  SetModifiedFlag();
}

void CLWExcelCtrl::OnAddoutput() {
  const int32_t count = out_ports_.GetSize() + 1;
  if (InLinkweaverContainer() && count > 4) return;
  SetNumOutputs(count);
  state_.output_cells.emplace_back();
  SetModifiedFlag();
}

void CLWExcelCtrl::OnRemoveoutput() {
  if (out_ports_.GetSize() < 1) return;
  SetNumOutputs(out_ports_.GetSize() - 1);
  if (!state_.output_cells.empty()) state_.output_cells.pop_back();
  SetModifiedFlag();
}

void CLWExcelCtrl::OnSaveExcel() {
  ts::ComPtr<ISpreadsheetDocument> document;
  if (buddy() == nullptr ||
      FAILED(buddy()->QueryInterface(ISpreadsheetDocument::iid, reinterpret_cast<void**>(&document))) || !document) {
    ShowMessage(excel_string(IDS_CANNOT_SAVE));
    return;
  }
  std::string path;
  const auto windows = lwfc::find_service_table<SpreadsheetWindows>(lwfc::container_site_of(*this).Get());
  const auto& save = windows ? windows->table().save_workbook : nullptr;
  if (!save || !save(SAVE_FILTER, path) || path.empty()) return;
  try {
    SaveWorkbookAs(document.Get(), path);
  } catch (const SheetCallError& e) {
    ShowMessage(excel_string(IDS_CANNOT_SAVE) + "\n" + e.what());
  }
}

void CLWExcelCtrl::OnCommand(uint32_t id) {
  switch (id) {
    case kExcelPorts.add_input: OnAddinput(); break;
    case kExcelPorts.remove_input: OnRemoveinput(); break;
    case kExcelPorts.add_output: OnAddoutput(); break;
    case kExcelPorts.remove_output: OnRemoveoutput(); break;
    case CMD_SAVE_EXCEL: OnSaveExcel(); break;
    default: break;
  }
}

void CLWExcelCtrl::OnUpdateCommand(LWMenuItem& item) {
  const std::optional<PortChange> change = kExcelPorts.change_of(item.id);
  if (!change) return;
  const bool in_worksheet = InTsryContainer();
  const bool adds = change->delta > 0;
  if (in_worksheet)
    item.text = excel_string(adds ? (change->input ? IDS_ADD_INPUT : IDS_ADD_OUTPUT)
                                  : (change->input ? IDS_REMOVE_INPUT : IDS_REMOVE_OUTPUT));
  // A worksheet takes any number of ports, the data-flow application four; another host leaves
  // the adding commands as they are.
  if (adds && !in_worksheet && !InLinkweaverContainer()) return;
  const int32_t limit = in_worksheet ? std::numeric_limits<int32_t>::max() : 4;
  item.enabled = !IsPaused() && change->allowed(in_ports_.GetSize(), out_ports_.GetSize(), limit);
}

bool CLWExcelCtrl::get_property(const std::string& name, std::string& value) {
  int32_t inputs = 0, outputs = 0;
  GetPortCounts(&inputs, &outputs);
  if (name == "InputCount") value = std::to_string(inputs);
  else if (name == "OutputCount") value = std::to_string(outputs);
  else if (name == "InputRanges") value = join_range_texts(state_.input_cells);
  else if (name == "OutputRanges") value = join_range_texts(state_.output_cells);
  else return false;
  return true;
}

bool CLWExcelCtrl::put_property(const std::string& name, const std::string& value, bool& refused) {
  const bool inputs = name == "InputCount" || name == "InputRanges";
  const WHICHARRAY which = inputs ? INPUT_ARRAY : OUTPUT_ARRAY;
  if (name == "InputCount" || name == "OutputCount") {
    uint32_t count = 0;
    std::string message;
    refused = !parse_count_text(value, count, message) || !set_port_count(*this, which, count);
    return true;
  }
  if (name == "InputRanges" || name == "OutputRanges") {
    // The list is never shorter than the ports.
    std::vector<std::string> ranges = split_range_texts(value);
    int32_t in = 0, out = 0;
    GetPortCounts(&in, &out);
    const size_t ports = static_cast<size_t>(inputs ? in : out);
    if (ranges.size() < ports) ranges.resize(ports);
    ReplaceRanges(which, std::move(ranges));
    SetModifiedFlag();
    return true;
  }
  return false;
}

std::vector<std::unique_ptr<CLWPropertyPage>> CLWExcelCtrl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<CRangePage>(INPUT_ARRAY));
  pages.push_back(std::make_unique<CRangePage>(OUTPUT_ARRAY));
  return pages;
}

void CLWExcelCtrl::DoPropExchange(CPropExchange& px) {
  m_dwVersion = kExcelVersion;
  if (!px.IsLoading()) {
    uint32_t generation = 0;
    QueryVersion(generation);
    if (generation < 30900) m_dwVersion = kExcelVersion1;
  }
  int32_t version = static_cast<int32_t>(m_dwVersion);
  px.PX_Long("_Version", version);
  m_dwVersion = static_cast<uint32_t>(version);
  const uint32_t exchanging = px.GetVersion();
  px.SetVersion(m_dwVersion);
  CLWOleControl::DoPropExchange(px);
  px.SetVersion(exchanging);
  if ((m_dwVersion >> 16) >= 9) {
    exchange_excel_properties(px, state_);
    exchange_workbook(px);
    return;
  }
  // Older containers keep the archive fields of version 1.0.
  std::string archive;
  if (!px.IsLoading()) {
    const auto bytes = write_excel_archive1(state_);
    archive.assign(bytes.begin(), bytes.end());
  }
  px.PX_String("ExcelArchive", archive);
  bool older = false;
  if (px.IsLoading() &&
      read_excel_archive1(std::span(reinterpret_cast<const uint8_t*>(archive.data()), archive.size()), state_, older) &&
      older)
    SetLWObjectStyle(in_ports_.GetSize() == 0 ? 8 : 0);
}

void CLWExcelCtrl::exchange_workbook(CPropExchange& px) {
  CLSID document_class{};
  char name[4096] = {};
  uint32_t flags = 0;
  GetBuddyInfo(&document_class, name, sizeof name, &flags);
  const bool linked = (flags & LWBUDDY_LINK) != 0;
  if (!px.IsLoading() && !linked && own_bridge_ != nullptr) {
    ts::ComPtr<ISpreadsheetDocument> document;
    std::string bytes, why;
    if (buddy() != nullptr &&
        SUCCEEDED(buddy()->QueryInterface(ISpreadsheetDocument::iid, reinterpret_cast<void**>(&document))) && document) {
      // A workbook that cannot be written keeps the one kept before, with the reason shown.
      if (store_workbook(*document, own_bridge_->profile_folder(), bytes, why))
        stored_workbook_ = std::move(bytes);
      else
        ShowMessage(std::string(TEXT_WORKBOOK_NOT_KEPT) + "\n" + why);
    }
  }
  std::string kept = linked && !px.IsLoading() ? std::string() : stored_workbook_;
  px.PX_String("Workbook", kept);
  if (px.IsLoading()) stored_workbook_ = kept.size() <= kStoredWorkbookLimit ? std::move(kept) : std::string();
}

void CLWExcelCtrl::OnResetState() {
  m_dwVersion = kExcelVersion;
  state_ = ExcelState{};
}

HRESULT create_excel_ctrl(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CLWExcelCtrl>(outer, riid, object);
}

}  // namespace spreadsheet
