// CComboBoxCtrl: the combo box, over a "COMBOBOX" window: a simple box, a drop-down box or a
// drop-down list ("Style", taking effect when the window is next made). It never recreates its
// window; some edit styles are kept in its "props" bits. A new choice fires SelChanged. The
// output is the selected index (-1 for none).
#pragma once

#include "formcontrols/form_control.h"
#include "formcontrols/form_ids.h"

namespace forms {

enum ComboBoxId : int32_t {
  kCbCurSel = 11, kCbErr = 12, kCbErrSpace = 13, kCbCount = 14, kCbSort = 15, kCbDisableNoScroll = 16,
  kCbEditLen = 17, kCbAutoHScroll = 18, kCbAutoVScroll = 19, kCbLowercase = 20, kCbUppercase = 21,
  kCbOEMConvert = 22, kCbNoIntegralHeight = 23, kCbStyle = 24, kCbAddString = 25, kCbInsertString = 26,
  kCbDeleteString = 27, kCbResetContent = 28, kCbGetText = 29, kCbGetEditText = 30, kCbFindString = 31,
  kCbFindStringExact = 32, kCbSelectString = 33, kCbRecalculate = 34,
};

class CComboBoxCtrl final : public MyControl {
 public:
  CComboBoxCtrl();
  void DoPropExchange(CPropExchange& px) override;
  // Its height is kept a whole number of list items, as the list box's.
  HRESULT SetExtent(const LWSize* size) override;

  int32_t combo_type() const { return combo_type_; }

 protected:
  bool get_member(int32_t id, FormValue& value) override;
  HRESULT put_member(int32_t id, const FormValue& value) override;
  bool call_member(int32_t id, const std::vector<FormValue>& args, FormValue& result) override;
  void PreCreateWindow(FormCreate& cs) override;
  void OutputValue(double& number, std::string& text, bool& is_text) override;
  void DrawWindow(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  bool OnKey(uint32_t message, uintptr_t key) override;
  void OnWindowCreated() override;
  void SyncStylesFromWindow() override;

 private:
  void select(int32_t index);
  void user_selects(int32_t index);
  bool shows_list();
  int32_t combo_type_ = 0;
  // The type the window was made with.
  int32_t window_type_ = 0;
};

}  // namespace forms
