#include "data_table_control.h"

#include <algorithm>
#include <charconv>

#include "dataio/resource_strings.h"

namespace dataio {

namespace {

constexpr uint32_t kTableWhite = lw_rgb(255, 255, 255);
constexpr uint32_t kTableBlack = lw_rgb(0, 0, 0);
constexpr uint32_t kTableGrey = lw_rgb(192, 192, 192);
constexpr uint32_t kTableLabelFill = lw_rgb(224, 224, 224);
constexpr int32_t kMaxShown = 1000;
constexpr int32_t kMaxCellSize = 2000;

}  // namespace

bool parse_table_int(const std::string& text, int32_t low, int32_t high, int32_t& out) {
  int32_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty() || v < low || v > high) return false;
  out = v;
  return true;
}

DataTableControl::DataTableControl() {
  factory_.Init();
  FitExtent();
}

void* DataTableControl::query_more(REFIID riid) {
  if (riid == ILWOleCommandTarget::iid) return static_cast<ILWOleCommandTarget*>(this);
  return CLWOleControl::query_more(riid);
}

void DataTableControl::FitExtent() {
  extent_.cx = shown_columns_ * cell_width_ + (show_labels_ ? label_width_ : 0) + 1;
  extent_.cy = shown_rows_ * cell_height_ + (show_labels_ ? label_height_ : 0) + 1;
}

int32_t DataTableControl::MeasureCellWidth() const {
  constexpr int32_t kCharWidth = 7, kMargin = 6;
  size_t widest = 0;
  for (int32_t c = 0; c < value_.columns(); ++c)
    for (int32_t r = 0; r < value_.rows(); ++r)
      widest = std::max(widest, cell_display_text(value_.at(r, c), value_.is_complex()).size());
  return static_cast<int32_t>(std::min<size_t>(widest * kCharWidth + kMargin, kMaxCellSize));
}

void DataTableControl::WidenCellsToFit() {
  if (cell_size_set_) return;
  const int32_t width = MeasureCellWidth();
  if (width <= cell_width_) return;
  cell_width_ = width;
  FitExtent();
  NotifyChanged(LWCHANGE_SIZE | LWCHANGE_REDRAW);
}

bool DataTableControl::HitCell(int32_t x, int32_t y, int32_t& row, int32_t& column) const {
  const int32_t left = show_labels_ ? label_width_ : 0;
  const int32_t top = show_labels_ ? label_height_ : 0;
  if (x < left || y < top || cell_width_ < 1 || cell_height_ < 1) return false;
  const int32_t c = (x - left) / cell_width_, r = (y - top) / cell_height_;
  if (c >= shown_columns_ || r >= shown_rows_) return false;
  row = first_row_ + r;
  column = first_column_ + c;
  return true;
}

void DataTableControl::ScrollTo(int32_t row, int32_t column) {
  if (row >= 0) first_row_ = row;
  if (column >= 0) first_column_ = column;
  Redraw();
}

void DataTableControl::ReplaceValue(CellMatrix value) {
  value_ = std::move(value);
  first_row_ = first_column_ = 0;
  Redraw();
  SetModifiedFlag();
}

void DataTableControl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  canvas.FillRect(bounds, kTableWhite);
  const int32_t left = bounds.left + (show_labels_ ? label_width_ : 0);
  const int32_t top = bounds.top + (show_labels_ ? label_height_ : 0);
  if (show_labels_) {
    canvas.FillRect({bounds.left, bounds.top, bounds.right, top}, kTableLabelFill);
    canvas.FillRect({bounds.left, bounds.top, left, bounds.bottom}, kTableLabelFill);
    for (int32_t c = 0; c < shown_columns_; ++c)
      canvas.Text(left + c * cell_width_ + 2, bounds.top + 2, std::to_string(first_column_ + c + origin_).c_str(), kTableBlack);
    for (int32_t r = 0; r < shown_rows_; ++r)
      canvas.Text(bounds.left + 2, top + r * cell_height_ + 2, std::to_string(first_row_ + r + origin_).c_str(), kTableBlack);
  }
  for (int32_t r = 0; r <= shown_rows_; ++r)
    canvas.Line(left, top + r * cell_height_, left + shown_columns_ * cell_width_, top + r * cell_height_, kTableGrey);
  for (int32_t c = 0; c <= shown_columns_; ++c)
    canvas.Line(left + c * cell_width_, top, left + c * cell_width_, top + shown_rows_ * cell_height_, kTableGrey);
  for (int32_t r = 0; r < shown_rows_; ++r)
    for (int32_t c = 0; c < shown_columns_; ++c) {
      const int32_t row = first_row_ + r, column = first_column_ + c;
      if (row >= value_.rows() || column >= value_.columns()) continue;
      const std::string text = cell_display_text(value_.at(row, column), value_.is_complex());
      canvas.Text(left + c * cell_width_ + 2, top + r * cell_height_ + 2, text.c_str(), kTableBlack);
    }
  canvas.FrameRect(bounds, kTableBlack);
}

namespace {

// One plane of the value as tab text: the real parts (texts kept) or the imaginary parts.
std::string plane_tab_text(const CellMatrix& m, bool imaginary) {
  CellMatrix parts(m.rows(), m.columns());
  for (int32_t c = 0; c < m.columns(); ++c)
    for (int32_t r = 0; r < m.rows(); ++r) {
      const Cell& cell = m.at(r, c);
      if (!imaginary) parts.at(r, c) = Cell{cell.re, 0, cell.is_text, cell.text};
      else parts.at(r, c).re = cell.is_text ? 0 : cell.im;
    }
  return parts.to_tab_text();
}

}  // namespace

bool DataTableControl::get_property(const std::string& name, std::string& value) {
  if (name == "Value") value = plane_tab_text(value_, false);
  else if (name == "IValue") value = value_.is_complex() ? plane_tab_text(value_, true) : std::string();
  else if (name == "ShowIndexLabels") value = show_labels_ ? "1" : "0";
  else if (name == "Height") value = std::to_string(shown_rows_);
  else if (name == "Width") value = std::to_string(shown_columns_);
  else if (name == "CellWidth") value = std::to_string(cell_width_);
  else if (name == "CellHeight") value = std::to_string(cell_height_);
  else if (name == "Origin") value = std::to_string(origin_);
  else if (name == "LabelHeight") value = std::to_string(label_height_);
  else if (name == "LabelWidth") value = std::to_string(label_width_);
  else return false;
  return true;
}

bool DataTableControl::put_property(const std::string& name, const std::string& value, bool& refused) {
  int32_t* target = nullptr;
  int32_t low = 1, high = kMaxCellSize;
  if (name == "Height") target = &shown_rows_, high = kMaxShown;
  else if (name == "Width") target = &shown_columns_, high = kMaxShown;
  else if (name == "CellWidth") target = &cell_width_;
  else if (name == "CellHeight") target = &cell_height_;
  else if (name == "LabelHeight") target = &label_height_;
  else if (name == "LabelWidth") target = &label_width_;
  else if (name == "Origin") target = &origin_, low = -1000000, high = 1000000;
  if (target != nullptr) {
    refused = !parse_table_int(value, low, high, *target);
    if (!refused && (target == &cell_width_ || target == &cell_height_)) cell_size_set_ = true;
  } else if (name == "ShowIndexLabels") {
    refused = value != "0" && value != "1";
    if (!refused) show_labels_ = value == "1";
  } else if (name == "IValue") {
    // The imaginary parts of the current value; a table of another size or with texts is refused.
    auto parts = CellMatrix::from_tab_text(value);
    refused = !parts || parts->rows() != value_.rows() || parts->columns() != value_.columns() || parts->is_complex();
    for (int32_t c = 0; !refused && c < value_.columns(); ++c)
      for (int32_t r = 0; r < value_.rows(); ++r) refused = refused || parts->at(r, c).is_text;
    if (!refused) {
      CellMatrix changed = value_;
      changed.set_complex(true);
      for (int32_t c = 0; c < changed.columns(); ++c)
        for (int32_t r = 0; r < changed.rows(); ++r)
          if (!changed.at(r, c).is_text) changed.at(r, c).im = parts->at(r, c).re;
      ReplaceValue(std::move(changed));
    }
  } else if (name == "Value") {
    auto cells = CellMatrix::from_tab_text(value);
    refused = !cells;
    if (cells) ReplaceValue(std::move(*cells));
  } else {
    return false;
  }
  if (!refused) {
    FitExtent();
    NotifyChanged(LWCHANGE_SIZE | LWCHANGE_REDRAW);
    SetModifiedFlag();
  }
  return true;
}

void DataTableControl::ExchangeLayout(CPropExchange& px) {
  px.PX_Bool("ShowGridLabels", show_labels_);
  int32_t width = shown_columns_, height = shown_rows_;
  px.PX_Long("Width", width);
  px.PX_Long("Height", height);
  if (px.IsLoading()) {
    // Stored sizes outside what a table can show keep the earlier ones.
    if (width >= 1 && width <= kMaxShown) shown_columns_ = width;
    if (height >= 1 && height <= kMaxShown) shown_rows_ = height;
    FitExtent();
  }
}

HRESULT DataTableControl::QueryStatus(const GUID* group, uint32_t count, LWOleCmd* commands, std::u16string* status,
                                      uint32_t status_size) {
  if (commands == nullptr) return E_POINTER;
  std::string text;
  for (uint32_t i = 0; i < count; ++i) {
    LWOleCmd& cmd = commands[i];
    cmd.cmdf = 0;
    const auto id = group == nullptr ? component_command_of(cmd.cmdID) : std::nullopt;
    if (!id || !HandlesCommand(*id)) continue;
    LWMenuItem item{LWMenuItem::command, *id, {}, true, false, {}};
    OnUpdateCommand(item);
    cmd.cmdf = OLECMDF_SUPPORTED | (item.enabled ? OLECMDF_ENABLED : 0) | (item.checked ? OLECMDF_LATCHED : 0);
    text = resource_string(*id);
  }
  if (status != nullptr && status_size > 0) {
    const size_t keep = std::min<size_t>(text.size(), status_size - 1);
    const std::string tail = text.substr(text.size() - keep);
    status->assign(tail.begin(), tail.end());
  }
  return S_OK;
}

HRESULT DataTableControl::Exec(const GUID* group, uint32_t command, uint32_t option) {
  if (option == OLECMDEXECOPT_SHOWHELP) return OLECMDERR_E_DISABLED;
  const auto id = group == nullptr ? component_command_of(command) : std::nullopt;
  if (!id || !HandlesCommand(*id)) return OLECMDERR_E_NOTSUPPORTED;
  return RunCommand(*id) ? S_OK : OLECMDERR_E_DISABLED;
}

bool DataTableControl::RunCommand(uint32_t id) {
  if (!HandlesCommand(id)) return false;
  LWMenuItem item{LWMenuItem::command, id, {}, true, false, {}};
  OnUpdateCommand(item);
  if (!item.enabled) return false;
  OnCommand(id);
  return true;
}

}  // namespace dataio
