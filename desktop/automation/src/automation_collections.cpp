#include "desktop/automation_collections.h"

#include "desktop/application_object.h"
#include "desktop/automation_host.h"
#include "desktop/automation_support.h"
#include "desktop/worksheet_object.h"
#include "platform/bstr.h"
#include "platform/error_info.h"
#include "sheetcore/tessary_doc.h"

namespace tsauto {

namespace {

template <class T>
HRESULT new_enumerator(const std::vector<ts::ComPtr<T>>& items, IUnknown** enumerator) {
  if (enumerator == nullptr) return E_POINTER;
  *enumerator = nullptr;
  std::vector<ts::Variant> copies;
  copies.reserve(items.size());
  for (const ts::ComPtr<T>& item : items) copies.emplace_back(static_cast<IDispatch*>(item.Get()));
  ts::ComPtr<CTSEnumVariant> made = ts::make_com<CTSEnumVariant>(std::move(copies));
  return made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(enumerator));
}

bool same_text_ignoring_case(const std::u16string_view a, const std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int32_t position_of_index(const VARIANT& index) {
  if (index.vt == VT_I4) return index.lVal;
  ts::Variant copy;
  CAutoComError check;
  check = VariantCopyInd(&copy, &index);
  check = copy.change_type(VT_I4);
  return copy.lVal;
}

HRESULT application_interface(ITessaryApplication** app) {
  if (app == nullptr) return E_POINTER;
  CAutoComError check;
  check = CTSAppObj::instance().QueryInterface(IID_ITessaryApplication, reinterpret_cast<void**>(app));
  return S_OK;
}

HRESULT framed_application(const MemberFrame& frame, ITessaryApplication** app) {
  if (app == nullptr) return E_POINTER;
  return frame([&] { return application_interface(app); });
}

// ---- enumerator

HRESULT CTSEnumVariant::Next(uint32_t count, VARIANT* items, uint32_t* fetched) {
  if (items == nullptr && count > 0) return E_POINTER;
  uint32_t done = 0;
  while (done < count && next_ < items_.size()) {
    VariantInit(&items[done]);
    if (const HRESULT hr = VariantCopy(&items[done], &items_[next_]); FAILED(hr)) return hr;
    ++done;
    ++next_;
  }
  if (fetched != nullptr) *fetched = done;
  return done == count ? S_OK : S_FALSE;
}

HRESULT CTSEnumVariant::Skip(uint32_t count) {
  const size_t left = items_.size() - next_;
  next_ += count < left ? count : left;
  return count <= left ? S_OK : S_FALSE;
}

HRESULT CTSEnumVariant::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT CTSEnumVariant::Clone(IEnumVARIANT** copy) {
  if (copy == nullptr) return E_POINTER;
  ts::ComPtr<CTSEnumVariant> twin = ts::make_com<CTSEnumVariant>(items_);
  twin->next_ = next_;
  *copy = twin.Detach();
  return S_OK;
}

// ---- worksheets

HRESULT CTSWorksheetsObj::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_ITessaryWorksheets ? S_OK : S_FALSE;
}

void CTSWorksheetsObj::AddDoc(CTessaryDoc* doc) {
  if (ts::ComPtr<CTSWorksheetObj> sheet = worksheet_object_of(doc)) entries_.emplace_back(sheet.Get());
}

void CTSWorksheetsObj::RemoveDoc(CTessaryDoc* doc) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (static_cast<CTSWorksheetObj*>(it->Get())->document() == doc) {
      entries_.erase(it);
      return;
    }
  }
}

namespace {
const MemberFrame sheets_frame{CLSID_Worksheets, IID_ITessaryWorksheets};
}  // namespace

HRESULT CTSWorksheetsObj::get_Application(ITessaryApplication** app) { return framed_application(sheets_frame, app); }

HRESULT CTSWorksheetsObj::get_Parent(ITessaryApplication** app) { return get_Application(app); }

HRESULT CTSWorksheetsObj::get_Count(int32_t* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<int32_t>(entries_.size());
  return S_OK;
}

HRESULT CTSWorksheetsObj::get__NewEnum(IUnknown** enumerator) {
  return sheets_frame([&] { return new_enumerator(entries_, enumerator); });
}

HRESULT CTSWorksheetsObj::Add(ITessaryWorksheet** sheet) {
  if (sheet == nullptr) return E_POINTER;
  return sheets_frame(
      [&] {
        AutomationHost* host = automation_host();
        CTessaryDoc* doc = host != nullptr ? host->new_document() : nullptr;
        if (doc == nullptr) return E_FAIL;
        *sheet = worksheet_object_of(doc).Detach();
        return S_OK;
      },
      FRAME_HANDLERS);
}

HRESULT CTSWorksheetsObj::Item(VARIANT index, ITessaryWorksheet** sheet) {
  if (sheet == nullptr) return E_POINTER;
  *sheet = nullptr;
  return sheets_frame([&] {
    if (index.vt == VT_BSTR) {
      for (const ts::ComPtr<ITessaryWorksheet>& entry : entries_) {
        ts::Bstr name;
        if (FAILED(entry->get_Name(&name))) continue;
        if (same_text_ignoring_case(name.view(), ts::bstr_view(index.bstrVal))) return entry.CopyTo(sheet);
      }
      SetErrorInfo(0, nullptr);
    } else {
      const int32_t at = position_of_index(index);
      if (at >= 0 && static_cast<size_t>(at) < entries_.size()) return entries_[static_cast<size_t>(at)].CopyTo(sheet);
    }
    return ReportTSError(CLSID_Worksheets, TS_E_NO_ELEMENT, IID_ITessaryWorksheets);
  });
}

HRESULT CTSWorksheetsObj::Open(BSTR path, ITessaryWorksheet** sheet) {
  if (sheet == nullptr) return E_POINTER;
  *sheet = nullptr;
  return sheets_frame([&] {
    AutomationHost* host = automation_host();
    std::string problem;
    CTessaryDoc* doc = host != nullptr ? host->open_document(ts::utf8_from_bstr(path), &problem) : nullptr;
    if (doc == nullptr) return ReportTSError(CLSID_Worksheets, TS_E_CANNOT_OPEN, IID_ITessaryWorksheets, problem);
    *sheet = worksheet_object_of(doc).Detach();
    return S_OK;
  });
}

HRESULT CTSWorksheetsObj::Remove(VARIANT) {
  const AutomationCallScope scope;
  return E_NOTIMPL;
}

// ---- windows

namespace {
const MemberFrame windows_frame{CLSID_Windows, IID_ITessaryWindows};
}  // namespace

HRESULT CTSWindowsObj::get_Application(ITessaryApplication** app) { return framed_application(windows_frame, app); }

HRESULT CTSWindowsObj::get_Parent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  return parent_.CopyTo(parent);
}

HRESULT CTSWindowsObj::get_Count(int32_t* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<int32_t>(windows_.size());
  return S_OK;
}

HRESULT CTSWindowsObj::get_Item(VARIANT index, ITessaryWindow** window) {
  return windows_frame([&] {
    const int32_t at = position_of_index(index);
    if (at < 0 || static_cast<size_t>(at) >= windows_.size())
      return ReportTSError(GUID_NULL, TS_E_NO_ELEMENT, IID_ITessaryWindows);
    if (window != nullptr) return windows_[static_cast<size_t>(at)].CopyTo(window);
    return S_OK;
  });
}

HRESULT CTSWindowsObj::get__NewEnum(IUnknown** enumerator) {
  return call_frame(GUID_NULL, IID_ITessaryWindows, [&] { return new_enumerator(windows_, enumerator); },
                    FRAME_HANDLERS);
}

// ---- regions

HRESULT CTSRegionsObj::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_ITessaryRegions ? S_OK : S_FALSE;
}

HRESULT CTSRegionsObj::get_Count(int32_t* count) {
  if (count == nullptr) return E_POINTER;
  const AutomationCallScope scope;
  *count = static_cast<int32_t>(regions_.size());
  return S_OK;
}

HRESULT CTSRegionsObj::Item(VARIANT index, ITessaryRegion** region) {
  return call_frame(CLSID_Regions, IID_ITessaryRegions, [&] {
    if (index.vt == VT_BSTR) {
      const std::u16string_view wanted = ts::bstr_view(index.bstrVal);
      for (const ts::ComPtr<ITessaryRegion>& entry : regions_) {
        ts::Bstr tag;
        CAutoComError check;
        check = entry->get_Tag(&tag);
        const bool same = index.bstrVal == nullptr ? tag.get() == nullptr : (tag.get() != nullptr && tag.view() == wanted);
        if (same) return region != nullptr ? entry.CopyTo(region) : S_OK;
      }
    }
    const int32_t at = position_of_index(index);
    if (at < 0 || static_cast<size_t>(at) >= regions_.size())
      return ReportTSError(GUID_NULL, TS_E_NO_ELEMENT, IID_ITessaryRegions);
    return region != nullptr ? regions_[static_cast<size_t>(at)].CopyTo(region) : S_OK;
  });
}

HRESULT CTSRegionsObj::get__NewEnum(IUnknown** enumerator) {
  return call_frame(GUID_NULL, IID_ITessaryRegions, [&] { return new_enumerator(regions_, enumerator); },
                    FRAME_HANDLERS);
}

}  // namespace tsauto
