// CButtonCtrl: the check box, the radio button and the push button, over a button window with
// the matching button style. The caption is the stock Text. A check box and a radio button hold
// a state ("Value": 0 or 1) that a click or the space bar turns (a check box toggles, a radio
// button only sets; scripts and the property clear it); a push button counts its clicks. Every
// click fires Click and asks the worksheet to calculate again. The output is the value.
#pragma once

#include "formcontrols/form_control.h"
#include "formcontrols/form_ids.h"

namespace forms {

enum class ButtonKind : uint8_t { check_box, radio_button, push_button };

enum ButtonId : int32_t { kBtValue = 1, kBtLeftText = 2, kBtClick = 3, kBtRecalculate = 4 };

class CButtonCtrl final : public MyControl {
 public:
  explicit CButtonCtrl(ButtonKind kind);
  void DoPropExchange(CPropExchange& px) override;

  ButtonKind kind() const { return kind_; }
  int32_t value() const { return value_; }
  bool pressed() const { return pressed_; }
  // What a click does: the value turned, Click fired, the worksheet asked to calculate.
  void Click();

 protected:
  bool get_member(int32_t id, FormValue& value) override;
  HRESULT put_member(int32_t id, const FormValue& value) override;
  bool call_member(int32_t id, const std::vector<FormValue>& args, FormValue& result) override;
  void PreCreateWindow(FormCreate& cs) override;
  void DrawWindow(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  bool OnKey(uint32_t message, uintptr_t key) override;
  void OnWindowCreated() override;

 private:
  void draw_mark(ILWCanvas& canvas, const LWRect& box) const;
  ButtonKind kind_;
  int32_t value_ = 0;
  bool pressed_ = false;
};

}  // namespace forms
