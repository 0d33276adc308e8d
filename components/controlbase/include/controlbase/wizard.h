// The companions of a control: the wizard a container runs before inserting a component, and
// the base of controls that work on a buddy document of another program.
#pragma once

#include <atomic>
#include <string>

#include "controlbase/ole_control.h"
#include "lwfc/service_table.h"

class CLWWizard : public ts::ComObject<CLWWizard, ILWWizard, ILWWizardServices> {
 public:
  HRESULT InvokeWizard(uintptr_t parent, CLSID* clsid) override;
  HRESULT SetWizardServices(IUnknown* services) override;
  HRESULT PreInitObject(ILWObject* object) override;
  HRESULT PostInitObject(ILWObject* object) override;

 protected:
  // Deleted through its IUnknown at the last Release.
  friend ComObject;
  CLWWizard() noexcept = default;
  ~CLWWizard() override = default;

  // 1 (OK) stores the class to make in `clsid` and goes on; any other answer cancels.
  virtual unsigned OnInvokeWizard(uintptr_t /*parent*/, CLSID* /*clsid*/) { return 2; }
  virtual bool OnPreInitObject(ILWObject* /*object*/) { return true; }
  virtual bool OnPostInitObject(ILWObject* /*object*/) { return true; }
  // What the container lent (ILWWizardServices); null when it lent nothing.
  IUnknown* wizard_services() const { return services_.Get(); }

 private:
  ts::ComPtr<IUnknown> services_;
};

class CLWBuddyControl : public CLWOleControl, public ILWBuddyObject {
 public:
  TS_IUNKNOWN_OF(CLWOleControl)

  HRESULT GetBuddyInfo(CLSID* clsid, char* name, uint32_t size, uint32_t* flags) override;
  HRESULT SetBuddyObject(IUnknown* buddy) override;
  HRESULT GetBuddyObject(IUnknown** buddy) override;

  // What the container is to embed: class, file name and flags.
  void SetBuddyInfo(const CLSID& clsid, std::string name, uint32_t flags);

 protected:
  CLWBuddyControl() = default;
  ~CLWBuddyControl() override = default;
  void* query_more(REFIID riid) override;
  virtual void OnSetBuddyObject() {}
  IUnknown* buddy() const { return buddy_.Get(); }

 private:
  CLSID buddy_class_{};
  std::string buddy_name_;
  uint32_t buddy_flags_ = 0;
  ts::ComPtr<IUnknown> buddy_;
};
