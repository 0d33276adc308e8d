#include "formcontrols/button.h"

#include <algorithm>

#include "formcontrols/form_pages.h"

namespace forms {

namespace button_detail {

constexpr StyleBitProperty kButtonStyles[] = {
    {"ClientEdge", 0x7E01, true, kWsExClientEdge},
    {"StaticEdge", 0x7E02, true, 0x00020000},
    {"Border", 0x7E03, false, kWsBorder},
};

constexpr FormMember kButtonMembers[] = {
    {"Value", kBtValue, FormType::integer},
    {"LeftText", kBtLeftText, FormType::boolean},
    {"Click", kBtClick, FormType::none, ""},
    {"Recalculate", kBtRecalculate, FormType::none, ""},
};

// The three buttons differ in their class alone.
constexpr FormKind button_kind(const ComponentClass& identity) {
  return {identity, DIID_ButtonEvents, nullptr, kButtonMembers, kButtonStyles, make_button_page, kBtValue};
}
constexpr FormKind kCheckBoxKind = button_kind(kCheckBoxClass);
constexpr FormKind kRadioButtonKind = button_kind(kRadioButtonClass);
constexpr FormKind kPushButtonKind = button_kind(kPushButtonClass);

constexpr uintptr_t kKeySpace = 0x20;
// The side of the check box's square and of the radio button's circle.
constexpr int32_t kMarkSide = 13;

uint32_t style_of(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::check_box: return kBsAutoCheckBox;
    case ButtonKind::radio_button: return kBsAutoRadioButton;
    case ButtonKind::push_button: break;
  }
  return kBsPushButton;
}

const FormKind& form_kind_of(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::check_box: return kCheckBoxKind;
    case ButtonKind::radio_button: return kRadioButtonKind;
    case ButtonKind::push_button: break;
  }
  return kPushButtonKind;
}

const char* caption_of(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::check_box: return "Check Box";
    case ButtonKind::radio_button: return "Radio Button";
    case ButtonKind::push_button: break;
  }
  return "Push Button";
}

}  // namespace button_detail

CButtonCtrl::CButtonCtrl(ButtonKind kind) : MyControl(button_detail::form_kind_of(kind)), kind_(kind) {
  set_label(button_detail::caption_of(kind));
  set_text(button_detail::caption_of(kind));
  extent_ = kind == ButtonKind::push_button ? LWSize{100, 28} : LWSize{120, 24};
}



bool CButtonCtrl::get_member(int32_t id, FormValue& value) {
  switch (id) {
    case kBtValue: value.number = value_; return true;
    case kBtLeftText: value.number = IsStyleSet(kBsLeftText) ? 1 : 0; return true;
    default: return MyControl::get_member(id, value);
  }
}

HRESULT CButtonCtrl::put_member(int32_t id, const FormValue& value) {
  switch (id) {
    case kBtValue:
      // A check box and a radio button are on or off.
      value_ = kind_ == ButtonKind::push_button ? value.number : (value.number != 0 ? 1 : 0);
      if (FormWindow* w = window()) w->position = value_;
      break;
    case kBtLeftText: SetStyleBits(kBsLeftText, value.number != 0); break;
    default: return MyControl::put_member(id, value);
  }
  Changed();
  return S_OK;
}

bool CButtonCtrl::call_member(int32_t id, const std::vector<FormValue>& args, FormValue& result) {
  if (id == kBtClick) {
    Click();
    return true;
  }
  return MyControl::call_member(id, args, result);
}

void CButtonCtrl::PreCreateWindow(FormCreate& cs) {
  cs.class_name = "BUTTON";
  // The kind is the button's own: a stored style word never turns it into another kind.
  set_window_style((window_style() & ~kBsTypeMask) | button_detail::style_of(kind_));
}

void CButtonCtrl::OnWindowCreated() {
  if (FormWindow* w = window()) w->position = value_;
}

void CButtonCtrl::Click() {
  switch (kind_) {
    case ButtonKind::check_box: value_ = value_ != 0 ? 0 : 1; break;
    case ButtonKind::radio_button: value_ = 1; break;
    case ButtonKind::push_button: value_ = value_ < INT32_MAX ? value_ + 1 : 0; break;
  }
  if (FormWindow* w = window()) w->position = value_;
  SetModifiedFlag();
  NotifyChanged(LWCHANGE_REDRAW);
  FireEvent(kClickEvent);
  Recalculate();
}

bool CButtonCtrl::OnMouse(uint32_t message, int32_t x, int32_t y) {
  const bool inside = x >= 0 && y >= 0 && x < extent_.cx && y < extent_.cy;
  switch (message) {
    case LWM_LBUTTONDOWN:
      if (!FilterLButtonDown()) return true;
      pressed_ = true;
      break;
    case LWM_MOUSEMOVE:
      if (!pressed_) return false;
      return true;
    case LWM_LBUTTONUP:
      if (!pressed_) return false;
      pressed_ = false;
      if (inside) {
        Click();
        return true;
      }
      break;
    default: return false;
  }
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

bool CButtonCtrl::OnKey(uint32_t message, uintptr_t key) {
  if (message != LWM_KEYDOWN || (key & 0xFFFF) != button_detail::kKeySpace) return false;
  Click();
  return true;
}

void CButtonCtrl::draw_mark(ILWCanvas& canvas, const LWRect& box) const {
  const uint32_t ink = window() != nullptr && !window()->enabled ? lw_rgb(160, 160, 160) : lw_rgb(0, 0, 0);
  if (kind_ == ButtonKind::check_box) {
    canvas.FillRect(box, lw_rgb(255, 255, 255));
    canvas.FrameRect(box, ink);
    if (value_ != 0) {
      // A tick in two strokes, two pixels thick.
      for (int32_t d = 0; d < 2; ++d) {
        canvas.Line(box.left + 3, box.top + 6 + d, box.left + 5, box.top + 8 + d, ink);
        canvas.Line(box.left + 5, box.top + 8 + d, box.left + 10, box.top + 3 + d, ink);
      }
    }
    return;
  }
  // The radio button's circle as an octagon, a filled dot when it is on.
  const int32_t l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1, c = 4;
  const int32_t points[][2] = {{l + c, t}, {r - c, t}, {r, t + c}, {r, b - c}, {r - c, b}, {l + c, b}, {l, b - c}, {l, t + c}};
  canvas.FillRect({l + 1, t + 1, r, b}, lw_rgb(255, 255, 255));
  for (size_t k = 0; k < 8; ++k) {
    const auto& p = points[k];
    const auto& q = points[(k + 1) % 8];
    canvas.Line(p[0], p[1], q[0], q[1], ink);
  }
  if (value_ != 0) canvas.FillRect({l + 4, t + 4, r - 3, b - 3}, ink);
}

void CButtonCtrl::DrawWindow(ILWCanvas& canvas, const LWRect& bounds) {
  const LWRect r = DrawDesignFrame(canvas, bounds);
  const std::string caption = text();
  const int32_t height = text_height();
  const int32_t width = static_cast<int32_t>(caption.size()) * char_width();
  const int32_t text_top = (r.top + r.bottom - height) / 2;
  const uint32_t ink = window() != nullptr && !window()->enabled ? lw_rgb(160, 160, 160) : fore_color();
  if (kind_ == ButtonKind::push_button) {
    // A raised face, sunken while held down.
    const uint32_t light = lw_rgb(255, 255, 255), dark = lw_rgb(105, 105, 105);
    const bool down = pressed_;
    canvas.FillRect(r, lw_rgb(225, 225, 225));
    canvas.Line(r.left, r.top, r.right - 1, r.top, down ? dark : light);
    canvas.Line(r.left, r.top, r.left, r.bottom - 1, down ? dark : light);
    canvas.Line(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, down ? light : dark);
    canvas.Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, down ? light : dark);
    const int32_t shift = down ? 1 : 0;
    canvas.Text((r.left + r.right - width) / 2 + shift, text_top + shift, caption.c_str(), ink);
    return;
  }
  const int32_t side = std::min(button_detail::kMarkSide, std::max(1, r.height()));
  const bool left_text = IsStyleSet(kBsLeftText);
  const int32_t mark_left = left_text ? r.right - 2 - side : r.left + 2;
  const int32_t mark_top = (r.top + r.bottom - side) / 2;
  draw_mark(canvas, {mark_left, mark_top, mark_left + side, mark_top + side});
  const int32_t text_left = left_text ? mark_left - 4 - width : mark_left + side + 4;
  canvas.Text(text_left, text_top, caption.c_str(), ink);
}

void CButtonCtrl::DoPropExchange(CPropExchange& px) {
  MyControl::DoPropExchange(px);
  px.PX_Long("Value", value_);
  if (px.IsLoading()) {
    if (kind_ != ButtonKind::push_button) value_ = value_ != 0 ? 1 : 0;
    set_window_style((window_style() & ~kBsTypeMask) | button_detail::style_of(kind_));
  }
}

}  // namespace forms
