#include "controlbase/wizard.h"

#include <cstring>

HRESULT CLWWizard::InvokeWizard(uintptr_t parent, CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  return OnInvokeWizard(parent, clsid) == 1 ? S_OK : S_FALSE;
}

HRESULT CLWWizard::SetWizardServices(IUnknown* services) {
  services_ = services;
  return S_OK;
}

HRESULT CLWWizard::PreInitObject(ILWObject* object) {
  if (object == nullptr) return E_POINTER;
  return OnPreInitObject(object) ? S_OK : S_FALSE;
}

HRESULT CLWWizard::PostInitObject(ILWObject* object) {
  if (object == nullptr) return E_POINTER;
  return OnPostInitObject(object) ? S_OK : S_FALSE;
}

void* CLWBuddyControl::query_more(REFIID riid) {
  if (riid == ILWBuddyObject::iid) return static_cast<ILWBuddyObject*>(this);
  return CLWOleControl::query_more(riid);
}

void CLWBuddyControl::SetBuddyInfo(const CLSID& clsid, std::string name, uint32_t flags) {
  buddy_class_ = clsid;
  buddy_name_ = std::move(name);
  buddy_flags_ = flags;
}

HRESULT CLWBuddyControl::GetBuddyInfo(CLSID* clsid, char* name, uint32_t size, uint32_t* flags) {
  if (clsid == nullptr || name == nullptr) return E_POINTER;
  if (buddy_name_.size() + 1 > size) return E_OUTOFMEMORY;
  *clsid = buddy_class_;
  std::memcpy(name, buddy_name_.c_str(), buddy_name_.size() + 1);
  if (flags != nullptr) *flags = buddy_flags_;
  return S_OK;
}

HRESULT CLWBuddyControl::SetBuddyObject(IUnknown* buddy) {
  if (buddy == nullptr) return E_POINTER;
  buddy_ = buddy;
  OnSetBuddyObject();
  return S_OK;
}

HRESULT CLWBuddyControl::GetBuddyObject(IUnknown** buddy) {
  if (buddy == nullptr) return E_POINTER;
  *buddy = nullptr;
  if (!buddy_) return E_NOINTERFACE;
  return buddy_.CopyTo(buddy);
}
