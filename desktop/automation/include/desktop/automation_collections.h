// The collections scripts walk: worksheets, windows and regions. Each is a snapshot taken when
// it was made; Item looks an element up by position (and worksheets by name, regions by tag),
// _NewEnum hands out an enumerator with its own references.
#pragma once

#include <vector>

#include "desktop/automation_interfaces.h"
#include "platform/com_object.h"
#include "platform/variant.h"

class CTessaryDoc;

namespace tsauto {

struct MemberFrame;

// The enumerator of _NewEnum over copies of VARIANTs.
class CTSEnumVariant final : public ts::ComObject<CTSEnumVariant, IEnumVARIANT> {
 public:
  explicit CTSEnumVariant(std::vector<ts::Variant> items) : items_(std::move(items)) {}
  HRESULT Next(uint32_t count, VARIANT* items, uint32_t* fetched) override;
  HRESULT Skip(uint32_t count) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumVARIANT** copy) override;

 private:
  std::vector<ts::Variant> items_;
  size_t next_ = 0;
};

class CTSWorksheetsObj final
    : public ts::ComObject<CTSWorksheetsObj, ts::DispatchImpl<CTSWorksheetsObj, ITessaryWorksheets>,
                           ISupportErrorInfo> {
 public:
  HRESULT get_Application(ITessaryApplication** app) override;
  HRESULT get_Count(int32_t* count) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT get_Parent(ITessaryApplication** app) override;
  HRESULT Add(ITessaryWorksheet** sheet) override;
  HRESULT Item(VARIANT index, ITessaryWorksheet** sheet) override;
  HRESULT Open(BSTR path, ITessaryWorksheet** sheet) override;
  HRESULT Remove(VARIANT index) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  static const ts::DispatchTable<CTSWorksheetsObj>& dispatch_table();

  // Appends the worksheet of a document.
  void AddDoc(CTessaryDoc* doc);
  // Removes the first entry of that document.
  void RemoveDoc(CTessaryDoc* doc);

 private:
  std::vector<ts::ComPtr<ITessaryWorksheet>> entries_;
};

class CTSWindowsObj final : public ts::ComObject<CTSWindowsObj, ts::DispatchImpl<CTSWindowsObj, ITessaryWindows>> {
 public:
  HRESULT get_Application(ITessaryApplication** app) override;
  HRESULT get_Parent(IDispatch** parent) override;
  HRESULT get_Item(VARIANT index, ITessaryWindow** window) override;
  HRESULT get_Count(int32_t* count) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;

  static const ts::DispatchTable<CTSWindowsObj>& dispatch_table();

  void Append(ITessaryWindow* window) { windows_.emplace_back(window); }
  void SetParent(IDispatch* parent) { parent_ = parent; }

 private:
  std::vector<ts::ComPtr<ITessaryWindow>> windows_;
  ts::ComPtr<IDispatch> parent_;
};

class CTSRegionsObj final
    : public ts::ComObject<CTSRegionsObj, ts::DispatchImpl<CTSRegionsObj, ITessaryRegions>, ISupportErrorInfo> {
 public:
  HRESULT Item(VARIANT index, ITessaryRegion** region) override;
  HRESULT get_Count(int32_t* count) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  static const ts::DispatchTable<CTSRegionsObj>& dispatch_table();

  void Append(ITessaryRegion* region) { regions_.emplace_back(region); }

 private:
  std::vector<ts::ComPtr<ITessaryRegion>> regions_;
};

// A position from an index VARIANT: VT_I4 as it is, anything else converted to VT_I4 (the
// conversion's failure raised).
int32_t position_of_index(const VARIANT& index);
// The application object's interface with a new reference, raised as a failure when there is
// none.
HRESULT application_interface(ITessaryApplication** app);
// Every object's Application property, answered in the object's call frame.
HRESULT framed_application(const MemberFrame& frame, ITessaryApplication** app);

}  // namespace tsauto
