#include "formcontrols/text_box.h"

#include <algorithm>
#include <cctype>

#include "formcontrols/form_ids.h"
#include "formcontrols/form_pages.h"

namespace forms {

namespace text_box_detail {

enum : int32_t { kTextAlignment = 15, kRecalculate = 19, kAppearance = -520 };

constexpr StyleBitProperty kTextBoxStyles[] = {
    {"ReadOnly", 1, false, kEsReadOnly, true, true},
    {"LeftScrollBar", 2, true, kWsExLeftScrollBar, true, true},
    {"HorizontalScroll", 3, false, kWsHScroll, true, true},
    {"VerticalScroll", 4, false, kWsVScroll, true, true},
    {"AutoHScroll", 5, false, 0x0080, true, true},
    {"AutoVScroll", 6, false, 0x0040, true, true},
    {"Lowercase", 7, false, kEsLowercase, true, true},
    {"Multiline", 8, false, kEsMultiline, true, true},
    {"NoHideSelection", 9, false, 0x0100, true, true},
    {"Number", 10, false, kEsNumber, true, true},
    {"OEMConvert", 11, false, 0x0400, true, true},
    {"Password", 12, false, kEsPassword, true, true},
    {"Uppercase", 13, false, kEsUppercase, true, true},
    {"WantsReturn", 14, false, kEsWantReturn, true, true},
    {"Border", 16, false, kWsBorder, true, false},
    {"ClientEdge", 17, true, kWsExClientEdge, true, false},
    {"RightToLeftReadingOrder", 18, true, 0x2000, true, true},
};

constexpr FormMember kTextBoxMembers[] = {
    {"TextAlignment", kTextAlignment, FormType::integer},
    {"Appearance", kAppearance, FormType::integer},
    {"Recalculate", kRecalculate, FormType::none, ""},
};

constexpr FormKind kTextBoxKind{kTextBoxClass, DIID_TextBoxEvents, nullptr, kTextBoxMembers, kTextBoxStyles, make_text_box_page, kDispText, true};

// Status-vector bits and the styles they mirror.
struct StatusBit {
  uint16_t bit;
  bool extended;
  uint32_t style;
};
constexpr StatusBit kStatusBits[] = {
    {0x0002, false, kEsReadOnly}, {0x0008, true, kWsExLeftScrollBar}, {0x0010, false, 0x0080},
    {0x0020, false, 0x0040},      {0x0040, false, kEsLowercase},      {0x0080, false, kEsMultiline},
    {0x0100, false, 0x0100},      {0x0200, false, kEsNumber},         {0x0400, false, 0x0400},
    {0x0800, false, kEsPassword}, {0x1000, false, kEsUppercase},      {0x2000, false, kEsWantReturn},
};

constexpr uintptr_t kKeyLeft = 0x25, kKeyRight = 0x27, kKeyHome = 0x24, kKeyEnd = 0x23;

}  // namespace text_box_detail

CTextBoxCtrl::CTextBoxCtrl() : MyControl(text_box_detail::kTextBoxKind) {
  set_label("TextBox");
  extent_ = {160, 48};
}


bool CTextBoxCtrl::get_member(int32_t id, FormValue& value) {
  if (id == text_box_detail::kAppearance) {
    value.number = appearance_;
    return true;
  }
  if (id == text_box_detail::kTextAlignment) {
    const uint32_t style = has_window() ? window()->style : 0;
    value.number = (style & kEsRight) != 0 ? 2 : (style & kEsCenter) != 0 ? 1 : 0;
    return true;
  }
  return MyControl::get_member(id, value);
}

HRESULT CTextBoxCtrl::put_member(int32_t id, const FormValue& value) {
  if (id == text_box_detail::kTextAlignment) {
    if (!has_window()) return S_OK;
    FormValue now;
    get_member(id, now);
    if (now.number == value.number) return S_OK;
    uint32_t& style = window()->style;
    style &= value.number == 1 ? ~kEsRight : ~(kEsRight | kEsCenter);
    if (value.number == 1) style |= kEsCenter;
    else if (value.number == 2) style |= kEsRight;
    Changed();
    return S_OK;
  }
  if (id == text_box_detail::kAppearance) {
    // 3-D (non-zero) shows the client edge on the live window, flat (0) does not.
    appearance_ = static_cast<int16_t>(value.number);
    if (has_window())
      window()->ex_style = appearance_ != 0 ? (window()->ex_style | kWsExClientEdge) : (window()->ex_style & ~kWsExClientEdge);
    Changed();
    return S_OK;
  }
  const HRESULT hr = MyControl::put_member(id, value);
  // A mirrored style set while there is no window reaches the status vector too, so that the
  // window made later has it.
  if (SUCCEEDED(hr) && !has_window())
    for (const StyleBitProperty& p : text_box_detail::kTextBoxStyles)
      if (p.id == id)
        for (const auto& s : text_box_detail::kStatusBits)
          if (s.style == p.bits && s.extended == p.extended)
            status_ = value.number != 0 ? (status_ | s.bit) : (status_ & ~s.bit);
  return hr;
}

void CTextBoxCtrl::PreCreateWindow(FormCreate& cs) {
  cs.class_name = "EDIT";
  for (const auto& s : text_box_detail::kStatusBits) {
    uint32_t& word = s.extended ? cs.ex_style : cs.style;
    word = (status_ & s.bit) != 0 ? (word | s.style) : (word & ~s.style);
  }
}

void CTextBoxCtrl::OnWindowCreated() {
  window()->text.clear();
  window()->text = text();
  window()->sel_start = window()->sel_end = static_cast<int32_t>(window()->text.size());
}

void CTextBoxCtrl::SaveWindowState() {
  saved_text_ = window()->text;
  saved_start_ = window()->sel_start;
  saved_end_ = window()->sel_end;
}

void CTextBoxCtrl::RestoreWindowState() {
  if (!has_window()) return;
  window()->text = saved_text_;
  const auto n = static_cast<int32_t>(saved_text_.size());
  window()->sel_start = std::clamp(saved_start_, 0, n);
  window()->sel_end = std::clamp(saved_end_, 0, n);
}

void CTextBoxCtrl::SyncStylesFromWindow() {
  MyControl::SyncStylesFromWindow();
  if (!has_window()) return;
  for (const auto& s : text_box_detail::kStatusBits) {
    const bool on = s.extended ? (window()->ex_style & s.style) != 0 : (window()->style & s.style) != 0;
    status_ = on ? (status_ | s.bit) : (status_ & ~s.bit);
  }
}

std::string CTextBoxCtrl::GetDisplayText() {
  std::string shown = has_window() ? window()->text : text();
  if (IsStyleSet(kEsPassword)) std::fill(shown.begin(), shown.end(), '*');
  return shown;
}


void CTextBoxCtrl::DoPropExchange(CPropExchange& px) {
  MyControl::DoPropExchange(px);
  // While loading, a window made before keeps nothing: it is made again from what is loaded.
  if (!px.IsLoading()) SyncStylesFromWindow();
  int32_t status = status_;
  px.PX_Long("StatusVector", status);
  int32_t appearance = appearance_;
  px.PX_Long("Appearance", appearance);
  if (px.IsLoading()) {
    status_ = static_cast<uint16_t>(status);
    appearance_ = static_cast<int16_t>(appearance);
  }
}

void CTextBoxCtrl::OnActiveChange(bool active) {
  MyControl::OnActiveChange(active);
  if (active == ui_active_) return;
  ui_active_ = active;
  if (!active) {
    // The typed text becomes the control's text; the worksheet calculates with it.
    if (has_window()) MyControl::put_member(kDispText, FormValue::of_text(window()->text));
    Recalculate();
  }
}

bool CTextBoxCtrl::OnMouse(uint32_t message, int32_t x, int32_t) {
  if (message != LWM_LBUTTONDOWN || !has_window()) return false;
  if (!FilterLButtonDown()) return true;
  const auto n = static_cast<int32_t>(window()->text.size());
  window()->sel_start = window()->sel_end = std::clamp((x - 3) / char_width(), 0, n);
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

void CTextBoxCtrl::type_character(char c) {
  FormWindow& w = *window();
  if (IsStyleSet(kEsReadOnly)) return;
  if (IsStyleSet(kEsNumber) && !std::isdigit(static_cast<unsigned char>(c))) return;
  if (IsStyleSet(kEsUppercase)) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (IsStyleSet(kEsLowercase)) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto n = static_cast<int32_t>(w.text.size());
  const int32_t from = std::clamp(std::min(w.sel_start, w.sel_end), 0, n);
  const int32_t to = std::clamp(std::max(w.sel_start, w.sel_end), 0, n);
  w.text.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), 1, c);
  w.sel_start = w.sel_end = from + 1;
}

bool CTextBoxCtrl::OnKey(uint32_t message, uintptr_t key) {
  if (!has_window()) return false;
  FormWindow& w = *window();
  const auto n = static_cast<int32_t>(w.text.size());
  if (message == LWM_CHAR) {
    if (key == 0x08) {
      if (IsStyleSet(kEsReadOnly)) return true;
      int32_t from = std::clamp(std::min(w.sel_start, w.sel_end), 0, n);
      const int32_t to = std::clamp(std::max(w.sel_start, w.sel_end), 0, n);
      if (from == to && from > 0) --from;
      w.text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
      w.sel_start = w.sel_end = from;
    } else if (key == 0x0D) {
      if (!IsStyleSet(kEsMultiline) || !IsStyleSet(kEsWantReturn)) return false;
      type_character('\n');
    } else if (key >= 0x20 && key < 0x100) {
      type_character(static_cast<char>(key));
    } else {
      return false;
    }
  } else if (message == LWM_KEYDOWN) {
    int32_t caret = w.sel_end;
    if (key == text_box_detail::kKeyLeft) caret = std::max(0, caret - 1);
    else if (key == text_box_detail::kKeyRight) caret = std::min(n, caret + 1);
    else if (key == text_box_detail::kKeyHome) caret = 0;
    else if (key == text_box_detail::kKeyEnd) caret = n;
    else return false;
    w.sel_start = w.sel_end = caret;
  } else {
    return false;
  }
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

void CTextBoxCtrl::DrawWindow(ILWCanvas& canvas, const LWRect& bounds) {
  const LWRect r = DrawDesignFrame(canvas, bounds);
  const std::string shown = GetDisplayText();
  const uint32_t colour = window()->enabled ? fore_color() : lw_rgb(128, 128, 128);
  const int32_t columns = std::max(1, (r.width() - 4) / char_width());
  // Lines: split at newlines, and wrapped at the width when multiline.
  std::vector<std::string> lines;
  std::string current;
  const bool multiline = IsStyleSet(kEsMultiline);
  for (char c : shown) {
    if (c == '\n' && multiline) {
      lines.push_back(current);
      current.clear();
      continue;
    }
    current += c;
    if (multiline && static_cast<int32_t>(current.size()) >= columns) {
      lines.push_back(current);
      current.clear();
    }
  }
  lines.push_back(current);
  int32_t y = r.top + 2;
  for (const std::string& line : lines) {
    if (y + text_height() > r.bottom && y != r.top + 2) break;
    const auto width = static_cast<int32_t>(line.size()) * char_width();
    int32_t x = r.left + 2;
    if (IsStyleSet(kEsRight)) x = r.right - 2 - width;
    else if (IsStyleSet(kEsCenter)) x = (r.left + r.right) / 2 - width / 2;
    canvas.Text(x, y, line.c_str(), colour);
    y += text_height();
  }
  if (ui_active_ && !multiline) {
    const int32_t caret_x = r.left + 2 + window()->sel_end * char_width();
    canvas.Line(caret_x, r.top + 2, caret_x, r.top + 2 + text_height(), lw_rgb(0, 0, 0));
  }
}

}  // namespace forms
