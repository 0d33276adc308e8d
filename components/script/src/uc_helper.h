// The user-component helper "Orvantis.TSUC.Helper": a container makes it beside a user
// component's control and has it load the component's file into the control. CLWUCHelper
// answers the helper interface through six operations that succeed by default.
#pragma once

#include <vector>

#include "lwfc/uc_helper.h"
#include "platform/com_object.h"
#include "tsmfile/tsm_file.h"

namespace tsscript {

class CTSUserComp;

class CLWUCHelper : public ts::ComObject<CLWUCHelper, ILWUCHelper> {
 public:
  HRESULT InitUserComponent(ILWObject* component, LWUCArchive* archive) override;
  HRESULT InitUserComponentFromClass(ILWObject* component, const CLSID* clsid) override;
  HRESULT InitObject(ILWObject* object, const CLSID* clsid) override;
  HRESULT PostInitObject(ILWObject* object) override;
  HRESULT PostInitUCObject(ILWObject* object, IStream* stream) override;
  HRESULT GetBuddyImage(const uint8_t** data, size_t* size) override;

 protected:
  virtual bool OnInitObject(CTSUserComp* /*component*/, LWUCArchive& /*archive*/) { return true; }
  virtual bool OnInitObject(CTSUserComp* /*component*/, const CLSID& /*clsid*/) { return true; }
  virtual bool OnInitObject(ILWObject* /*object*/, const CLSID& /*clsid*/) { return true; }
  virtual bool OnPostInitObject(ILWObject* /*object*/) { return true; }
  virtual bool OnPostInitUCObject(ILWObject* /*object*/, IStream* /*stream*/) { return true; }
  virtual const std::vector<uint8_t>* OnGetBuddyMem() { return nullptr; }
};

class CTSUCHelper final : public CLWUCHelper {
 public:
  const CTSMFile& header() const { return header_; }

 protected:
  bool OnInitObject(CTSUserComp* component, LWUCArchive& archive) override;
  bool OnInitObject(CTSUserComp* component, const CLSID& clsid) override;
  bool OnInitObject(ILWObject* object, const CLSID& clsid) override;
  bool OnPostInitObject(ILWObject* object) override;
  bool OnPostInitUCObject(ILWObject* object, IStream* stream) override;
  const std::vector<uint8_t>* OnGetBuddyMem() override { return &image_; }

 private:
  CTSMFile header_;
  std::vector<uint8_t> image_;
};

// The user component behind a control's object interface; null for any other control.
CTSUserComp* user_component_of(IUnknown* object);

HRESULT create_uc_helper(IUnknown* outer, REFIID riid, void** object);

}  // namespace tsscript
