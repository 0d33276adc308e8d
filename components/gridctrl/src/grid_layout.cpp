// The table's state, geometry, zoom, scroll bars and size changes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "auto_scroll_slot.h"
#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_data.h"
#include "gridctrl/grid_host.h"

namespace gridlayout {

int32_t decimal_digits(int32_t n) {
  int32_t digits = 1;
  while (n >= 10) n /= 10, ++digits;
  return digits;
}

// Number-format fields offered as named properties, with their largest values.
struct FormatField {
  const char* name;
  uint32_t GridNumFormat::*field;
  uint32_t limit;
};
constexpr FormatField kFormatFields[] = {
    {"NumFormat.dspprecision", &GridNumFormat::dspprecision, 15}, {"NumFormat.threshold", &GridNumFormat::threshold, 15},
    {"NumFormat.zerotol", &GridNumFormat::zerotol, 307},          {"NumFormat.complextol", &GridNumFormat::complextol, 63},
    {"NumFormat.trailzero", &GridNumFormat::trailzero, 1},
};

}  // namespace gridlayout

CGridCtrl*& grid_auto_scroll_slot() {
  static CGridCtrl* target = nullptr;
  return target;
}

CGridCtrl::CGridCtrl() : main_font_(default_main_font()), small_font_(default_small_font()), measure_(&fixed_pitch_measure()) {
  factory_.Init();
  exponent_raise_ = text_extent(small_font_, "0").cy / 4 + 1;
  SetGridSize(1, 1);
}

CGridCtrl::~CGridCtrl() {
  if (grid_auto_scroll_slot() == this) grid_auto_scroll_slot() = nullptr;
}

CGridCtrl* CGridCtrl::auto_scroll_target() { return grid_auto_scroll_slot(); }

void CGridCtrl::RefreshDataSize() {
  int32_t r = 0, c = 0;
  if (value_.GetRowCol(r, c) && r > 0 && c > 0) {
    data_rows_ = r;
    data_columns_ = c;
  } else {
    data_rows_ = data_columns_ = 2;
  }
}

void CGridCtrl::set_origin(int32_t origin) {
  origin_ = origin;
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
}

void CGridCtrl::UpdateNaturalSize() {
  // Counts and sizes are bounded (kMaxShown, kMaxPixels), so these products fit.
  rows_visible_ = std::clamp(rows_visible_, 1, kMaxShown);
  columns_visible_ = std::clamp(columns_visible_, 1, kMaxShown);
  cell_width_ = std::clamp(cell_width_, 1, kMaxPixels);
  cell_height_ = std::clamp(cell_height_, 1, kMaxPixels);
  row_label_width_ = std::clamp(row_label_width_, 0, kMaxPixels);
  column_label_height_ = std::clamp(column_label_height_, 0, kMaxPixels);
  natural_width_ = cell_width_ * columns_visible_ + label_width_shown();
  natural_height_ = cell_height_ * rows_visible_ + label_height_shown();
}

void CGridCtrl::UpdateRowLabelWidth() {
  const int32_t n = std::max(2, gridlayout::decimal_digits(std::max(value_.IsValid() ? data_rows_ : 0, rows_visible_)));
  row_label_width_ = text_extent(main_font_, " " + std::string(static_cast<size_t>(n), '0') + " ").cx;
}

int32_t CGridCtrl::TextOffsetForHeight(int32_t height) const {
  return std::max(1, (height - text_extent(main_font_, "0").cy) / 2);
}

void CGridCtrl::SetGridSize(int32_t rows, int32_t columns) {
  rows_visible_ = std::clamp(rows, 1, kMaxShown);
  columns_visible_ = std::clamp(columns, 1, kMaxShown);
  MeasureCellSize(true);
  UpdateRowLabelWidth();
  column_label_height_ = cell_height_;
  text_offset_ = TextOffsetForHeight(cell_height_);
  UpdateNaturalSize();
  extent_ = {natural_width_, natural_height_};
}

bool CGridCtrl::FitToData(int32_t rows, int32_t columns) {
  if (rows == 0 || columns == 0) {
    RefreshDataSize();
    rows = data_rows_;
    columns = data_columns_;
  }
  if (!ctrl_size_changed_) {
    rows_visible_ = std::clamp(rows, 1, 16);
    columns_visible_ = std::clamp(columns, 1, 10);
  }
  ReadContainerNumberFormat();
  if (!cell_size_changed_) MeasureCellSize(true);
  if (!ctrl_size_changed_) {
    columns_visible_ = std::max(1, std::min(columns_visible_, std::max(1, 500 / std::max(cell_width_, 1))));
    rows_visible_ = std::max(1, std::min(rows_visible_, std::max(1, 400 / std::max(cell_height_, 1))));
    UpdateRowLabelWidth();
  }
  UpdateNaturalSize();
  text_offset_ = TextOffsetForHeight(cell_height_);
  extent_ = {natural_width_ + (vbar_shown_ ? kBarThickness : 0), natural_height_ + (hbar_shown_ ? kBarThickness : 0)};
  if (object_rect_.width() > 0) {
    object_rect_.right = object_rect_.left + extent_.cx;
    object_rect_.bottom = object_rect_.top + extent_.cy;
  }
  NotifyChanged(LWCHANGE_SIZE);
  return true;
}

bool CGridCtrl::ReadContainerNumberFormat() {
  ILWContainer* site = nullptr;
  if (FAILED(GetContainerSite(&site)) || site == nullptr) return false;
  ts::ComPtr<ILWAmbientNumbers> ambient;
  site->QueryInterface(ILWAmbientNumbers::iid, reinterpret_cast<void**>(&ambient));
  site->Release();
  if (!ambient) return false;
  int64_t v = 0;
  auto get = [&](int32_t id) { return ambient->GetAmbient(id, &v) == S_OK; };
  if (!get(750)) return false;
  NumFormat.radix = static_cast<char>(v);
  if (!get(751)) return false;
  NumFormat.imaginary = static_cast<char>(v);
  if (get(757)) NumFormat.DimChar = static_cast<char>(v);
  struct U32 {
    int32_t id;
    uint32_t GridNumFormat::*field;
  };
  static constexpr U32 kNumbers[] = {{752, &GridNumFormat::threshold}, {753, &GridNumFormat::zerotol},
                                     {754, &GridNumFormat::complextol}, {755, &GridNumFormat::dspprecision},
                                     {756, &GridNumFormat::trailzero}};
  for (const U32& n : kNumbers) {
    if (!get(n.id)) return false;
    NumFormat.*n.field = static_cast<uint32_t>(v);
  }
  if (!get(762)) return false;
  NumFormat.notation = static_cast<uint16_t>(v);
  if (!get(764)) return false;
  NumFormat.FPrecision = static_cast<uint32_t>(v);
  if (!get(763)) return false;
  NumFormat.MixedNum = v != 0;
  if (!get(758)) return false;
  NumFormat.ViewAsMatrix = v != 0 ? 1 : 0;
  return true;
}

double CGridCtrl::zoom_x() const {
  const int32_t w = object_rect_.width() - (vbar_shown_ ? kBarThickness : 0);
  return w > 0 && natural_width_ > 0 ? static_cast<double>(w) / natural_width_ : 1.0;
}

double CGridCtrl::zoom_y() const {
  const int32_t h = object_rect_.height() - (hbar_shown_ ? kBarThickness : 0);
  return h > 0 && natural_height_ > 0 ? static_cast<double>(h) / natural_height_ : 1.0;
}

int32_t CGridCtrl::to_natural_x(int32_t x) const { return static_cast<int32_t>(std::lround(x / zoom_x())); }
int32_t CGridCtrl::to_natural_y(int32_t y) const { return static_cast<int32_t>(std::lround(y / zoom_y())); }
int32_t CGridCtrl::to_container_x(int32_t x) const { return static_cast<int32_t>(std::lround(x * zoom_x())); }
int32_t CGridCtrl::to_container_y(int32_t y) const { return static_cast<int32_t>(std::lround(y * zoom_y())); }

void CGridCtrl::SetObjectRect(const LWRect& rect) {
  object_rect_ = rect;
  const int32_t w = rect.width() - (vbar_shown_ ? kBarThickness : 0);
  const int32_t h = rect.height() - (hbar_shown_ ? kBarThickness : 0);
  if (hbar_) hbar_->SetRect(0, h, w, h + kBarThickness);
  if (vbar_) vbar_->SetRect(w, 0, w + kBarThickness, h);
  OnObjectRectChanged();
}

void CGridCtrl::ApplySizeChange(bool notify_host) {
  const int32_t old_w = natural_width_, old_h = natural_height_;
  const double zx = zoom_x(), zy = zoom_y();
  UpdateNaturalSize();
  if (old_w != natural_width_ || old_h != natural_height_) {
    const int32_t bars_w = vbar_shown_ ? kBarThickness : 0, bars_h = hbar_shown_ ? kBarThickness : 0;
    extent_ = {natural_width_ + bars_w, natural_height_ + bars_h};
    if (object_rect_.width() > 0) {
      LWRect r = object_rect_;
      r.right = r.left + static_cast<int32_t>(std::lround(natural_width_ * zx)) + bars_w;
      r.bottom = r.top + static_cast<int32_t>(std::lround(natural_height_ * zy)) + bars_h;
      SetObjectRect(r);
    }
    NotifyChanged(LWCHANGE_SIZE);
  }
  if (notify_host) NotifyHost(1);
}

bool CGridCtrl::horizontal_needed() const {
  return bars_enabled_ && (columns_visible_ < data_columns_ || first_column_ > 0);
}

bool CGridCtrl::vertical_needed() const { return bars_enabled_ && (rows_visible_ < data_rows_ || first_row_ > 0); }

int32_t CGridCtrl::UpdateScrollBars() {
  const bool was_h = hbar_shown_, was_v = vbar_shown_;
  auto feed = [&](std::unique_ptr<CScrollBarWndlss>& bar, int32_t orientation, bool needed, int32_t data,
                  int32_t visible, int32_t first, bool& shown) {
    if (!needed) {
      shown = false;
      return;
    }
    if (!bar) {
      bar = std::make_unique<CScrollBarWndlss>(orientation);
      bar->SetOwner(this);
    }
    GridScrollInfo info;
    info.mask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.min = 0;
    info.max = std::max(data - 1, visible + first - 1);
    info.page = static_cast<uint32_t>(std::min(info.max + 1, visible));
    info.pos = first;
    bar->SetScrollInfo(info);
    shown = true;
  };
  feed(hbar_, 0, horizontal_needed(), data_columns_, columns_visible_, first_column_, hbar_shown_);
  feed(vbar_, 1, vertical_needed(), data_rows_, rows_visible_, first_row_, vbar_shown_);
  const bool h_changed = was_h != hbar_shown_, v_changed = was_v != vbar_shown_;
  // The control's rectangle grows or shrinks by the bars that came or went.
  if (h_changed || v_changed) {
    LWRect r = object_rect_;
    if (v_changed) {
      const int32_t d = vbar_shown_ ? kBarThickness : -kBarThickness;
      extent_.cx += d;
      if (r.width() > 0) r.right += d;
    }
    if (h_changed) {
      const int32_t d = hbar_shown_ ? kBarThickness : -kBarThickness;
      extent_.cy += d;
      if (r.width() > 0) r.bottom += d;
    }
    SetObjectRect(r);
    NotifyChanged(LWCHANGE_SIZE);
  } else {
    SetObjectRect(object_rect_);
  }
  if (h_changed && v_changed) return 3;
  if (v_changed) return 1;
  if (h_changed) return 0;
  return -1;
}

void CGridCtrl::ResetScrollBars() {
  RefreshDataSize();
  UpdateScrollBars();
  if (hbar_) hbar_->SetScrollPos(0);
  if (vbar_) vbar_->SetScrollPos(0);
}

void CGridCtrl::ScrollHome() {
  first_row_ = first_column_ = 0;
  ResetScrollBars();
}

int32_t CGridCtrl::HideScrollBars() {
  bars_enabled_ = false;
  ResetScrollBars();
  return 1;
}

int32_t CGridCtrl::SetScrollPosition(int32_t bar, int32_t position, CScrollBarWndlss* source) {
  CScrollBarWndlss* b = source != nullptr ? source : (bar == 0 ? hbar_.get() : vbar_.get());
  const bool shown = bar == 0 ? hbar_shown_ : vbar_shown_;
  int32_t limit = 0;
  if (b != nullptr && shown) limit = b->info().max - static_cast<int32_t>(b->info().page) + 1;
  else limit = (bar == 0 ? data_columns_ : data_rows_) - 1;
  position = std::clamp(position, 0, std::max(limit, 0));
  int32_t& first = bar == 0 ? first_column_ : first_row_;
  const int32_t previous = first;
  if (b != nullptr) b->SetScrollPos(position);
  first = position;
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
  return previous;
}

void CGridCtrl::ScrollByCode(int32_t bar, int32_t code, int32_t position, CScrollBarWndlss* source) {
  const int32_t current = bar == 0 ? first_column_ : first_row_;
  const int32_t page = bar == 0 ? columns_visible_ : rows_visible_;
  int32_t next = current;
  switch (code) {
    case SB_LINEUP: next = current - 1; break;
    case SB_LINEDOWN: next = current + 1; break;
    case SB_PAGEUP: next = current - page; break;
    case SB_PAGEDOWN: next = current + page; break;
    case SB_THUMBTRACK: next = position; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = INT32_MAX; break;
    default: return;
  }
  if (next != current) SetScrollPosition(bar, next, source);
}

GridHostServices& CGridCtrl::table_host() {
  ILWContainer* site = nullptr;
  GetContainerSite(&site);
  GridHostServices& services = grid_host_for(site, site_host_);
  if (site != nullptr) site->Release();
  return services;
}

bool CGridCtrl::NotifyHost(int32_t kind) {
  if (!InTsryContainer()) return false;
  if (kind == 2) ++data_notes_;
  else ++view_notes_;
  // Changed data goes to the worksheet at once: what depends on it calculates again.
  NotifyChanged(kind == 2 ? LWCHANGE_REDRAW | LWCHANGE_RECALCULATE : LWCHANGE_REDRAW);
  return true;
}

void CGridCtrl::ReplaceValue(CLWDataValue& data) {
  value_.Destroy();
  parents_.clear();
  if (data.IsValid()) {
    value_.Attach(data.Get());
    data.Destroy();
  }
  complex_ = value_.IsComplex();
  RefreshDataSize();
  ScrollHome();
}

// Properties shared by the table components.

void CGridCtrl::SetShowIndexLabels(bool on) {
  show_labels_ = on;
  if (ui_active()) {
    UpdateNaturalSize();
    NotifyChanged(LWCHANGE_REDRAW);
  } else {
    ApplySizeChange(true);
  }
  SetModifiedFlag();
}

void CGridCtrl::LayoutSettingChanged() {
  ApplySizeChange(false);
  NotifyChanged(LWCHANGE_REDRAW);
  SetModifiedFlag();
}

void CGridCtrl::SetVisibleRows(int32_t rows) {
  rows_visible_ = std::clamp(rows, 1, kMaxShown);
  LayoutSettingChanged();
}

void CGridCtrl::SetVisibleColumns(int32_t columns) {
  columns_visible_ = std::clamp(columns, 1, kMaxShown);
  LayoutSettingChanged();
}

int32_t CGridCtrl::GetCellWidth() const { return to_container_x(cell_width_); }
int32_t CGridCtrl::GetCellHeight() const { return to_container_y(cell_height_); }
int32_t CGridCtrl::GetLabelWidth() const { return to_container_x(row_label_width_); }
int32_t CGridCtrl::GetLabelHeight() const { return to_container_y(column_label_height_); }

void CGridCtrl::SetNaturalSize(int32_t& size, int32_t natural, int32_t low, bool& changed) {
  size = std::clamp(natural, low, kMaxPixels);
  changed = true;
}

void CGridCtrl::SetCellWidth(int32_t width) {
  SetNaturalSize(cell_width_, to_natural_x(width), 1, cell_size_changed_);
  LayoutSettingChanged();
}

void CGridCtrl::SetCellHeight(int32_t height) {
  SetNaturalSize(cell_height_, to_natural_y(height), 1, cell_size_changed_);
  text_offset_ = TextOffsetForHeight(cell_height_);
  LayoutSettingChanged();
}

void CGridCtrl::SetLabelWidth(int32_t width) {
  SetNaturalSize(row_label_width_, to_natural_x(width), 0, label_size_changed_);
  LayoutSettingChanged();
}

void CGridCtrl::SetLabelHeight(int32_t height) {
  SetNaturalSize(column_label_height_, to_natural_y(height), 0, label_size_changed_);
  LayoutSettingChanged();
}

void CGridCtrl::SetMainFont(const GridFont& font) {
  main_font_ = font;
  small_font_ = font.scaled(0.89);
  exponent_raise_ = text_extent(small_font_, "0").cy / 4;
  if (!cell_size_changed_) MeasureCellSize(true);
  if (!label_size_changed_) {
    UpdateRowLabelWidth();
    column_label_height_ = cell_height_;
  }
  text_offset_ = TextOffsetForHeight(cell_height_);
  NotifyChanged(LWCHANGE_REDRAW);
}

bool CGridCtrl::get_property(const std::string& name, std::string& value) {
  struct Getter {
    const char* name;
    int32_t (*get)(const CGridCtrl&);
  };
  static constexpr Getter kGetters[] = {
      {"ShowIndexLabels", [](const CGridCtrl& g) { return g.show_labels() ? 1 : 0; }},
      {"Height", [](const CGridCtrl& g) { return g.visible_rows(); }},
      {"Width", [](const CGridCtrl& g) { return g.visible_columns(); }},
      {"Origin", [](const CGridCtrl& g) { return g.origin(); }},
      {"CellWidth", [](const CGridCtrl& g) { return g.GetCellWidth(); }},
      {"CellHeight", [](const CGridCtrl& g) { return g.GetCellHeight(); }},
      {"LabelWidth", [](const CGridCtrl& g) { return g.GetLabelWidth(); }},
      {"LabelHeight", [](const CGridCtrl& g) { return g.GetLabelHeight(); }},
  };
  for (const Getter& g : kGetters)
    if (name == g.name) {
      value = std::to_string(g.get(*this));
      return true;
    }
  for (const gridlayout::FormatField& f : gridlayout::kFormatFields)
    if (name == f.name) {
      value = std::to_string(NumFormat.*f.field);
      return true;
    }
  if (name == "NumFormat.radix") {
    value = std::string(1, NumFormat.radix);
    return true;
  }
  if (name == kFontProperty) {
    value = font_field_text(main_font_);
    return true;
  }
  return false;
}

bool CGridCtrl::put_property(const std::string& name, const std::string& text, bool& refused) {
  struct Setter {
    const char* name;
    void (*set)(CGridCtrl&, int32_t);
  };
  static constexpr Setter kSetters[] = {
      {"ShowIndexLabels", [](CGridCtrl& g, int32_t v) { g.SetShowIndexLabels(v != 0); }},
      {"Height", [](CGridCtrl& g, int32_t v) { g.SetVisibleRows(v); }},
      {"Width", [](CGridCtrl& g, int32_t v) { g.SetVisibleColumns(v); }},
      {"Origin", [](CGridCtrl& g, int32_t v) { g.set_origin(v); }},
      {"CellWidth", [](CGridCtrl& g, int32_t v) { g.SetCellWidth(v); }},
      {"CellHeight", [](CGridCtrl& g, int32_t v) { g.SetCellHeight(v); }},
      {"LabelWidth", [](CGridCtrl& g, int32_t v) { g.SetLabelWidth(v); }},
      {"LabelHeight", [](CGridCtrl& g, int32_t v) { g.SetLabelHeight(v); }},
  };
  for (const gridlayout::FormatField& f : gridlayout::kFormatFields)
    if (name == f.name) {
      char* end = nullptr;
      const unsigned long v = std::strtoul(text.c_str(), &end, 10);
      refused = text.empty() || *end != 0 || v > f.limit;
      if (!refused) NumFormat.*f.field = static_cast<uint32_t>(v);
      return true;
    }
  if (name == "NumFormat.radix") {
    refused = text.size() != 1;
    if (!refused) NumFormat.radix = text[0];
    return true;
  }
  if (name == kFontProperty) {
    GridFont font;
    refused = !font_from_field_text(text, main_font_, font);
    if (!refused && font != main_font_) SetMainFont(font);
    return true;
  }
  for (const Setter& s : kSetters)
    if (name == s.name) {
      char* end = nullptr;
      const long v = std::strtol(text.c_str(), &end, 10);
      refused = text.empty() || *end != 0 || v < -1000000 || v > 1000000;
      if (!refused) s.set(*this, static_cast<int32_t>(v));
      return true;
    }
  return false;
}
