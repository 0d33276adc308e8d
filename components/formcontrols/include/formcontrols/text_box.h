// CTextBoxCtrl: the text box, over an "EDIT" window. Its edit styles are properties mirrored in
// the persisted "StatusVector"; most of them recreate the window, keeping text and selection.
// Leaving the box (no longer UI-active) fires event 516. The output is its text.
#pragma once

#include "formcontrols/form_control.h"
#include "formcontrols/form_ids.h"

namespace forms {

class CTextBoxCtrl final : public MyControl {
 public:
  CTextBoxCtrl();
  void DoPropExchange(CPropExchange& px) override;

  uint16_t status_vector() const { return status_; }
  bool ui_active() const { return ui_active_; }

 protected:
  bool get_member(int32_t id, FormValue& value) override;
  HRESULT put_member(int32_t id, const FormValue& value) override;
  void PreCreateWindow(FormCreate& cs) override;
  void DrawWindow(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  bool OnKey(uint32_t message, uintptr_t key) override;
  void OnWindowCreated() override;
  void SaveWindowState() override;
  void RestoreWindowState() override;
  void SyncStylesFromWindow() override;
  std::string GetDisplayText() override;

  bool draws_window_when_scaled() const override { return true; }
  bool applies_pending_enable() const override { return true; }
  void OnActiveChange(bool active) override;

 private:
  void type_character(char c);
  uint16_t status_ = 0x0081;
  bool ui_active_ = false;
  int16_t appearance_ = 1;
  std::string saved_text_;
  int32_t saved_start_ = 0;
  int32_t saved_end_ = 0;
};

}  // namespace forms
