#include "table_upgrade.h"

#include <string>

#include "lwfc/persist_stream.h"

namespace dataio {

namespace {

// Copies a named property `from` answers onto `to`; a property `to` refuses keeps its value.
void copy_table_property(CGridCtrl& from, CGridCtrl& to, const char* name) {
  std::string text;
  if (from.GetProperty(name, &text) == S_OK) (void)to.SetProperty(name, text.c_str());
}

// A new table made by `create` with `from`'s state; null when it cannot be made. The caller owns
// the reference.
CGridCtrl* upgraded_table(CGridCtrl& from, ClassCreateFn create,
                          std::initializer_list<const char*> more_properties) {
  void* made = nullptr;
  if (FAILED(create(nullptr, ILWObject::iid, &made)) || made == nullptr) return nullptr;
  auto* to = static_cast<CGridCtrl*>(static_cast<ILWObject*>(made));
  if (!copy_table_state(from, *to, more_properties)) {
    to->Release();
    return nullptr;
  }
  return to;
}

// The table `control` is when it is a control of class `clsid`, else null; the caller keeps its
// own reference to `control`.
CGridCtrl* table_of_class(IUnknown* control, REFCLSID clsid) {
  if (control == nullptr) return nullptr;
  void* found = nullptr;
  if (FAILED(control->QueryInterface(IPersistStream::iid, &found)) || found == nullptr) return nullptr;
  auto* persist = static_cast<IPersistStream*>(found);
  CLSID its{};
  const bool same = SUCCEEDED(persist->GetClassID(&its)) && its == clsid;
  persist->Release();
  found = nullptr;
  if (!same || FAILED(control->QueryInterface(ILWObject::iid, &found)) || found == nullptr) return nullptr;
  auto* object = static_cast<ILWObject*>(found);
  object->Release();  // the caller's reference keeps it
  return static_cast<CGridCtrl*>(object);
}

}  // namespace

bool copy_table_state(CGridCtrl& from, CGridCtrl& to, std::initializer_list<const char*> more_properties) {
  CLWDataValue copy;
  if (from.value().IsValid() && !copy.Clone(from.value())) return false;
  to.value().Destroy();
  if (copy.IsValid()) to.value().Attach(copy.Get());
  to.set_shows_complex(to.value().IsComplex());
  to.RefreshDataSize();
  to.NumFormat = from.NumFormat;
  if (to.main_font() != from.main_font()) to.SetMainFont(from.main_font());
  for (const char* name : {"ShowIndexLabels", "Width", "Height", "Origin"}) copy_table_property(from, to, name);
  // Sizes the table measured itself are measured again; sizes a user set are kept.
  if (from.cell_size_changed())
    for (const char* name : {"CellWidth", "CellHeight"}) copy_table_property(from, to, name);
  if (from.label_size_changed())
    for (const char* name : {"LabelWidth", "LabelHeight"}) copy_table_property(from, to, name);
  for (const char* name : more_properties) copy_table_property(from, to, name);
  return true;
}

HRESULT upgrade_to_table(CGridCtrl& from, REFCLSID current, REFCLSID newer, ClassCreateFn create,
                         std::initializer_list<const char*> more_properties, IUnknown** made, CGridCtrl** table) {
  if (made == nullptr) return E_POINTER;
  *made = nullptr;
  if (current != newer) return E_INVALIDARG;
  CGridCtrl* upgraded = upgraded_table(from, create, more_properties);
  if (upgraded == nullptr) return E_OUTOFMEMORY;
  *made = static_cast<ILWObject*>(upgraded);
  if (table != nullptr) *table = upgraded;
  return S_OK;
}

HRESULT take_table_state(CGridCtrl& to, IUnknown* newer, REFCLSID newer_class,
                         std::initializer_list<const char*> more_properties, CGridCtrl** table) {
  CGridCtrl* from = table_of_class(newer, newer_class);
  if (from == nullptr) return E_INVALIDARG;
  if (!copy_table_state(*from, to, more_properties)) return E_OUTOFMEMORY;
  if (table != nullptr) *table = from;
  return S_OK;
}

}  // namespace dataio
