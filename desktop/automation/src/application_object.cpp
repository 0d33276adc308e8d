#include "desktop/application_object.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <map>

#include "desktop/automation_collections.h"
#include "desktop/automation_events.h"
#include "desktop/automation_host.h"
#include "desktop/automation_support.h"
#include "desktop/file_dialog.h"
#include "desktop/tessary_view.h"
#include "desktop/window_object.h"
#include "desktop/worksheet_object.h"
#include "platform/bstr.h"
#include "sheetcore/tessary_doc.h"

namespace tsauto {

namespace {

constexpr const char* kProductVersion = "11.0";

AutomationHost*& current_host() {
  static AutomationHost* host = nullptr;
  return host;
}

const MemberFrame app_frame{CLSID_Application, IID_ITessaryApplication};

HRESULT put_app_text(BSTR* out, const QString& text) {
  *out = ts::bstr_from_utf8(text.toStdString());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

QWidget* main_window() {
  AutomationHost* host = automation_host();
  return host != nullptr ? host->main_window() : nullptr;
}

}  // namespace

AutomationHost* automation_host() { return current_host(); }
void attach_automation_host(AutomationHost* host) { current_host() = host; }

std::string AutomationHost::title_of(CTessaryDoc* doc) { return doc->GetTitle(); }

ts::ComPtr<ITessaryWindow> window_object_of(CTessaryView* view) {
  static std::map<CTessaryView*, ts::ComPtr<CTSWindowObj>> objects;
  for (auto it = objects.begin(); it != objects.end();) {
    if (it->second->view() == nullptr)
      it = objects.erase(it);
    else
      ++it;
  }
  if (view == nullptr) return nullptr;
  auto found = objects.find(view);
  if (found == objects.end()) found = objects.emplace(view, ts::make_com<CTSWindowObj>(view)).first;
  return ts::ComPtr<ITessaryWindow>(found->second.Get());
}

CTSAppObj::CTSAppObj() : events_(*this, DIID__IApplicationEvents) {}

HRESULT CTSAppObj::EnumConnectionPoints(IEnumConnectionPoints** points) {
  return ts::enum_connection_points({&events_}, points);
}

HRESULT CTSAppObj::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return ts::find_connection_point({&events_}, riid, point);
}

CTSAppObj& CTSAppObj::instance() {
  static CTSAppObj* object = new CTSAppObj();
  return *object;
}

HRESULT CTSAppObj::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_ITessaryApplication)
    *object = static_cast<ITessaryApplication*>(this);
  else if (riid == IID_ISupportErrorInfo)
    *object = static_cast<ISupportErrorInfo*>(this);
  else if (riid == IID_IConnectionPointContainer)
    *object = static_cast<IConnectionPointContainer*>(this);
  else
    return E_NOINTERFACE;
  return S_OK;
}

HRESULT CTSAppObj::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_ITessaryApplication ? S_OK : S_FALSE;
}

HRESULT CTSAppObj::get_Name(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  return app_frame([&] { return put_app_text(name, QStringLiteral("Tessary")); });
}

HRESULT CTSAppObj::get_Application(ITessaryApplication** app) { return framed_application(app_frame, app); }

HRESULT CTSAppObj::get_Parent(ITessaryApplication** app) { return get_Application(app); }

HRESULT CTSAppObj::get_ActiveWorksheet(ITessaryWorksheet** sheet) {
  if (sheet == nullptr) return E_POINTER;
  return app_frame([&] {
    *sheet = nullptr;
    AutomationHost* host = automation_host();
    CTessaryView* view = host != nullptr ? host->active_view() : nullptr;
    if (view != nullptr) *sheet = worksheet_object_of(view->document()).Detach();
    return S_OK;
  });
}

HRESULT CTSAppObj::get_ActiveWindow(ITessaryWindow** window) {
  if (window == nullptr) return E_POINTER;
  return app_frame([&] {
    AutomationHost* host = automation_host();
    CTessaryView* view = host != nullptr ? host->active_view() : nullptr;
    if (view == nullptr) return S_FALSE;
    *window = window_object_of(view).Detach();
    return S_OK;
  });
}

HRESULT CTSAppObj::get_Worksheets(ITessaryWorksheets** sheets) {
  if (sheets == nullptr) return E_POINTER;
  return app_frame([&] {
    ts::ComPtr<CTSWorksheetsObj> list = ts::make_com<CTSWorksheetsObj>();
    if (AutomationHost* host = automation_host())
      for (CTessaryDoc* doc : host->documents()) list->AddDoc(doc);
    *sheets = list.Detach();
    return S_OK;
  });
}

HRESULT CTSAppObj::get_Windows(ITessaryWindows** windows) {
  if (windows == nullptr) return E_POINTER;
  return app_frame([&] {
    ts::ComPtr<CTSWindowsObj> list = ts::make_com<CTSWindowsObj>();
    if (AutomationHost* host = automation_host())
      for (CTessaryDoc* doc : host->documents())
        for (CTessaryView* view : host->views_of(doc)) list->Append(window_object_of(view).Get());
    *windows = list.Detach();
    return S_OK;
  });
}

HRESULT CTSAppObj::get_FullName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  return app_frame([&] { return put_app_text(name, QCoreApplication::applicationFilePath()); });
}

HRESULT CTSAppObj::get_Path(BSTR* path) {
  if (path == nullptr) return E_POINTER;
  return app_frame([&] { return put_app_text(path, QCoreApplication::applicationDirPath() + QLatin1Char('/')); });
}

HRESULT CTSAppObj::put_DefaultFilePath(BSTR path) {
  return app_frame([&] {
    desk::CTSFileDialogEx::SetDefaultWorksheetFolder(QString::fromStdString(ts::utf8_from_bstr(path)));
    return S_OK;
  });
}

HRESULT CTSAppObj::get_DefaultFilePath(BSTR* path) {
  if (path == nullptr) return E_POINTER;
  return app_frame([&] { return put_app_text(path, desk::CTSFileDialogEx::GetDefaultWorksheetFolder()); });
}

HRESULT CTSAppObj::put_main_edge(WindowEdge edge, int32_t value) {
  return app_frame([&] {
    if (QWidget* w = main_window()) {
      QRect r = w->geometry();
      set_window_edge(r, edge, value, CLSID_Application, IID_ITessaryApplication);
      w->setGeometry(r);
    }
    return S_OK;
  });
}

namespace {
// One side or size of the main window's geometry; 0 without a main window.
HRESULT read_main_geometry(int32_t* value, int (QRect::*part)() const) {
  if (value == nullptr) return E_POINTER;
  const AutomationCallScope scope;
  QWidget* w = main_window();
  *value = w != nullptr ? (w->geometry().*part)() : 0;
  return S_OK;
}
}  // namespace

HRESULT CTSAppObj::put_Height(int32_t value) { return put_main_edge(WindowEdge::height, value); }
HRESULT CTSAppObj::get_Height(int32_t* value) { return read_main_geometry(value, &QRect::height); }
HRESULT CTSAppObj::put_Width(int32_t value) { return put_main_edge(WindowEdge::width, value); }
HRESULT CTSAppObj::get_Width(int32_t* value) { return read_main_geometry(value, &QRect::width); }
HRESULT CTSAppObj::put_Left(int32_t value) { return put_main_edge(WindowEdge::left, value); }
HRESULT CTSAppObj::get_Left(int32_t* value) { return read_main_geometry(value, &QRect::left); }
HRESULT CTSAppObj::put_Top(int32_t value) { return put_main_edge(WindowEdge::top, value); }
HRESULT CTSAppObj::get_Top(int32_t* value) { return read_main_geometry(value, &QRect::top); }

HRESULT CTSAppObj::get_Version(BSTR* version) {
  if (version == nullptr) return E_POINTER;
  return app_frame([&] { return put_app_text(version, QString::fromLatin1(kProductVersion)); });
}

HRESULT CTSAppObj::put_Visible(VARIANT_BOOL visible) {
  const AutomationCallScope scope;
  if (QWidget* w = main_window()) {
    if (visible == VARIANT_TRUE) {
      w->show();
      w->raise();
    } else {
      w->hide();
    }
  }
  return S_OK;
}

HRESULT CTSAppObj::get_Visible(VARIANT_BOOL* visible) {
  if (visible == nullptr) return E_POINTER;
  const AutomationCallScope scope;
  QWidget* w = main_window();
  *visible = w != nullptr && w->isVisible() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CTSAppObj::CloseAll(int32_t save_option) {
  return app_frame([&] {
    check_close_option(save_option, CLSID_Application, IID_ITessaryApplication);
    AutomationHost* host = automation_host();
    if (host == nullptr) return S_OK;
    for (CTessaryDoc* doc : host->documents()) {
      ts::ComPtr<CTSWorksheetObj> sheet = worksheet_object_of(doc);
      CAutoComError check;
      check = sheet->Close(save_option);
    }
    return S_OK;
  });
}

HRESULT CTSAppObj::Quit(int32_t save_option) {
  return app_frame([&] {
    CAutoComError check;
    check = CloseAll(save_option);
    if (AutomationHost* host = automation_host()) host->quit();
    return S_OK;
  });
}

}  // namespace tsauto
