#include "desktop/worksheet_object.h"

#include <map>

#include "desktop/automation_collections.h"
#include "desktop/automation_events.h"
#include "desktop/automation_host.h"
#include "desktop/automation_support.h"
#include "desktop/developer_tools.h"
#include "desktop/file_output.h"
#include "desktop/region_object.h"
#include "desktop/value_object.h"
#include "desktop/window_object.h"
#include "platform/bstr.h"
#include "platform/cp1252.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_values.h"

#include <QString>

namespace tsauto {

// The document's dual interface over the same worksheet object.
class CTSDocumentDual final : public ts::ComObject<CTSDocumentDual, ts::DispatchImpl<CTSDocumentDual, ITessary>> {
 public:
  explicit CTSDocumentDual(CTSWorksheetObj& sheet) : sheet_(sheet) {}

  HRESULT Recalculate(int32_t* result) override;
  HRESULT GetComplex(BSTR name, VARIANT* real, VARIANT* imaginary, int32_t* result) override;
  HRESULT SetComplex(BSTR name, VARIANT real, VARIANT imaginary, int32_t* result) override;
  HRESULT SaveAs(VARIANT file_name, int32_t* result) override;
  HRESULT get_Worksheet(ITessaryWorksheet** sheet) override;

  static const ts::DispatchTable<CTSDocumentDual>& dispatch_table();

 private:
  // The bound document, or null once it closed.
  CTessaryDoc* doc() const { return sheet_.document(); }
  CTSWorksheetObj& sheet_;
};

namespace {

std::map<const CTessaryDoc*, ts::ComPtr<CTSWorksheetObj>>& worksheet_objects() {
  static std::map<const CTessaryDoc*, ts::ComPtr<CTSWorksheetObj>> objects;
  return objects;
}

HRESULT sheet_frame_error(HRESULT code, const std::string& detail = {}) {
  return ReportTSError(CLSID_Worksheet, code, IID_ITessaryWorksheet, detail);
}

[[noreturn]] void raise_sheet_error(HRESULT code, const std::string& detail = {}) {
  raise_ts_error(CLSID_Worksheet, code, IID_ITessaryWorksheet, detail);
}

const MemberFrame sheet_frame{CLSID_Worksheet, IID_ITessaryWorksheet};

HRESULT put_text(BSTR* out, const std::string& utf8) {
  *out = ts::bstr_from_utf8(utf8);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

const VARIANT& dereferenced(const VARIANT& v) {
  if (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal != nullptr) return *v.pvarVal;
  return v;
}

bool is_empty_variant(const VARIANT& v) { return v.vt == VT_EMPTY || v.vt == VT_NULL; }

}  // namespace

std::string name_from_bstr(BSTR name) { return ts::utf8_to_cp1252(ts::utf8_from_bstr(name)); }

CTSWorksheetObj::CTSWorksheetObj(CTessaryDoc* doc)
    : doc_(doc), events_(static_cast<IConnectionPointContainer&>(*this), DIID__IWorksheetEvents) {
  listen_to_changes(true);
}

HRESULT CTSWorksheetObj::EnumConnectionPoints(IEnumConnectionPoints** points) {
  return ts::enum_connection_points({&events_}, points);
}

HRESULT CTSWorksheetObj::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return ts::find_connection_point({&events_}, riid, point);
}

HRESULT CTSWorksheetObj::Fire_Changed() {
  // A sink may let go of the worksheet while it is told.
  const ts::ComPtr<CTSWorksheetObj> keep(this);
  for (const ts::ComPtr<IDispatch>& sink : events_.dispatch_sinks()) {
    DISPPARAMS none{};
    ts::Variant result;
    (void)sink->Invoke(kEventChanged, IID_NULL, 0x0400, DISPATCH_METHOD, &none, &result, nullptr, nullptr);
  }
  fire_worksheet_changed(this);
  return S_OK;
}

CTSWorksheetObj::~CTSWorksheetObj() { listen_to_changes(false); }

void CTSWorksheetObj::SetDocument(CTessaryDoc* doc) {
  listen_to_changes(false);
  doc_ = doc;
  listen_to_changes(true);
}

void CTSWorksheetObj::listen_to_changes(bool on) {
  docDocument* core = doc_ != nullptr ? doc_->core() : nullptr;
  if (!on) {
    // A core the document has replaced since went with its listeners.
    if (changed_listener_ != 0 && core != nullptr && core == listened_core_) core->changed_listeners().remove(changed_listener_);
    changed_listener_ = 0;
    listened_core_ = nullptr;
    return;
  }
  if (core == nullptr || changed_listener_ != 0) return;
  changed_listener_ = core->changed_listeners().add([this] { Fire_Changed(); });
  listened_core_ = core;
}

HRESULT CTSWorksheetObj::QueryInterface(REFIID riid, void** object) {
  if (riid == IID_ITessary) {
    if (object == nullptr) return E_POINTER;
    if (!dual_) dual_ = ts::make_com<CTSDocumentDual>(*this);
    *object = static_cast<ITessary*>(dual_.Get());
    dual_->AddRef();
    return S_OK;
  }
  return ComObject::QueryInterface(riid, object);
}

CTessaryDoc& CTSWorksheetObj::CheckDocIsOpen() const {
  if (doc_ == nullptr) raise_sheet_error(TS_E_CLOSED);
  return *doc_;
}

void CTSWorksheetObj::CheckEngineIsIdle() const {
  if (doc_ != nullptr && doc_->core() != nullptr && doc_->core()->ComputeBusy() != 0) raise_sheet_error(TS_E_CALCULATING);
}

HRESULT CTSWorksheetObj::get_Application(ITessaryApplication** app) { return framed_application(sheet_frame, app); }

HRESULT CTSWorksheetObj::get_Parent(ITessaryApplication** app) { return get_Application(app); }

HRESULT CTSWorksheetObj::get_FullName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  return sheet_frame([&] { return put_text(name, CheckDocIsOpen().GetPathName()); });
}

HRESULT CTSWorksheetObj::get_Name(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    AutomationHost* host = automation_host();
    return put_text(name, host != nullptr ? host->title_of(&doc) : doc.GetTitle());
  });
}

HRESULT CTSWorksheetObj::get_NeedsSave(VARIANT_BOOL* needs) {
  if (needs == nullptr) return E_POINTER;
  return sheet_frame([&] {
    *needs = CheckDocIsOpen().IsModified() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::get_Path(BSTR* path) {
  if (path == nullptr) return E_POINTER;
  return sheet_frame(
      [&] {
        const std::string& full = CheckDocIsOpen().GetPathName();
        const size_t slash = full.find_last_of('/');
        return put_text(path, slash == std::string::npos ? std::string() : full.substr(0, slash + 1));
      },
      FRAME_HANDLERS);
}

HRESULT CTSWorksheetObj::get_Regions(ITessaryRegions** regions) {
  if (regions == nullptr) return E_POINTER;
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    ts::ComPtr<CTSRegionsObj> list = ts::make_com<CTSRegionsObj>();
    if (docDocument* core = doc.core()) {
      for (auto* kid = core->first_region(); kid != nullptr; kid = static_cast<docRegion*>(kid->getNextSib())) {
        ts::ComPtr<CTSRegionObj> region = ts::make_com<CTSRegionObj>(&doc, kid);
        list->Append(region.Get());
      }
    }
    *regions = list.Detach();
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::get_Windows(ITessaryWindows** windows) {
  if (windows == nullptr) return E_POINTER;
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    ts::ComPtr<CTSWindowsObj> list = ts::make_com<CTSWindowsObj>();
    if (AutomationHost* host = automation_host()) {
      for (CTessaryView* view : host->views_of(&doc)) {
        ts::ComPtr<CTSWindowObj> window = ts::make_com<CTSWindowObj>(view);
        list->Append(window.Get());
      }
    }
    *windows = list.Detach();
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::save_as(const std::string& path, int32_t format) {
  if (path.empty() || path.back() == '/')
    return ts::set_error_info(E_INVALIDARG, "No file name was given to save the worksheet under.", "Tessary.Worksheet",
                              IID_ITessaryWorksheet);
  std::string problem;
  const HRESULT hr = CheckDocIsOpen().AutomationSaveAs(path, format, &problem);
  if (FAILED(hr) && !problem.empty())
    return ts::set_error_info(hr, problem, "Tessary.Worksheet", IID_ITessaryWorksheet);  // names the file and the cause
  if (FAILED(hr)) return sheet_frame_error(hr);
  return S_OK;
}

HRESULT CTSWorksheetObj::Close(int32_t option) {
  return sheet_frame([&] {
    check_close_option(option, CLSID_Worksheet, IID_ITessaryWorksheet);
    CTessaryDoc& doc = CheckDocIsOpen();
    CheckEngineIsIdle();
    const bool modified = doc.IsModified();
    if (modified && option != DISCARD_CHANGES && doc.GetPathName().empty()) return sheet_frame_error(TS_E_NO_FILE_NAME);
    bool save = false;
    if (modified && option == SAVE_CHANGES) save = true;
    if (modified && option == PROMPT_TO_SAVE) {
      AutomationHost* host = automation_host();
      save = host != nullptr && host->ask_to_save(&doc);
    }
    // A failed save keeps the worksheet open: closing it would lose the changes.
    if (save) {
      if (const HRESULT hr = save_as(doc.GetPathName(), 0); FAILED(hr)) return hr;
    }
    CTessaryDoc* closing = &doc;
    if (AutomationHost* host = automation_host())
      host->close_document(closing);
    worksheet_document_closing(closing);
    doc_ = nullptr;
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::GetOption(int32_t option, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    if (option != 0) return E_INVALIDARG;
    VariantClear(value);
    value->vt = VT_I2;
    value->iVal = doc.core() != nullptr && doc.core()->get_inhibit() ? 0 : -1;
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::SetOption(int32_t option, VARIANT value) {
  return sheet_frame([&] {
    if (doc_ == nullptr) return sheet_frame_error(TS_E_NO_DOCUMENT);
    CTessaryDoc& doc = CheckDocIsOpen();
    if (option != 0) return E_INVALIDARG;
    ts::Variant flag;
    if (FAILED(VariantChangeType(&flag, &dereferenced(value), 0, VT_BOOL))) return sheet_frame_error(TS_E_NOT_BOOLEAN);
    docDocument* core = doc.core();
    if (core == nullptr) return E_FAIL;
    const bool automatic = flag.boolVal != VARIANT_FALSE;
    core->set_inhibit(!automatic);
    SetCompStatus(automatic ? 0 : 2);
    core->document_changed(1);
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::GetValue(BSTR name, IDispatch** value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    const std::string shown = "(" + ts::utf8_from_bstr(name) + ")";
    if (doc.core() == nullptr) return sheet_frame_error(TS_E_NO_VALUE, shown);
    ts::Variant real, imaginary;
    const WorksheetValueRead read = read_worksheet_value(*doc.core(), name_from_bstr(name), &real, &imaginary);
    if (read.status == WorksheetValueStatus::no_value) return sheet_frame_error(TS_E_NO_VALUE, shown);
    if (read.status != WorksheetValueStatus::ok) return sheet_frame_error(TS_E_VALUE_KIND, shown);
    ts::ComPtr<CTSValueObj> object = ts::make_com<CTSValueObj>(read.kind, real, imaginary, read.unit);
    return object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(value));
  });
}

HRESULT CTSWorksheetObj::SetValue(BSTR name, VARIANT value) {
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    docDocument* core = doc.core();
    if (core == nullptr || core->allocator() == nullptr) throw com_error(E_FAIL);
    const std::string text = name_from_bstr(name);
    if (!is_worksheet_name(text))
      return ts::set_error_info(E_INVALIDARG, "\"" + ts::utf8_from_bstr(name) + "\" is not a name a worksheet can define.",
                                "Tessary.Worksheet", IID_ITessaryWorksheet);
    const VARIANT& v = dereferenced(value);
    if (is_empty_variant(v)) {
      if (!is_input_port_name(text)) remove_worksheet_value(*core, text);
      return S_OK;
    }
    if (v.vt == VT_DISPATCH) {
      ts::ComPtr<IValue> object;
      if (v.pdispVal == nullptr ||
          FAILED(v.pdispVal->QueryInterface(IID_IValue, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()))))
        return E_INVALIDARG;
      // A value GetValue gave is defined again in its unit.
      ts::Variant real, imaginary;
      ts::Bstr unit;
      if (FAILED(object->get_Real(&real)) || FAILED(object->get_Imaginary(&imaginary)) || FAILED(object->get_Unit(&unit)))
        return E_INVALIDARG;
      std::string problem;
      if (!define_worksheet_value(*core, text, &real, &imaginary, unit.empty() ? std::string() : unit.utf8(), &problem))
        return ts::set_error_info(E_INVALIDARG,
                                  !problem.empty() ? "SetValue: " + problem + " (" + text + " would be no number)"
                                  : unit.empty()   ? "The value cannot be given to a worksheet."
                                                   : "The unit \"" + unit.utf8() + "\" is not a product of base units.",
                                  "Tessary.Worksheet", IID_ITessaryWorksheet);
      return S_OK;
    }
    const ts::Variant empty;
    std::string problem;
    if (!define_worksheet_value(*core, text, &v, &empty, {}, &problem)) {
      if (problem.empty()) throw com_error(E_INVALIDARG);
      return ts::set_error_info(E_INVALIDARG, "SetValue: " + problem + " (" + text + " would be no number)",
                                "Tessary.Worksheet", IID_ITessaryWorksheet);
    }
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::PrintAll() {
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    AutomationHost* host = automation_host();
    std::string problem;
    if (host == nullptr || host->views_of(&doc).empty()) return E_FAIL;
    if (!host->print(&doc, &problem)) return ts::set_error_info(E_FAIL, problem, "Tessary.Worksheet", IID_ITessaryWorksheet);
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::ExportPdf(BSTR file_name) {
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    std::string problem;
    if (!desk::export_pdf_file(doc, QString::fromStdString(ts::utf8_from_bstr(file_name)), problem))
      return ts::set_error_info(E_FAIL, problem, "Tessary.Worksheet", IID_ITessaryWorksheet);
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::DumpTest(BSTR options, BSTR* dump) {
  if (dump == nullptr) return E_POINTER;
  *dump = nullptr;
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    CheckEngineIsIdle();
    std::string text, problem;
    if (!dump_open_worksheet(doc, ts::utf8_from_bstr(options), &text, &problem))
      return ts::set_error_info(E_FAIL, problem, "Tessary.Worksheet", IID_ITessaryWorksheet);
    *dump = ts::Bstr(text).detach();
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::Recalculate() {
  return sheet_frame([&] {
    CheckDocIsOpen();
    int32_t done = 0;
    ts::ComPtr<ITessary> dual;
    CAutoComError check;
    check = QueryInterface(IID_ITessary, reinterpret_cast<void**>(dual.ReleaseAndGetAddressOf()));
    check = dual->Recalculate(&done);
    return S_OK;
  });
}

HRESULT CTSWorksheetObj::Save() {
  return sheet_frame([&] {
    CTessaryDoc& doc = CheckDocIsOpen();
    if (doc.GetPathName().empty()) return sheet_frame_error(TS_E_NO_FILE_NAME);
    return save_as(doc.GetPathName(), 0);
  });
}

HRESULT CTSWorksheetObj::SaveAs(BSTR file_name, int32_t format) {
  return sheet_frame([&] { return save_as(ts::utf8_from_bstr(file_name), format); });
}

// ---- registry of the worksheet objects

ts::ComPtr<CTSWorksheetObj> worksheet_object_of(CTessaryDoc* doc) {
  if (doc == nullptr) return nullptr;
  auto& objects = worksheet_objects();
  auto found = objects.find(doc);
  if (found == objects.end()) found = objects.emplace(doc, ts::make_com<CTSWorksheetObj>(doc)).first;
  return found->second;
}

void worksheet_document_closing(CTessaryDoc* doc) {
  auto& objects = worksheet_objects();
  const auto found = objects.find(doc);
  if (found == objects.end()) return;
  found->second->SetDocument(nullptr);
  objects.erase(found);
}

void reset_worksheet_objects() {
  auto& objects = worksheet_objects();
  for (auto& [doc, object] : objects) object->SetDocument(nullptr);
  objects.clear();
}

// ---- the document's dual interface

HRESULT CTSDocumentDual::Recalculate(int32_t* result) {
  if (result == nullptr) return E_POINTER;
  const AutomationCallScope scope;
  if (doc() == nullptr || doc()->core() == nullptr) return ReportTSError(CLSID_Worksheet, TS_E_CLOSED, IID_ITessaryWorksheet);
  doc()->core()->force_recalc_all(true);
  *result = 1;
  return S_OK;
}

HRESULT CTSDocumentDual::GetComplex(BSTR name, VARIANT* real, VARIANT* imaginary, int32_t* result) {
  if (real == nullptr || imaginary == nullptr || result == nullptr) return E_POINTER;
  const AutomationCallScope scope;
  *result = 0;
  if (doc() == nullptr || doc()->core() == nullptr) return S_OK;
  ts::Variant re, im;
  if (read_worksheet_value(*doc()->core(), name_from_bstr(name), &re, &im).status != WorksheetValueStatus::ok) return S_OK;
  VariantClear(real);
  VariantClear(imaginary);
  re.detach(real);
  im.detach(imaginary);
  *result = 1;
  return S_OK;
}

HRESULT CTSDocumentDual::SetComplex(BSTR name, VARIANT real, VARIANT imaginary, int32_t* result) {
  if (result == nullptr) return E_POINTER;
  const AutomationCallScope scope;
  *result = 0;
  if (doc() == nullptr || doc()->core() == nullptr) return E_FAIL;
  docDocument& core = *doc()->core();
  const std::string text = name_from_bstr(name);
  const VARIANT& re = dereferenced(real);
  const VARIANT& im = dereferenced(imaginary);
  if (is_empty_variant(re) && is_empty_variant(im) && !is_input_port_name(text)) {
    remove_worksheet_value(core, text);
    *result = 1;
    return S_OK;
  }
  std::string problem;
  if (!define_worksheet_value(core, text, &re, &im, {}, &problem)) {
    if (problem.empty()) return E_FAIL;
    return ts::set_error_info(E_INVALIDARG, "SetComplex: " + problem + " (" + text + " would be no number)",
                              "Tessary.Worksheet", IID_ITessaryWorksheet);
  }
  *result = 1;
  return S_OK;
}

HRESULT CTSDocumentDual::SaveAs(VARIANT file_name, int32_t* result) {
  if (result == nullptr) return E_POINTER;
  ts::Variant name;
  if (doc() == nullptr || FAILED(VariantChangeType(&name, &dereferenced(file_name), 0, VT_BSTR))) {
    *result = E_FAIL;
    return S_OK;
  }
  // A copy of the worksheet: the document keeps its name and its unsaved changes.
  std::string problem;
  const unsigned type = doc()->save_type();
  const bool modified = doc()->IsModified();
  const std::string path = doc()->GetPathName();
  const HRESULT hr = doc()->AutomationSaveAs(ts::utf8_from_bstr(name.bstrVal), 0, &problem);
  if (!path.empty() && doc()->GetPathName() != path) doc()->SetPathName(path, false);
  doc()->set_save_type(type);
  doc()->SetModifiedFlag(modified);
  *result = SUCCEEDED(hr) ? 0 : E_FAIL;
  return S_OK;
}

HRESULT CTSDocumentDual::get_Worksheet(ITessaryWorksheet** sheet) {
  if (sheet == nullptr) return E_POINTER;
  return sheet_frame(
      [&] {
        *sheet = &sheet_;
        sheet_.AddRef();
        return S_OK;
      },
      FRAME_HANDLERS);
}

const ts::DispatchTable<CTSDocumentDual>& CTSDocumentDual::dispatch_table() {
  using Call = ts::DispatchCall;
  static const ts::DispatchTable<CTSDocumentDual> table{
      {"Recalculate", 1, DISPATCH_METHOD, 0, 0,
       [](CTSDocumentDual& self, Call& call) {
         int32_t done = 0;
         const HRESULT hr = self.Recalculate(&done);
         call.set_result(ts::Variant(done));
         return hr;
       }},
      {"Worksheet", 5, DISPATCH_PROPERTYGET, 0, 0,
       [](CTSDocumentDual& self, Call& call) {
         ts::ComPtr<ITessaryWorksheet> sheet;
         const HRESULT hr = self.get_Worksheet(&sheet);
         if (SUCCEEDED(hr)) call.set_result(ts::Variant(static_cast<IDispatch*>(sheet.Get())));
         return hr;
       }},
  };
  return table;
}

}  // namespace tsauto
