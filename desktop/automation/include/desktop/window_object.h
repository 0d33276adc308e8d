// The automation object of one worksheet window: placement and size of its frame, its state
// (maximised, minimised, normal), zoom, activation and scrolling. It follows its view and
// answers "no window" (0x80040CB9) once the view is gone.
#pragma once

#include <QPointer>

#include "desktop/tessary_view.h"

#include "desktop/automation_interfaces.h"
#include "platform/com_object.h"

class CTessaryView;
class QWidget;

namespace tsauto {

enum class WindowEdge;

class CTSWindowObj final
    : public ts::ComObject<CTSWindowObj, ts::DispatchImpl<CTSWindowObj, ITessaryWindow>, ISupportErrorInfo> {
 public:
  explicit CTSWindowObj(CTessaryView* view = nullptr);

  HRESULT get_Application(ITessaryApplication** app) override;
  HRESULT get_Height(int32_t* value) override;
  HRESULT put_Height(int32_t value) override;
  HRESULT get_Left(int32_t* value) override;
  HRESULT put_Left(int32_t value) override;
  HRESULT get_Parent(ITessaryApplication** app) override;
  HRESULT get_Top(int32_t* value) override;
  HRESULT put_Top(int32_t value) override;
  HRESULT get_Width(int32_t* value) override;
  HRESULT put_Width(int32_t value) override;
  HRESULT get_WindowState(int32_t* state) override;
  HRESULT put_WindowState(int32_t state) override;
  HRESULT get_Worksheet(ITessaryWorksheet** sheet) override;
  HRESULT get_Zoom(int16_t* percent) override;
  HRESULT put_Zoom(int16_t percent) override;
  HRESULT Activate() override;
  HRESULT ScrollTo(int32_t x, int32_t y) override;
  HRESULT ScrollToRegion(ITessaryRegion* region) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  static const ts::DispatchTable<CTSWindowObj>& dispatch_table();

  // The private binding to a view (null: unbound).
  void SetView(CTessaryView* view) { view_ = view; }
  CTessaryView* view() const { return view_.data(); }

 private:
  // The bound view; raises the no-window error without one.
  CTessaryView& GetView() const;
  // The frame window around the view (its MDI window, else its top-level window).
  QWidget& frame() const;
  // Left, Top, Width or Height of the frame set to `value`.
  HRESULT put_edge(WindowEdge edge, int32_t value);
  // One side or size of the frame's geometry.
  HRESULT read_geometry(int32_t* value, int (QRect::*part)() const);

  QPointer<CTessaryView> view_;
};

}  // namespace tsauto
