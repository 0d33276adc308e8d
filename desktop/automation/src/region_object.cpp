#include "desktop/region_object.h"

#include <algorithm>

#include "desktop/automation_collections.h"
#include "desktop/automation_host.h"
#include "desktop/automation_support.h"
#include "desktop/worksheet_object.h"
#include "platform/bstr.h"
#include "platform/cp1252.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"

namespace tsauto {

bool script_region_type(int region_kind, int32_t* type) {
  struct Row {
    int kind;
    ERegionType type;
  };
  static constexpr Row kRows[] = {
      {RK_EQUATION, EQRGN}, {RK_TEXT, TXTRGN}, {8, OLERGN}, {RK_BITMAP, BMPRGN}, {RK_METAFILE, WMFRGN},
  };
  for (const Row& r : kRows) {
    if (r.kind == region_kind) {
      *type = r.type;
      return true;
    }
  }
  return false;
}

bool document_holds_region(const CTessaryDoc* doc, const docRegion* region) {
  if (doc == nullptr || region == nullptr) return false;
  if (AutomationHost* host = automation_host()) {
    const std::vector<CTessaryDoc*> open = host->documents();
    if (std::find(open.begin(), open.end(), doc) == open.end()) return false;
  }
  if (doc->core() == nullptr) return false;
  for (auto* kid = doc->core()->first_region(); kid != nullptr; kid = static_cast<docRegion*>(kid->getNextSib()))
    if (kid == region) return true;
  return false;
}

CTSRegionObj::CTSRegionObj(CTessaryDoc* doc, docRegion* region) : doc_(doc), region_(region) {}

HRESULT CTSRegionObj::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_ITessaryRegion ? S_OK : S_FALSE;
}

docRegion* CTSRegionObj::live_region() const { return document_holds_region(doc_, region_) ? region_ : nullptr; }

CTessaryDoc* CTSRegionObj::document() const { return live_region() != nullptr ? doc_ : nullptr; }

docRegion& CTSRegionObj::CheckValidRegion() const {
  docRegion* region = live_region();
  if (region == nullptr) raise_ts_error(GUID_NULL, TS_E_REGION_GONE, IID_ITessaryRegion);
  return *region;
}

namespace {
const MemberFrame region_frame{CLSID_Region, IID_ITessaryRegion};
}  // namespace

HRESULT CTSRegionObj::get_Application(ITessaryApplication** app) { return framed_application(region_frame, app); }

HRESULT CTSRegionObj::get_Parent(ITessaryWorksheet** sheet) {
  if (sheet == nullptr) return E_POINTER;
  return region_frame([&] {
    CheckValidRegion();
    *sheet = worksheet_object_of(doc_).Detach();
    return *sheet != nullptr ? S_OK : E_FAIL;
  }, FRAME_HANDLERS);
}

HRESULT CTSRegionObj::get_Type(int32_t* type) {
  if (type == nullptr) return E_POINTER;
  return region_frame([&] {
    script_region_type(CheckValidRegion().region_type(), type);
    return S_OK;
  }, FRAME_HANDLERS);
}

HRESULT CTSRegionObj::get_Tag(BSTR* tag) {
  if (tag == nullptr) return E_POINTER;
  return region_frame([&] {
    const std::string name = CheckValidRegion().get_tag_attribute();
    *tag = nullptr;
    if (name.empty()) return S_OK;
    *tag = ts::bstr_from_utf8(ts::cp1252_to_utf8(name));
    return *tag != nullptr ? S_OK : E_OUTOFMEMORY;
  }, FRAME_HANDLERS);
}

HRESULT CTSRegionObj::put_Tag(BSTR tag) {
  return region_frame([&] {
    CheckValidRegion().set_tag_attribute(name_from_bstr(tag));
    return S_OK;
  }, FRAME_HANDLERS);
}

HRESULT CTSRegionObj::get_X(int32_t* x) {
  if (x == nullptr) return E_POINTER;
  return region_frame([&] {
    *x = static_cast<int32_t>(CheckValidRegion().getBox().left());
    return S_OK;
  });
}

HRESULT CTSRegionObj::get_Y(int32_t* y) {
  if (y == nullptr) return E_POINTER;
  return region_frame([&] {
    *y = static_cast<int32_t>(CheckValidRegion().getBox().top());
    return S_OK;
  });
}

}  // namespace tsauto
