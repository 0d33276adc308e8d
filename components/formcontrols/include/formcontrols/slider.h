// CSliderCtlCtrl: the slider, over a trackbar window: a whole number between a minimum and a
// maximum. Range, position and tick frequency are kept and persisted; releasing the thumb at a
// new position fires Valuechanged. The output is the position.
#pragma once

#include "formcontrols/form_control.h"
#include "formcontrols/form_ids.h"
#include "formcontrols/form_window.h"

namespace forms {

enum SliderId : int32_t {
  kSlAutoTicks = 6, kSlTicks = 7, kSlBorder = 8, kSlEnableSelection = 9, kSlMinRange = 10, kSlMaxRange = 11,
  kSlOrientation = 12, kSlPoint = 13, kSlPosition = 14, kSlTickFrequency = 15, kSlLineSize = 16,
  kSlPageSize = 17, kSlNumTicks = 18, kSlSelectionHigh = 19, kSlSelectionLow = 20, kSlRecalculate = 21,
};

class CSliderCtlCtrl final : public MyControl {
 public:
  CSliderCtlCtrl();
  void DoPropExchange(CPropExchange& px) override;

  uint16_t status_vector() const { return status_; }
  int32_t stored_position() const { return stored_.position; }
  // The position a press at (x, y) of the control's face stands for.
  int32_t position_at(int32_t x, int32_t y) const;

 protected:
  bool get_member(int32_t id, FormValue& value) override;
  HRESULT put_member(int32_t id, const FormValue& value) override;
  void PreCreateWindow(FormCreate& cs) override;
  void DrawWindow(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  bool OnKey(uint32_t message, uintptr_t key) override;
  void OnWindowCreated() override;
  void SyncStylesFromWindow() override;
  std::string GetDisplayText() override { return std::to_string(stored_.position); }

  bool has_font_property() const override { return false; }

 private:
  uint16_t status_ = 0x0001;
  TrackbarNumbers stored_{.tick_frequency = 10};
  bool dragging_ = false;
};

}  // namespace forms
