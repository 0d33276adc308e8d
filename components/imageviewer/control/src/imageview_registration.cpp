#include "imageview_registration.h"

#include <new>
#include <string>

#include "controlbase/registration.h"
#include "imageview_control.h"
#include "imageview_identity.h"
#include "imageview_prop_page.h"
#include "imageview_wizard.h"
#include "platform/guid.h"
#include "platform/registry.h"

namespace {

HRESULT create_imageview(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CImageviewCtrl>(outer, riid, object);
}

const ts::ClassEntry kImageviewClasses[] = {
    kImageviewClass.entry(NAME_Imageview, create_imageview),
    kImageviewPropPageClass.entry(NAME_ImageviewPropPage, create_imageview_prop_page, false),
    kImageviewWizardClass.entry(NAME_Imageview, create_imageview_wizard, false),
};

std::string imageview_typelib_key() { return "TypeLib\\" + ts::format_guid(LIBID_IMAGEVIEWLib); }
std::string imageview_class_key(const CLSID& clsid) { return "CLSID\\" + ts::format_guid(clsid); }

// Deletes a key that may be missing; false when it is there and stays.
bool imageview_delete_key(const std::string& key) {
  const LONG rc = RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

// The control's keys beyond its class: a control's keys with its type library, the markers of a component and the
// conversion of the older picture control into it.
bool register_imageview_control_keys() {
  const std::string control = imageview_class_key(kImageviewClass.clsid);
  // An insertable control: activate when visible, set client site first, simple frame, no UI
  // activation, inside-out, cannot link inside, recompose on resize.
  constexpr uint32_t kImageviewMiscStatus = 0x34191;
  const auto set = [&control](const char* sub_key, const std::string& value) {
    return ts::reg_set_string(HKEY_CLASSES_ROOT, control + "\\" + sub_key, "", value);
  };
  if (!set("Control", "") || !set("Insertable", "") || !set("MiscStatus", "0") ||
      !set("MiscStatus\\1", std::to_string(kImageviewMiscStatus)) || !set("ToolboxBitmap32", "1") ||
      !set("TypeLib", ts::format_guid(LIBID_IMAGEVIEWLib)) || !set("Version", kImageviewTypeLibVersion))
    return false;
  // The worksheet inserts the viewer through its wizard: the control itself is no longer listed
  // (a marker left by an earlier registration goes).
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (control + "\\TsryObject").c_str());
  // The component marker of a control; the wizard's marker and its place in the worksheet's list.
  const bool marked = TsxAddCtrlFlagsKey(kImageviewClass.prog_id, 0, 7) &&
                      TsxAddWizardKey(kImageviewWizardClass.prog_id, 7) &&
                      TsxAddTsryKey(kImageviewWizardClass.prog_id, NAME_Imageview, 8);
  // Written in any case: this class converts into nothing, the older picture control into this.
  RegDeleteKeyA(HKEY_CLASSES_ROOT, (control + "\\AutoConvertTo").c_str());
  const bool converts = ts::reg_set_string(HKEY_CLASSES_ROOT, imageview_class_key(CLSID_OldPictureCtrl) +
                                           "\\AutoConvertTo", "", ts::format_guid(kImageviewClass.clsid));
  return marked && converts;
}

}  // namespace

std::span<const ts::ClassEntry> imageview_classes() { return kImageviewClasses; }

bool register_imageview_type_library() {
  const std::string lib = imageview_typelib_key();
  return ts::reg_set_string(HKEY_CLASSES_ROOT, lib, "", "IMAGEVIEWLib") &&
         ts::reg_set_string(HKEY_CLASSES_ROOT, lib + "\\" + kImageviewTypeLibVersion, "", "IMAGEVIEWLib");
}

bool unregister_imageview_type_library() {
  const std::string lib = imageview_typelib_key();
  return imageview_delete_key(lib + "\\" + kImageviewTypeLibVersion) && imageview_delete_key(lib);
}

HRESULT register_imageview_module(const void* address, ImageviewRegistryStep type_library) {
  if (type_library == nullptr || !type_library()) return SELFREG_E_TYPELIB;
  if (FAILED(ts::server_register(imageview_classes(), address))) return SELFREG_E_CLASS;
  return register_imageview_control_keys() ? S_OK : SELFREG_E_CLASS;
}

HRESULT unregister_imageview_module(ImageviewRegistryStep type_library) {
  if (type_library == nullptr || !type_library()) return SELFREG_E_TYPELIB;
  return FAILED(ts::server_unregister(imageview_classes())) ? SELFREG_E_CLASS : S_OK;
}
