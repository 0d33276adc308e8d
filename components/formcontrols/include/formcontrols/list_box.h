// CListBoxCtrl: the list box, over a "LISTBOX" window. Scripts fill it (AddString, InsertString)
// and read the choice (CurSel, GetText); a new choice fires SelChanged. Its height is kept a
// whole number of items; a style change that needs a new window carries items and selection
// over. The output is the selected index (-1 for none).
#pragma once

#include "formcontrols/form_control.h"
#include "formcontrols/form_ids.h"

namespace forms {

// The list box's dispatch ids.
enum ListBoxId : int32_t {
  kLbCurSel = 11, kLbErr = 12, kLbErrSpace = 13, kLbCount = 14, kLbAddString = 18, kLbInsertString = 19,
  kLbDeleteString = 20, kLbResetContent = 21, kLbGetText = 22, kLbFindString = 23, kLbFindStringExact = 24,
  kLbSelectString = 25, kLbRecalculate = 26,
};

class CListBoxCtrl final : public MyControl {
 public:
  CListBoxCtrl();
  void DoPropExchange(CPropExchange& px) override;
  HRESULT SetExtent(const LWSize* size) override;

  // The height the list takes for a new height: a whole number of items (nearest).
  static int32_t snapped_height(int32_t height, int32_t item_height);

 protected:
  bool get_member(int32_t id, FormValue& value) override;
  HRESULT put_member(int32_t id, const FormValue& value) override;
  bool call_member(int32_t id, const std::vector<FormValue>& args, FormValue& result) override;
  void PreCreateWindow(FormCreate& cs) override;
  void DrawWindow(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  bool OnKey(uint32_t message, uintptr_t key) override;
  void SaveWindowState() override;
  void RestoreWindowState() override;

  bool draws_window_when_scaled() const override { return true; }
  bool applies_pending_enable() const override { return true; }

 private:
  // A choice by the user: selected, SelChanged, and the worksheet calculates again.
  void user_selects(int32_t index);
  std::vector<std::string> saved_items_;
  int32_t saved_selection_ = -1;
};

}  // namespace forms
