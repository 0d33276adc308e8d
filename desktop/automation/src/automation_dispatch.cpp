// The late-bound members of the automation objects (what scripts call by name): each entry
// runs the object's member and turns a failure into the exception a script sees.
#include "desktop/application_object.h"
#include "desktop/automation_collections.h"
#include "desktop/region_object.h"
#include "desktop/window_object.h"
#include "desktop/worksheet_object.h"
#include "platform/bstr.h"
#include "platform/error_info.h"
#include "sheetcore/worksheet_consent.h"

namespace tsauto {

namespace {

using Call = ts::DispatchCall;

HRESULT dispatch_finish(const Call& call, HRESULT hr) {
  if (SUCCEEDED(hr)) return hr;
  const std::string text = ts::take_error_description();
  return text.empty() ? hr : call.fail(text);
}

template <class Get>
HRESULT get_text(const Call& call, Get get) {
  ts::Bstr text;
  const HRESULT hr = get(&text);
  if (SUCCEEDED(hr)) call.set_result(ts::Variant(std::string_view(text.utf8())));
  return dispatch_finish(call, hr);
}

template <class Number, class Get>
HRESULT get_number(const Call& call, Get get) {
  Number value{};
  const HRESULT hr = get(&value);
  if (SUCCEEDED(hr)) call.set_result(ts::Variant(static_cast<int32_t>(value)));
  return dispatch_finish(call, hr);
}

template <class Interface, class Get>
HRESULT get_object(const Call& call, Get get) {
  ts::ComPtr<Interface> object;
  const HRESULT hr = get(&object);
  if (SUCCEEDED(hr)) {
    ts::Variant v;
    if (object) v = ts::Variant(static_cast<IDispatch*>(object.Get()));
    call.set_result(std::move(v));
  }
  return dispatch_finish(call, hr);
}

template <class Put>
HRESULT put_int(const Call& call, Put put) {
  ts::Variant value;
  if (const HRESULT hr = call.arg_as(call.count() - 1, VT_I4, value); FAILED(hr)) return hr;
  return dispatch_finish(call, put(value.lVal));
}

template <class Run>
HRESULT with_text_arg(const Call& call, uint32_t at, Run run) {
  ts::Variant text;
  if (const HRESULT hr = call.arg_as(at, VT_BSTR, text); FAILED(hr)) return hr;
  return run(text.bstrVal);
}

template <class Run>
HRESULT with_int_arg(const Call& call, uint32_t at, Run run) {
  ts::Variant number;
  if (const HRESULT hr = call.arg_as(at, VT_I4, number); FAILED(hr)) return hr;
  return run(number.lVal);
}

const VARIANT& plain_arg(const Call& call, uint32_t at) {
  const VARIANT& v = call.arg(at);
  return v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal != nullptr ? *v.pvarVal : v;
}

constexpr uint16_t GET = DISPATCH_PROPERTYGET;
constexpr uint16_t PUT = DISPATCH_PROPERTYPUT;
constexpr uint16_t METHOD = DISPATCH_METHOD;

}  // namespace

const ts::DispatchTable<CTSAppObj>& CTSAppObj::dispatch_table() {
  using T = CTSAppObj;
  static const ts::DispatchTable<T> table{
      {"Name", 1, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_Name(b); }); }},
      {"Application", 2, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Application(p); }); }},
      {"Parent", 3, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Parent(p); }); }},
      {"ActiveWorksheet", 4, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.get_ActiveWorksheet(p); }); }},
      {"ActiveWindow", 5, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWindow>(c, [&](auto** p) { return s.get_ActiveWindow(p); }); }},
      {"Worksheets", 6, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWorksheets>(c, [&](auto** p) { return s.get_Worksheets(p); }); }},
      {"FullName", 7, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_FullName(b); }); }},
      {"Path", 8, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_Path(b); }); }},
      {"DefaultFilePath", 9, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return with_text_arg(c, 0, [&](BSTR b) { return dispatch_finish(c, s.put_DefaultFilePath(b)); });
         return get_text(c, [&](BSTR* b) { return s.get_DefaultFilePath(b); });
       }},
      {"Height", 10, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Height(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Height(v); });
       }},
      {"Width", 11, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Width(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Width(v); });
       }},
      {"Left", 12, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Left(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Left(v); });
       }},
      {"Top", 13, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Top(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Top(v); });
       }},
      {"Version", 14, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_Version(b); }); }},
      {"Visible", 15, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) {
           ts::Variant v;
           if (const HRESULT hr = c.arg_as(c.count() - 1, VT_BOOL, v); FAILED(hr)) return hr;
           return s.put_Visible(v.boolVal);
         }
         VARIANT_BOOL visible = VARIANT_FALSE;
         const HRESULT hr = s.get_Visible(&visible);
         c.set_result(ts::Variant(visible != VARIANT_FALSE));
         return hr;
       }},
      {"Windows", 16, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWindows>(c, [&](auto** p) { return s.get_Windows(p); }); }},
      {"Quit", 17, METHOD, 0, 1,
       [](T& s, Call& c) {
         if (c.count() == 0) return dispatch_finish(c, s.Quit(SAVE_CHANGES));
         return with_int_arg(c, 0, [&](int32_t o) { return dispatch_finish(c, s.Quit(o)); });
       }},
      {"CloseAll", 18, METHOD, 0, 1,
       [](T& s, Call& c) {
         if (c.count() == 0) return dispatch_finish(c, s.CloseAll(SAVE_CHANGES));
         return with_int_arg(c, 0, [&](int32_t o) { return dispatch_finish(c, s.CloseAll(o)); });
       }},
  };
  return table;
}

const ts::DispatchTable<CTSWorksheetsObj>& CTSWorksheetsObj::dispatch_table() {
  using T = CTSWorksheetsObj;
  static const ts::DispatchTable<T> table{
      {"Application", 1, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Application(p); }); }},
      {"Count", 2, GET, 0, 0, [](T& s, Call& c) { return get_number<int32_t>(c, [&](int32_t* n) { return s.get_Count(n); }); }},
      {"_NewEnum", DISPID_NEWENUM, GET | METHOD, 0, 0,
       [](T& s, Call& c) {
         ts::ComPtr<IUnknown> e;
         const HRESULT hr = s.get__NewEnum(&e);
         if (SUCCEEDED(hr)) c.set_result(ts::Variant(e.Get()));
         return dispatch_finish(c, hr);
       }},
      {"Parent", 3, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Parent(p); }); }},
      {"Add", 4, METHOD, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.Add(p); }); }},
      {"Item", DISPID_VALUE, METHOD | GET, 1, 1,
       [](T& s, Call& c) {
         return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.Item(plain_arg(c, 0), p); });
       }},
      // A second argument: what the worksheet may reach beyond its folder (1 files, 2 network, 4 programs).
      {"Open", 5, METHOD, 1, 2,
       [](T& s, Call& c) {
         return with_text_arg(c, 0, [&](BSTR path) {
           if (c.count() < 2) return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.Open(path, p); });
           return with_int_arg(c, 1, [&](int32_t grants) {
             if (grants < 0 || grants > static_cast<int32_t>(ts::access::kAllGrants)) return E_INVALIDARG;
             const WorksheetConsent::ExtraGrants extra(static_cast<unsigned>(grants));
             return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.Open(path, p); });
           });
         });
       }},
      {"Remove", 6, METHOD, 1, 1, [](T& s, Call& c) { return s.Remove(plain_arg(c, 0)); }},
  };
  return table;
}

const ts::DispatchTable<CTSWorksheetObj>& CTSWorksheetObj::dispatch_table() {
  using T = CTSWorksheetObj;
  static const ts::DispatchTable<T> table{
      {"Application", 1, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Application(p); }); }},
      {"FullName", 2, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_FullName(b); }); }},
      {"Name", 3, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_Name(b); }); }},
      {"NeedsSave", 4, GET, 0, 0,
       [](T& s, Call& c) {
         VARIANT_BOOL needs = VARIANT_FALSE;
         const HRESULT hr = s.get_NeedsSave(&needs);
         if (SUCCEEDED(hr)) c.set_result(ts::Variant(needs != VARIANT_FALSE));
         return dispatch_finish(c, hr);
       }},
      {"Parent", 5, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Parent(p); }); }},
      {"Path", 6, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_Path(b); }); }},
      {"Regions", 7, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryRegions>(c, [&](auto** p) { return s.get_Regions(p); }); }},
      {"Windows", 8, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWindows>(c, [&](auto** p) { return s.get_Windows(p); }); }},
      {"Close", 9, METHOD, 0, 1,
       [](T& s, Call& c) {
         if (c.count() == 0) return dispatch_finish(c, s.Close(SAVE_CHANGES));
         return with_int_arg(c, 0, [&](int32_t o) { return dispatch_finish(c, s.Close(o)); });
       }},
      {"GetOption", 10, METHOD, 1, 1,
       [](T& s, Call& c) {
         return with_int_arg(c, 0, [&](int32_t o) {
           ts::Variant value;
           const HRESULT hr = s.GetOption(o, &value);
           if (SUCCEEDED(hr)) c.set_result(std::move(value));
           return dispatch_finish(c, hr);
         });
       }},
      {"GetValue", 11, METHOD, 1, 1,
       [](T& s, Call& c) {
         return with_text_arg(c, 0, [&](BSTR name) {
           return get_object<IDispatch>(c, [&](IDispatch** p) { return s.GetValue(name, p); });
         });
       }},
      {"PrintAll", 12, METHOD, 0, 0, [](T& s, Call& c) { return dispatch_finish(c, s.PrintAll()); }},
      {"Recalculate", 13, METHOD, 0, 0, [](T& s, Call& c) { return dispatch_finish(c, s.Recalculate()); }},
      {"Save", 14, METHOD, 0, 0, [](T& s, Call& c) { return dispatch_finish(c, s.Save()); }},
      {"SaveAs", 15, METHOD, 1, 2,
       [](T& s, Call& c) {
         return with_text_arg(c, 0, [&](BSTR name) {
           if (c.count() < 2) return dispatch_finish(c, s.SaveAs(name, 0));
           return with_int_arg(c, 1, [&](int32_t format) { return dispatch_finish(c, s.SaveAs(name, format)); });
         });
       }},
      {"SetOption", 16, METHOD, 2, 2,
       [](T& s, Call& c) {
         return with_int_arg(c, 0, [&](int32_t o) { return dispatch_finish(c, s.SetOption(o, plain_arg(c, 1))); });
       }},
      {"SetValue", 17, METHOD, 2, 2,
       [](T& s, Call& c) {
         return with_text_arg(c, 0, [&](BSTR name) { return dispatch_finish(c, s.SetValue(name, plain_arg(c, 1))); });
       }},
      {"ExportPdf", 18, METHOD, 1, 1,
       [](T& s, Call& c) { return with_text_arg(c, 0, [&](BSTR name) { return dispatch_finish(c, s.ExportPdf(name)); }); }},
  };
  return table;
}

const ts::DispatchTable<CTSWindowsObj>& CTSWindowsObj::dispatch_table() {
  using T = CTSWindowsObj;
  static const ts::DispatchTable<T> table{
      {"Application", 1, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Application(p); }); }},
      {"Parent", 2, GET, 0, 0, [](T& s, Call& c) { return get_object<IDispatch>(c, [&](IDispatch** p) { return s.get_Parent(p); }); }},
      {"Item", DISPID_VALUE, GET | METHOD, 1, 1,
       [](T& s, Call& c) { return get_object<ITessaryWindow>(c, [&](auto** p) { return s.get_Item(plain_arg(c, 0), p); }); }},
      {"Count", 3, GET, 0, 0, [](T& s, Call& c) { return get_number<int32_t>(c, [&](int32_t* n) { return s.get_Count(n); }); }},
      {"_NewEnum", DISPID_NEWENUM, GET | METHOD, 0, 0,
       [](T& s, Call& c) {
         ts::ComPtr<IUnknown> e;
         const HRESULT hr = s.get__NewEnum(&e);
         if (SUCCEEDED(hr)) c.set_result(ts::Variant(e.Get()));
         return dispatch_finish(c, hr);
       }},
  };
  return table;
}

const ts::DispatchTable<CTSWindowObj>& CTSWindowObj::dispatch_table() {
  using T = CTSWindowObj;
  static const ts::DispatchTable<T> table{
      {"Application", 1, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Application(p); }); }},
      {"Height", 2, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Height(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Height(v); });
       }},
      {"Left", 3, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Left(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Left(v); });
       }},
      {"Parent", 4, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Parent(p); }); }},
      {"Top", 5, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Top(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Top(v); });
       }},
      {"Width", 6, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Width(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Width(v); });
       }},
      {"WindowState", 7, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_WindowState(v); });
         return get_number<int32_t>(c, [&](int32_t* v) { return s.get_WindowState(v); });
       }},
      {"Worksheet", 8, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.get_Worksheet(p); }); }},
      {"Zoom", 9, GET | PUT, 0, 1,
       [](T& s, Call& c) {
         if (c.flags() & PUT) return put_int(c, [&](int32_t v) { return s.put_Zoom(static_cast<int16_t>(v)); });
         return get_number<int16_t>(c, [&](int16_t* v) { return s.get_Zoom(v); });
       }},
      {"Activate", 10, METHOD, 0, 0, [](T& s, Call& c) { return dispatch_finish(c, s.Activate()); }},
      {"ScrollTo", 11, METHOD, 2, 2,
       [](T& s, Call& c) {
         return with_int_arg(c, 0, [&](int32_t x) {
           return with_int_arg(c, 1, [&](int32_t y) { return dispatch_finish(c, s.ScrollTo(x, y)); });
         });
       }},
      {"ScrollToRegion", 12, METHOD, 1, 1,
       [](T& s, Call& c) {
         const VARIANT& v = plain_arg(c, 0);
         ts::ComPtr<ITessaryRegion> region;
         if (v.vt != VT_DISPATCH || v.pdispVal == nullptr ||
             FAILED(v.pdispVal->QueryInterface(IID_ITessaryRegion, reinterpret_cast<void**>(region.ReleaseAndGetAddressOf()))))
           return DISP_E_TYPEMISMATCH;
         return dispatch_finish(c, s.ScrollToRegion(region.Get()));
       }},
  };
  return table;
}

const ts::DispatchTable<CTSRegionsObj>& CTSRegionsObj::dispatch_table() {
  using T = CTSRegionsObj;
  static const ts::DispatchTable<T> table{
      {"Item", DISPID_VALUE, GET | METHOD, 1, 1,
       [](T& s, Call& c) { return get_object<ITessaryRegion>(c, [&](auto** p) { return s.Item(plain_arg(c, 0), p); }); }},
      {"Count", 1, GET, 0, 0, [](T& s, Call& c) { return get_number<int32_t>(c, [&](int32_t* n) { return s.get_Count(n); }); }},
      {"_NewEnum", DISPID_NEWENUM, GET | METHOD, 0, 0,
       [](T& s, Call& c) {
         ts::ComPtr<IUnknown> e;
         const HRESULT hr = s.get__NewEnum(&e);
         if (SUCCEEDED(hr)) c.set_result(ts::Variant(e.Get()));
         return dispatch_finish(c, hr);
       }},
  };
  return table;
}

const ts::DispatchTable<CTSRegionObj>& CTSRegionObj::dispatch_table() {
  using T = CTSRegionObj;
  static const ts::DispatchTable<T> table{
      {"Application", 1, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryApplication>(c, [&](auto** p) { return s.get_Application(p); }); }},
      {"Parent", 2, GET, 0, 0,
       [](T& s, Call& c) { return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.get_Parent(p); }); }},
      {"Type", 3, GET, 0, 0, [](T& s, Call& c) { return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Type(v); }); }},
      {"Tag", 4, GET, 0, 0, [](T& s, Call& c) { return get_text(c, [&](BSTR* b) { return s.get_Tag(b); }); }},
      {"X", 5, GET, 0, 0, [](T& s, Call& c) { return get_number<int32_t>(c, [&](int32_t* v) { return s.get_X(v); }); }},
      {"Y", 6, GET, 0, 0, [](T& s, Call& c) { return get_number<int32_t>(c, [&](int32_t* v) { return s.get_Y(v); }); }},
  };
  return table;
}

}  // namespace tsauto
