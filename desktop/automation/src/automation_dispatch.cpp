// The late-bound members of the automation objects (what scripts call by name): each entry
// runs the object's member and turns a failure into the exception a script sees. The members
// the bus serves too come from the shared tables.
#include <iterator>
#include <string_view>
#include <utility>

#include "automation_members.h"
#include "desktop/automation_collections.h"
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

VARTYPE vt_of(char kind) {
  switch (kind) {
    case 's': return VT_BSTR;
    case 'b': return VT_BOOL;
    default: return VT_I4;
  }
}

// A member of the shared tables as a late-bound call runs it: its arguments converted to
// their kinds (a property's new value is the last argument), a failure as an exception.
template <class T, const auto& Table, size_t I>
HRESULT run_member(T& self, Call& call) {
  const members::Member<T>& m = Table[I];
  const bool put = m.put != nullptr && (call.flags() & PUT) != 0;
  const std::string_view kinds = m.property ? (put ? std::string_view(m.in) : std::string_view()) : m.in;
  const uint32_t first = put ? call.count() - 1 : 0;
  members::Values v;
  for (uint32_t i = 0; i < kinds.size() && first + i < call.count(); ++i) {
    ts::Variant arg;
    if (kinds[i] == 'v') {
      arg = ts::Variant(plain_arg(call, first + i));
    } else if (const HRESULT hr = call.arg_as(first + i, vt_of(kinds[i]), arg); FAILED(hr)) {
      return hr;
    }
    v.args.push_back(std::move(arg));
  }
  const HRESULT hr = put ? m.put(self, v) : m.get(self, v);
  if (SUCCEEDED(hr) && v.result.vt != VT_EMPTY) call.set_result(std::move(v.result));
  return dispatch_finish(call, hr);
}

template <class T, const auto& Table, size_t I>
typename ts::DispatchTable<T>::Member entry_of() {
  const members::Member<T>& m = Table[I];
  // The default member and the enumerator answer both as a property and as a method.
  const uint16_t either = m.id == DISPID_VALUE || m.id == DISPID_NEWENUM ? static_cast<uint16_t>(GET | METHOD) : 0;
  if (m.property)
    return {m.name, m.id, static_cast<uint16_t>((m.put != nullptr ? GET | PUT : GET) | either), 0, m.put != nullptr ? 1u : 0u,
            &run_member<T, Table, I>};
  const auto count = static_cast<uint32_t>(std::string_view(m.in).size());
  return {m.name, m.id, static_cast<uint16_t>(METHOD | either), count - m.optional, count, &run_member<T, Table, I>};
}

// The dispatch table of T: the shared members, then those of late-bound calls alone.
template <class T, const auto& Table, class... More>
ts::DispatchTable<T> table_of(More... more) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return ts::DispatchTable<T>{entry_of<T, Table, I>()..., more...};
  }(std::make_index_sequence<std::size(Table)>());
}

}  // namespace

const ts::DispatchTable<CTSAppObj>& CTSAppObj::dispatch_table() {
  static const ts::DispatchTable<CTSAppObj> table = table_of<CTSAppObj, members::kApplication>();
  return table;
}

const ts::DispatchTable<CTSWorksheetsObj>& CTSWorksheetsObj::dispatch_table() {
  using T = CTSWorksheetsObj;
  using M = ts::DispatchTable<T>::Member;
  static const ts::DispatchTable<T> table = table_of<T, members::kWorksheets>(
      // A second argument: what the worksheet may reach beyond its folder (1 files, 2 network, 4 programs).
      M{"Open", 5, METHOD, 1, 2, [](T& s, Call& c) {
          return with_text_arg(c, 0, [&](BSTR path) {
            if (c.count() < 2) return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.Open(path, p); });
            return with_int_arg(c, 1, [&](int32_t grants) {
              if (grants < 0 || grants > static_cast<int32_t>(ts::access::kGivenGrants)) return E_INVALIDARG;
              const WorksheetConsent::ExtraGrants extra(static_cast<unsigned>(grants));
              return get_object<ITessaryWorksheet>(c, [&](auto** p) { return s.Open(path, p); });
            });
          });
        }});
  return table;
}

const ts::DispatchTable<CTSWorksheetObj>& CTSWorksheetObj::dispatch_table() {
  using T = CTSWorksheetObj;
  using M = ts::DispatchTable<T>::Member;
  static const ts::DispatchTable<T> table = table_of<T, members::kWorksheet>(
      M{"GetOption", 10, METHOD, 1, 1,
        [](T& s, Call& c) {
          return with_int_arg(c, 0, [&](int32_t o) {
            ts::Variant value;
            const HRESULT hr = s.GetOption(o, &value);
            if (SUCCEEDED(hr)) c.set_result(std::move(value));
            return dispatch_finish(c, hr);
          });
        }},
      M{"GetValue", 11, METHOD, 1, 1,
        [](T& s, Call& c) {
          return with_text_arg(c, 0, [&](BSTR name) {
            return get_object<IDispatch>(c, [&](IDispatch** p) { return s.GetValue(name, p); });
          });
        }},
      M{"SetOption", 16, METHOD, 2, 2,
        [](T& s, Call& c) {
          return with_int_arg(c, 0, [&](int32_t o) { return dispatch_finish(c, s.SetOption(o, plain_arg(c, 1))); });
        }},
      M{"SetValue", 17, METHOD, 2, 2, [](T& s, Call& c) {
          return with_text_arg(c, 0, [&](BSTR name) { return dispatch_finish(c, s.SetValue(name, plain_arg(c, 1))); });
        }});
  return table;
}

const ts::DispatchTable<CTSWindowsObj>& CTSWindowsObj::dispatch_table() {
  static const ts::DispatchTable<CTSWindowsObj> table = table_of<CTSWindowsObj, members::kWindows>();
  return table;
}

const ts::DispatchTable<CTSWindowObj>& CTSWindowObj::dispatch_table() {
  using T = CTSWindowObj;
  using M = ts::DispatchTable<T>::Member;
  static const ts::DispatchTable<T> table = table_of<T, members::kWindow>(
      M{"ScrollToRegion", 12, METHOD, 1, 1, [](T& s, Call& c) {
          const VARIANT& v = plain_arg(c, 0);
          ts::ComPtr<ITessaryRegion> region;
          if (v.vt != VT_DISPATCH || v.pdispVal == nullptr ||
              FAILED(v.pdispVal->QueryInterface(IID_ITessaryRegion, reinterpret_cast<void**>(region.ReleaseAndGetAddressOf()))))
            return DISP_E_TYPEMISMATCH;
          return dispatch_finish(c, s.ScrollToRegion(region.Get()));
        }});
  return table;
}

const ts::DispatchTable<CTSRegionsObj>& CTSRegionsObj::dispatch_table() {
  static const ts::DispatchTable<CTSRegionsObj> table = table_of<CTSRegionsObj, members::kRegions>();
  return table;
}

const ts::DispatchTable<CTSRegionObj>& CTSRegionObj::dispatch_table() {
  static const ts::DispatchTable<CTSRegionObj> table = table_of<CTSRegionObj, members::kRegion>();
  return table;
}

}  // namespace tsauto
