// The application's automation object: one per process, handing out the worksheets and
// windows, the main window's placement and visibility, the default worksheet folder, and
// closing the worksheets or the program. Every reference a client holds is to the same object.
#pragma once

#include "desktop/automation_interfaces.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"

class CTessaryView;

namespace tsauto {

enum class WindowEdge;

class CTSAppObj final : public ts::DispatchImpl<CTSAppObj, ITessaryApplication>,
                        public ISupportErrorInfo,
                        public IConnectionPointContainer {
 public:
  // The process's object.
  static CTSAppObj& instance();

  HRESULT QueryInterface(REFIID riid, void** object) override;
  // The object lives as long as the program: references are not counted.
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }

  HRESULT get_Name(BSTR* name) override;
  HRESULT get_Application(ITessaryApplication** app) override;
  HRESULT get_Parent(ITessaryApplication** app) override;
  HRESULT get_ActiveWorksheet(ITessaryWorksheet** sheet) override;
  HRESULT get_ActiveWindow(ITessaryWindow** window) override;
  HRESULT get_Worksheets(ITessaryWorksheets** sheets) override;
  HRESULT get_FullName(BSTR* name) override;
  HRESULT get_Path(BSTR* path) override;
  HRESULT put_DefaultFilePath(BSTR path) override;
  HRESULT get_DefaultFilePath(BSTR* path) override;
  HRESULT put_Height(int32_t value) override;
  HRESULT get_Height(int32_t* value) override;
  HRESULT put_Width(int32_t value) override;
  HRESULT get_Width(int32_t* value) override;
  HRESULT put_Left(int32_t value) override;
  HRESULT get_Left(int32_t* value) override;
  HRESULT put_Top(int32_t value) override;
  HRESULT get_Top(int32_t* value) override;
  HRESULT get_Version(BSTR* version) override;
  HRESULT put_Visible(VARIANT_BOOL visible) override;
  HRESULT get_Visible(VARIANT_BOOL* visible) override;
  HRESULT get_Windows(ITessaryWindows** windows) override;
  HRESULT Quit(int32_t save_option) override;
  HRESULT CloseAll(int32_t save_option) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;
  // The one connection point, for the application's events.
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
  ts::ConnectionPoint& event_point() { return events_; }

  static const ts::DispatchTable<CTSAppObj>& dispatch_table();

 private:
  CTSAppObj();
  // Left, Top, Width or Height of the main window set to `value`.
  HRESULT put_main_edge(WindowEdge edge, int32_t value);

  ts::ConnectionPoint events_;
};

// The program's window object of a view: the same object for the view's whole life.
ts::ComPtr<ITessaryWindow> window_object_of(CTessaryView* view);

}  // namespace tsauto
