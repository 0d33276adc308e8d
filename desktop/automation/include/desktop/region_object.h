// The automation object of one region: its kind, tag name and place in the worksheet, and the
// way back to its worksheet. It names the region through its document and checks on every call
// that the region is still there, so a script never reaches a deleted region.
#pragma once

#include <string>

#include "desktop/automation_interfaces.h"
#include "platform/com_object.h"

class CTessaryDoc;
class docRegion;

namespace tsauto {

class CTSRegionObj final
    : public ts::ComObject<CTSRegionObj, ts::DispatchImpl<CTSRegionObj, ITessaryRegion>, ISupportErrorInfo> {
 public:
  CTSRegionObj(CTessaryDoc* doc, docRegion* region);

  HRESULT get_Application(ITessaryApplication** app) override;
  HRESULT get_Parent(ITessaryWorksheet** sheet) override;
  HRESULT get_Type(int32_t* type) override;
  HRESULT get_Tag(BSTR* tag) override;
  HRESULT get_X(int32_t* x) override;
  HRESULT get_Y(int32_t* y) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;
  // Sets the tag name (not part of the interface).
  HRESULT put_Tag(BSTR tag);

  static const ts::DispatchTable<CTSRegionObj>& dispatch_table();

  // The region when it still belongs to an open worksheet, else null.
  docRegion* live_region() const;
  CTessaryDoc* document() const;
  // Raises 0x80040CB3 when the region no longer belongs to a worksheet.
  docRegion& CheckValidRegion() const;

 private:
  CTessaryDoc* doc_;
  docRegion* region_;
};

// The region kind scripts see for a region kind code; false for kinds without one.
bool script_region_type(int region_kind, int32_t* type);
// Whether `region` is one of the top-level regions of `doc`'s worksheet.
bool document_holds_region(const CTessaryDoc* doc, const docRegion* region);

}  // namespace tsauto
