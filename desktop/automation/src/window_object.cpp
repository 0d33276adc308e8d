#include "desktop/window_object.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "desktop/automation_collections.h"
#include "desktop/automation_support.h"
#include "desktop/region_object.h"
#include "desktop/tessary_view.h"
#include "desktop/worksheet_object.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region.h"

namespace tsauto {

namespace {

const MemberFrame window_frame{CLSID_Window, IID_ITessaryWindow};

// The limit of the worksheet's extent on both axes, in document units.
constexpr int32_t kWorksheetExtent = 640000;

int32_t clamp_scroll(int32_t value, int32_t view_extent) {
  const int32_t top = kWorksheetExtent - view_extent;
  if (value > top) value = top;
  return value < 0 ? 0 : value;
}

}  // namespace

CTSWindowObj::CTSWindowObj(CTessaryView* view) : view_(view) {}

HRESULT CTSWindowObj::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_ITessaryWindow ? S_OK : S_FALSE;
}

CTessaryView& CTSWindowObj::GetView() const {
  if (view_.isNull()) raise_ts_error(CLSID_Window, TS_E_NO_VIEW, IID_ITessaryWindow);
  return *view_;
}

QWidget& CTSWindowObj::frame() const {
  CTessaryView& view = GetView();
  for (QWidget* w = view.parentWidget(); w != nullptr; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return *sub;
  return *view.window();
}

HRESULT CTSWindowObj::get_Application(ITessaryApplication** app) { return framed_application(window_frame, app); }

HRESULT CTSWindowObj::get_Parent(ITessaryApplication** app) { return get_Application(app); }

HRESULT CTSWindowObj::read_geometry(int32_t* value, int (QRect::*part)() const) {
  if (value == nullptr) return E_POINTER;
  return window_frame([&] {
    *value = (frame().geometry().*part)();
    return S_OK;
  });
}

HRESULT CTSWindowObj::get_Left(int32_t* value) { return read_geometry(value, &QRect::left); }
HRESULT CTSWindowObj::get_Top(int32_t* value) { return read_geometry(value, &QRect::top); }
HRESULT CTSWindowObj::get_Width(int32_t* value) { return read_geometry(value, &QRect::width); }
HRESULT CTSWindowObj::get_Height(int32_t* value) { return read_geometry(value, &QRect::height); }

HRESULT CTSWindowObj::put_edge(WindowEdge edge, int32_t value) {
  return window_frame([&] {
    QWidget& w = frame();
    QRect r = w.geometry();
    set_window_edge(r, edge, value, CLSID_Window, IID_ITessaryWindow);
    w.setGeometry(r);
    return S_OK;
  });
}

HRESULT CTSWindowObj::put_Left(int32_t value) { return put_edge(WindowEdge::left, value); }
HRESULT CTSWindowObj::put_Top(int32_t value) { return put_edge(WindowEdge::top, value); }
HRESULT CTSWindowObj::put_Width(int32_t value) { return put_edge(WindowEdge::width, value); }
HRESULT CTSWindowObj::put_Height(int32_t value) { return put_edge(WindowEdge::height, value); }

HRESULT CTSWindowObj::get_WindowState(int32_t* state) {
  if (state == nullptr) return E_POINTER;
  return window_frame([&] {
    const QWidget& w = frame();
    *state = w.isMinimized() ? WS_MINIMIZED : w.isMaximized() ? WS_MAXIMIZED : WS_NORMAL;
    return S_OK;
  });
}

HRESULT CTSWindowObj::put_WindowState(int32_t state) {
  return window_frame([&] {
    QWidget& w = frame();
    if (state == WS_MINIMIZED)
      w.showMinimized();
    else if (state == WS_MAXIMIZED)
      w.showMaximized();
    else
      w.showNormal();
    return S_OK;
  });
}

HRESULT CTSWindowObj::get_Worksheet(ITessaryWorksheet** sheet) {
  if (sheet == nullptr) return E_POINTER;
  return window_frame([&] {
    *sheet = worksheet_object_of(GetView().document()).Detach();
    return *sheet != nullptr ? S_OK : E_NOINTERFACE;
  });
}

HRESULT CTSWindowObj::get_Zoom(int16_t* percent) {
  if (percent == nullptr) return E_POINTER;
  return window_frame([&] {
    *percent = static_cast<int16_t>(GetView().zoom());
    return S_OK;
  });
}

HRESULT CTSWindowObj::put_Zoom(int16_t percent) {
  return window_frame([&] {
    CTessaryView& view = GetView();
    // 0 keeps the zoom; the view keeps others within its range.
    if (percent != 0) view.set_zoom(percent);
    return S_OK;
  });
}

HRESULT CTSWindowObj::Activate() {
  return window_frame([&] {
    QWidget& w = frame();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(&w); sub != nullptr && sub->mdiArea() != nullptr)
      sub->mdiArea()->setActiveSubWindow(sub);
    else
      w.activateWindow();
    GetView().setFocus();
    return S_OK;
  });
}

HRESULT CTSWindowObj::ScrollTo(int32_t x, int32_t y) {
  return window_frame([&] {
    CTessaryView& view = GetView();
    docDocumentView& core = view.core_view();
    const shpBox box = core.getBox();
    core.scroll_view_to(clamp_scroll(y, box.height()), clamp_scroll(x, box.width()), 0);
    view.refresh();
    return S_OK;
  });
}

HRESULT CTSWindowObj::ScrollToRegion(ITessaryRegion* region) {
  if (region == nullptr) return E_POINTER;
  return window_frame([&] {
    ts::ComPtr<ITessaryRegion> held(region);
    int32_t x = 0, y = 0;
    CAutoComError check;
    check = region->get_X(&x);
    check = region->get_Y(&y);
    // The region's size, when it is one of ours.
    int32_t rw = 0, rh = 0;
    if (auto* own = dynamic_cast<CTSRegionObj*>(region); own != nullptr && own->live_region() != nullptr) {
      const shpBox r = own->live_region()->getBox();
      rw = r.width();
      rh = r.height();
    }
    const shpBox box = GetView().core_view().getBox();
    return ScrollTo(x - (box.width() - rw) / 2, y - (box.height() - rh) / 2);
  });
}

}  // namespace tsauto
