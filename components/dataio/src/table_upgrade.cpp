#include "table_upgrade.h"

#include <string>

namespace dataio {

namespace {

// Copies a named property `from` answers onto `to`; a property `to` refuses keeps its value.
void copy_table_property(CGridCtrl& from, CGridCtrl& to, const char* name) {
  std::string text;
  if (from.GetProperty(name, &text) == S_OK) (void)to.SetProperty(name, text.c_str());
}

}  // namespace

CGridCtrl* upgraded_table(CGridCtrl& from, HRESULT (*create)(IUnknown*, REFIID, void**),
                          std::initializer_list<const char*> more_properties) {
  void* made = nullptr;
  if (FAILED(create(nullptr, ILWObject::iid, &made)) || made == nullptr) return nullptr;
  auto* to = static_cast<CGridCtrl*>(static_cast<ILWObject*>(made));
  CLWDataValue copy;
  if (from.value().IsValid() && !copy.Clone(from.value())) {
    to->Release();
    return nullptr;
  }
  to->value().Destroy();
  if (copy.IsValid()) to->value().Attach(copy.Get());
  to->set_shows_complex(to->value().IsComplex());
  to->RefreshDataSize();
  to->NumFormat = from.NumFormat;
  if (to->main_font() != from.main_font()) to->SetMainFont(from.main_font());
  for (const char* name : {"ShowIndexLabels", "Width", "Height", "Origin"}) copy_table_property(from, *to, name);
  // Sizes the table measured itself are measured again; sizes a user set are kept.
  if (from.cell_size_changed())
    for (const char* name : {"CellWidth", "CellHeight"}) copy_table_property(from, *to, name);
  if (from.label_size_changed())
    for (const char* name : {"LabelWidth", "LabelHeight"}) copy_table_property(from, *to, name);
  for (const char* name : more_properties) copy_table_property(from, *to, name);
  return to;
}

}  // namespace dataio
