#include "formcontrols/combo_box.h"

#include <algorithm>

#include "formcontrols/form_ids.h"
#include "formcontrols/form_pages.h"
#include "item_list.h"
#include "formcontrols/list_box.h"

namespace forms {

namespace combo_box_detail {

constexpr StyleBitProperty kComboBoxStyles[] = {
    {"ClientEdge", 1, true, kWsExClientEdge},   {"AcceptFiles", 2, true, 0x0010},
    {"ModalFrame", 3, true, 0x0001},            {"RightToLeftReadingOrder", 4, true, 0x2000},
    {"RightAlignedText", 5, true, 0x1000},      {"StaticEdge", 6, true, 0x00020000},
    {"Transparent", 7, true, 0x0020},           {"Border", 8, false, kWsBorder},
    {"HorizontalScroll", 9, false, kWsHScroll}, {"VerticalScroll", 10, false, kWsVScroll},
    {"DisableNoScroll", kCbDisableNoScroll, false, 0x0800},
};

constexpr FormMember kComboBoxMembers[] = {
    {"CurSel", kCbCurSel, FormType::integer},
    {"CBERR", kCbErr, FormType::integer, nullptr, true},
    {"CBERRSPACE", kCbErrSpace, FormType::integer, nullptr, true},
    {"Count", kCbCount, FormType::integer, nullptr, true},
    {"Sort", kCbSort, FormType::boolean},
    {"EditLen", kCbEditLen, FormType::integer, nullptr, true},
    {"AutoHScroll", kCbAutoHScroll, FormType::boolean},
    {"AutoVScroll", kCbAutoVScroll, FormType::boolean},
    {"Lowercase", kCbLowercase, FormType::boolean},
    {"Uppercase", kCbUppercase, FormType::boolean},
    {"OEMConvert", kCbOEMConvert, FormType::boolean},
    {"NoIntegralHeight", kCbNoIntegralHeight, FormType::boolean},
    {"Style", kCbStyle, FormType::integer},
    {"AddString", kCbAddString, FormType::integer, "s"},
    {"InsertString", kCbInsertString, FormType::integer, "is"},
    {"DeleteString", kCbDeleteString, FormType::integer, "i"},
    {"ResetContent", kCbResetContent, FormType::none, ""},
    {"GetText", kCbGetText, FormType::text, "i"},
    {"GetEditText", kCbGetEditText, FormType::text, ""},
    {"FindString", kCbFindString, FormType::integer, "is"},
    {"FindStringExact", kCbFindStringExact, FormType::integer, "is"},
    {"SelectString", kCbSelectString, FormType::integer, "is"},
    {"Recalculate", kCbRecalculate, FormType::none, ""},
};

constexpr FormKind kComboBoxKind{kComboBoxClass, DIID_ComboBoxEvents, "SelChanged", kComboBoxMembers, kComboBoxStyles, make_combo_box_page, kCbCurSel};

// Properties kept in the "props" bits: the bit and the style they also set.
struct PropsBit {
  int32_t id;
  uint16_t bit;
  uint32_t style;
};
constexpr PropsBit kPropsBits[] = {
    {kCbLowercase, 0x0008, 0x4000}, {kCbUppercase, 0x0010, 0x2000}, {kCbOEMConvert, 0x0020, 0x0080},
    {kCbSort, 0x0040, kCbsSort},    {kCbNoIntegralHeight, 0x0080, 0x0400},
};

const PropsBit* props_bit(int32_t id) {
  for (const PropsBit& p : kPropsBits)
    if (p.id == id) return &p;
  return nullptr;
}

// The type bits a combo type stands for (0 for a value out of range).
uint32_t type_bits(int32_t type) { return type >= 0 && type <= 2 ? static_cast<uint32_t>(type) + 1 : 0; }

constexpr int32_t kButtonWidth = 16;
// The edit or selection field is an item high and this much more.
constexpr int32_t kFieldPadding = 4;

}  // namespace combo_box_detail

CComboBoxCtrl::CComboBoxCtrl() : MyControl(combo_box_detail::kComboBoxKind) {
  set_label("ComboBox");
  extent_ = {140, 96};
}


bool CComboBoxCtrl::get_member(int32_t id, FormValue& value) {
  const FormWindow* w = window();
  if (const auto* p = combo_box_detail::props_bit(id)) {
    value.number = (props() & p->bit) != 0 ? 1 : 0;
    return true;
  }
  switch (id) {
    case kCbCurSel: value.number = w != nullptr ? w->cur_sel : 0; return true;
    case kCbErr: value.number = -1; return true;
    case kCbErrSpace: value.number = -2; return true;
    case kCbCount: value.number = w != nullptr ? w->count() : 0; return true;
    case kCbEditLen: value.number = w != nullptr ? static_cast<int32_t>(w->text.size()) : 0; return true;
    case kCbAutoHScroll: value.number = IsStyleSet(kWsHScroll) ? 1 : 0; return true;
    case kCbAutoVScroll: value.number = IsStyleSet(kWsVScroll) ? 1 : 0; return true;
    case kCbStyle: value.number = combo_type_; return true;
    default: return MyControl::get_member(id, value);
  }
}

HRESULT CComboBoxCtrl::put_member(int32_t id, const FormValue& value) {
  const bool on = value.number != 0;
  if (const auto* p = combo_box_detail::props_bit(id)) {
    const bool now = (props() & p->bit) != 0;
    // Sort compares first; the others do not.
    if (id == kCbSort && on == now) return S_OK;
    SetStyleBits(p->style, on);
    Changed();
    set_props(on ? static_cast<uint16_t>(props() | p->bit) : static_cast<uint16_t>(props() & ~p->bit));
    return S_OK;
  }
  switch (id) {
    case kCbCurSel:
      if (has_window() && value.number != window()->cur_sel) select(value.number);
      return S_OK;
    case kCbAutoHScroll:
    case kCbAutoVScroll: {
      const uint32_t bit = id == kCbAutoHScroll ? kWsHScroll : kWsVScroll;
      if (IsStyleSet(bit) != on) SetStyleBits(bit, on);
      Changed();
      return S_OK;
    }
    case kCbStyle:
      combo_type_ = value.number;
      SetStyleBits(kCbsTypeBits, false);
      SetStyleBits(combo_box_detail::type_bits(value.number), true);
      Changed();
      return S_OK;
    default: return MyControl::put_member(id, value);
  }
}

HRESULT CComboBoxCtrl::SetExtent(const LWSize* size) {
  if (HRESULT hr = MyControl::SetExtent(size); FAILED(hr)) return hr;
  const int32_t snapped = CListBoxCtrl::snapped_height(extent_.cy, has_window() ? window()->item_height : 16);
  if (snapped != extent_.cy) {
    extent_.cy = snapped;
    NotifyChanged(LWCHANGE_SIZE);
  }
  return S_OK;
}

void CComboBoxCtrl::select(int32_t index) {
  FormWindow& w = *window();
  w.cur_sel = index >= 0 && index < w.count() ? index : -1;
  w.text = w.item_text(w.cur_sel);
  NotifyChanged(LWCHANGE_REDRAW);
}

bool CComboBoxCtrl::call_member(int32_t id, const std::vector<FormValue>& a, FormValue& r) {
  if (MyControl::call_member(id, a, r)) return true;
  FormWindow* w = window();
  // Without a window the members answer 0 or an empty text and change nothing.
  if (w == nullptr) return id >= kCbAddString && id <= kCbSelectString;
  switch (id) {
    case kCbAddString: r.number = w->add_string(a[0].text, IsStyleSet(kCbsSort)); break;
    case kCbInsertString: r.number = w->insert_string(a[0].number, a[1].text); break;
    case kCbDeleteString: r.number = w->delete_string(a[0].number); break;
    case kCbResetContent:
      w->reset_content();
      w->text.clear();
      break;
    case kCbGetText: r.text = w->item_text(a[0].number); return true;
    case kCbGetEditText: r.text = w->text; return true;
    case kCbFindString:
    case kCbFindStringExact: r.number = w->find(a[0].number, a[1].text, id == kCbFindStringExact); return true;
    case kCbSelectString:
      r.number = w->find(a[0].number, a[1].text, false);
      if (r.number >= 0) select(r.number);
      return true;
    default: return false;
  }
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

void CComboBoxCtrl::PreCreateWindow(FormCreate& cs) {
  cs.class_name = "COMBOBOX";
  const uint32_t bits = combo_box_detail::type_bits(combo_type_);
  cs.style |= bits != 0 ? bits : 1;
  cs.text.clear();
}

void CComboBoxCtrl::OnWindowCreated() {
  window_type_ = static_cast<int32_t>(window()->style & kCbsTypeBits) - 1;
  window()->style = window_style();
  window()->ex_style = ex_style();
}

void CComboBoxCtrl::SyncStylesFromWindow() {
  if (!has_window()) return;
  uint16_t bits = props() & ~0x0007;
  if (IsStyleSet(0x0800)) bits |= 0x0001;
  if (IsStyleSet(kWsHScroll)) bits |= 0x0002;
  if (IsStyleSet(kWsVScroll)) bits |= 0x0004;
  set_props(bits);
}

void CComboBoxCtrl::DoPropExchange(CPropExchange& px) {
  MyControl::DoPropExchange(px);
  if (px.GetVersion() < 0x000A0000) {
    if (!px.IsLoading()) SyncStylesFromWindow();
    return;
  }
  if (!px.IsLoading() && has_window()) {
    set_window_style(window()->style);
    set_ex_style(window()->ex_style);
  }
  int32_t props_word = props();
  px.PX_Long("Style", combo_type_);
  px.PX_Long("props", props_word);
  if (px.IsLoading()) set_props(static_cast<uint16_t>(props_word));
  if (px.GetVersion() > 0x000A0000) {
    auto style = static_cast<int32_t>(window_style());
    auto ex = static_cast<int32_t>(ex_style());
    px.PX_Long("dwStyle", style);
    px.PX_Long("dwExStyle", ex);
    set_window_style(static_cast<uint32_t>(style));
    set_ex_style(static_cast<uint32_t>(ex));
  }
}

void CComboBoxCtrl::OutputValue(double& number, std::string&, bool& is_text) {
  number = has_window() ? window()->cur_sel : -1;
  is_text = false;
}

bool CComboBoxCtrl::shows_list() { return window_type_ == 0 || (has_window() && window()->dropped); }

void CComboBoxCtrl::user_selects(int32_t index) {
  FormWindow& w = *window();
  w.dropped = false;
  if (index < 0 || index >= w.count() || index == w.cur_sel) {
    NotifyChanged(LWCHANGE_REDRAW);
    return;
  }
  select(index);
  FireEvent(kSelChangedEvent);
  Recalculate();
}

bool CComboBoxCtrl::OnMouse(uint32_t message, int32_t, int32_t y) {
  if (message != LWM_LBUTTONDOWN || !has_window()) return false;
  if (!FilterLButtonDown()) return true;
  FormWindow& w = *window();
  const int32_t field = w.item_height + combo_box_detail::kFieldPadding;
  if (y < field) {
    if (window_type_ != 0) {
      w.dropped = !w.dropped;
      NotifyChanged(LWCHANGE_REDRAW);
    }
    return true;
  }
  if (shows_list()) user_selects(w.top_index + (y - field) / w.item_height);
  return true;
}

bool CComboBoxCtrl::OnKey(uint32_t message, uintptr_t key) {
  const std::optional<int32_t> choice = item_list::arrow_choice(message, key, window());
  if (choice) user_selects(*choice);
  return choice.has_value();
}

void CComboBoxCtrl::DrawWindow(ILWCanvas& canvas, const LWRect& bounds) {
  const FormWindow& w = *window();
  const LWRect field{bounds.left, bounds.top, bounds.right, std::min(bounds.bottom, bounds.top + w.item_height + combo_box_detail::kFieldPadding)};
  const LWRect inner = DrawDesignFrame(canvas, field);
  canvas.Text(inner.left + 2, inner.top + 1, w.text.c_str(), lw_rgb(0, 0, 0));
  if (window_type_ != 0) {
    const LWRect button{inner.right - combo_box_detail::kButtonWidth, inner.top, inner.right, inner.bottom};
    canvas.FillRect(button, lw_rgb(225, 225, 225));
    canvas.Text(button.left + 4, button.top + 1, "v", lw_rgb(0, 0, 0));
  }
  if (!shows_list()) return;
  const LWRect list{bounds.left, field.bottom, bounds.right, bounds.bottom};
  canvas.FillRect(list, lw_rgb(255, 255, 255));
  canvas.FrameRect(list, lw_rgb(128, 128, 128));
  item_list::draw(canvas, w, {list.left + 1, list.top, list.right - 1, list.bottom}, lw_rgb(0, 0, 0));
}

}  // namespace forms
