#include "formcontrols/list_box.h"

#include <algorithm>
#include <cmath>

#include "formcontrols/form_ids.h"
#include "formcontrols/form_pages.h"
#include "item_list.h"

namespace forms {

namespace list_box_detail {

constexpr StyleBitProperty kListBoxStyles[] = {
    {"ClientEdge", 1, true, kWsExClientEdge},   {"AcceptFiles", 2, true, 0x0010},
    {"ModalFrame", 3, true, 0x0001},            {"RightToLeftReadingOrder", 4, true, 0x2000},
    {"RightAlignedText", 5, true, 0x1000},      {"StaticEdge", 6, true, 0x00020000},
    {"Transparent", 7, true, 0x0020},           {"Border", 8, false, kWsBorder},
    {"HorizontalScroll", 9, false, kWsHScroll}, {"VerticalScroll", 10, false, kWsVScroll},
    {"Sort", 15, false, kLbsSort, true, true},  {"DisableNoScroll", 16, false, kLbsDisableNoScroll, true, true},
    {"NoIntegralHeight", 17, false, kLbsNoIntegralHeight, true, true},
    {"LeftScrollBar", 27, true, kWsExLeftScrollBar, true, true},
};

constexpr FormMember kListBoxMembers[] = {
    {"CurSel", kLbCurSel, FormType::integer},
    {"LBERR", kLbErr, FormType::integer, nullptr, true},
    {"LBERRSPACE", kLbErrSpace, FormType::integer, nullptr, true},
    {"Count", kLbCount, FormType::integer, nullptr, true},
    {"AddString", kLbAddString, FormType::integer, "s"},
    {"InsertString", kLbInsertString, FormType::integer, "is"},
    {"DeleteString", kLbDeleteString, FormType::integer, "i"},
    {"ResetContent", kLbResetContent, FormType::none, ""},
    {"GetText", kLbGetText, FormType::text, "i"},
    {"FindString", kLbFindString, FormType::integer, "is"},
    {"FindStringExact", kLbFindStringExact, FormType::integer, "is"},
    {"SelectString", kLbSelectString, FormType::integer, "is"},
    {"Recalculate", kLbRecalculate, FormType::none, ""},
};

constexpr FormKind kListBoxKind{kListBoxClass, DIID_ListBoxEvents, "SelChanged", kListBoxMembers, kListBoxStyles, make_list_box_page, kLbCurSel};

}  // namespace list_box_detail

CListBoxCtrl::CListBoxCtrl() : MyControl(list_box_detail::kListBoxKind) {
  set_label("ListBox");
  extent_ = {120, 96};
}


bool CListBoxCtrl::get_member(int32_t id, FormValue& value) {
  switch (id) {
    case kLbCurSel: value.number = has_window() ? window()->cur_sel : -1; return true;
    case kLbErr: value.number = -1; return true;
    case kLbErrSpace: value.number = -2; return true;
    case kLbCount: value.number = has_window() ? window()->count() : 0; return true;
    default: return MyControl::get_member(id, value);
  }
}

HRESULT CListBoxCtrl::put_member(int32_t id, const FormValue& value) {
  if (id == kLbCurSel) {
    if (!has_window() || value.number == window()->cur_sel) return S_OK;
    window()->cur_sel = value.number >= 0 && value.number < window()->count() ? value.number : -1;
    Changed();
    return S_OK;
  }
  return MyControl::put_member(id, value);
}

bool CListBoxCtrl::call_member(int32_t id, const std::vector<FormValue>& a, FormValue& r) {
  FormWindow* w = window();
  auto redraw = [this] { NotifyChanged(LWCHANGE_REDRAW); };
  switch (id) {
    case kLbAddString:
      r.number = w != nullptr ? w->add_string(a[0].text, IsStyleSet(kLbsSort)) : -1;
      redraw();
      return true;
    case kLbInsertString:
      r.number = w != nullptr ? w->insert_string(a[0].number, a[1].text) : -1;
      redraw();
      return true;
    case kLbDeleteString:
      r.number = w != nullptr ? w->delete_string(a[0].number) : -1;
      redraw();
      return true;
    case kLbResetContent:
      if (w != nullptr) w->reset_content();
      redraw();
      return true;
    case kLbGetText: r.text = w != nullptr ? w->item_text(a[0].number) : std::string(); return true;
    case kLbFindString:
    case kLbFindStringExact:
      r.number = w != nullptr ? w->find(a[0].number, a[1].text, id == kLbFindStringExact) : -1;
      return true;
    case kLbSelectString:
      r.number = w != nullptr ? w->find(a[0].number, a[1].text, false) : -1;
      if (r.number >= 0) {
        w->cur_sel = r.number;
        redraw();
      }
      return true;
    default: return MyControl::call_member(id, a, r);
  }
}

void CListBoxCtrl::PreCreateWindow(FormCreate& cs) { cs.class_name = "LISTBOX"; }

void CListBoxCtrl::SaveWindowState() {
  saved_items_ = window()->items;
  saved_selection_ = window()->cur_sel;
}

void CListBoxCtrl::RestoreWindowState() {
  if (!has_window()) return;
  for (const std::string& item : saved_items_) window()->add_string(item, IsStyleSet(kLbsSort));
  window()->cur_sel = saved_selection_ >= 0 && saved_selection_ < window()->count() ? saved_selection_ : -1;
}

int32_t CListBoxCtrl::snapped_height(int32_t height, int32_t item_height) {
  if (item_height <= 0) return height;
  const auto n = static_cast<int32_t>(std::floor(static_cast<double>(height) / item_height + 0.5));
  return n * item_height;
}

HRESULT CListBoxCtrl::SetExtent(const LWSize* size) {
  if (HRESULT hr = MyControl::SetExtent(size); FAILED(hr)) return hr;
  const int32_t item_height = has_window() ? window()->item_height : 16;
  const int32_t snapped = snapped_height(extent_.cy, item_height);
  if (snapped != extent_.cy) {
    extent_.cy = snapped;
    NotifyChanged(LWCHANGE_SIZE);
  }
  return S_OK;
}

void CListBoxCtrl::DoPropExchange(CPropExchange& px) {
  MyControl::DoPropExchange(px);
  if (px.GetVersion() >= 0x000A0001) {
    if (!px.IsLoading() && has_window()) {
      set_window_style(window()->style);
      set_ex_style(window()->ex_style);
    }
    int32_t props_word = props();
    px.PX_Long("props", props_word);
    auto style = static_cast<int32_t>(px.IsLoading() ? 0x56000001u : window_style());
    auto ex = static_cast<int32_t>(px.IsLoading() ? kInitialExStyle : ex_style());
    if (px.IsLoading()) {
      // Absent names keep these defaults.
      px.PX_Long("dwStyle", style);
      px.PX_Long("dwExStyle", ex);
      set_props(static_cast<uint16_t>(props_word));
    } else {
      px.PX_Long("dwStyle", style);
      px.PX_Long("dwExStyle", ex);
    }
    set_window_style(static_cast<uint32_t>(style));
    set_ex_style(static_cast<uint32_t>(ex));
  } else if (!px.IsLoading()) {
    SyncStylesFromWindow();
  }
  set_window_style(window_style() | 0x50000001u);
}

void CListBoxCtrl::user_selects(int32_t index) {
  if (!has_window() || index < 0 || index >= window()->count() || index == window()->cur_sel) return;
  window()->cur_sel = index;
  SetModifiedFlag();
  NotifyChanged(LWCHANGE_REDRAW);
  FireEvent(kSelChangedEvent);
  Recalculate();
}

bool CListBoxCtrl::OnMouse(uint32_t message, int32_t, int32_t y) {
  if (message != LWM_LBUTTONDOWN || !has_window()) return false;
  if (!FilterLButtonDown()) return true;
  const int32_t inside = y - (IsExStyleSet(kWsExClientEdge) ? 2 : 0) - (IsStyleSet(kWsBorder) ? 1 : 0);
  if (inside >= 0) user_selects(window()->top_index + inside / window()->item_height);
  return true;
}

bool CListBoxCtrl::OnKey(uint32_t message, uintptr_t key) {
  const std::optional<int32_t> choice = item_list::arrow_choice(message, key, window());
  if (choice) user_selects(*choice);
  return choice.has_value();
}

void CListBoxCtrl::DrawWindow(ILWCanvas& canvas, const LWRect& bounds) {
  const LWRect r = DrawDesignFrame(canvas, bounds);
  const FormWindow& w = *window();
  const uint32_t text_colour = w.enabled ? lw_rgb(0, 0, 0) : lw_rgb(128, 128, 128);
  item_list::draw(canvas, w, r, text_colour);
}

}  // namespace forms
