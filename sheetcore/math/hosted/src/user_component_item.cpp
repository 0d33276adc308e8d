// Items of user components: a class with the "TSUserComp" marker is made as the generic
// user-component control, which the component's helper loads from the file registered for
// the class.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controlbase/registration.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/uc_helper.h"
#include "platform/class_table.h"
#include "platform/registry.h"
#include "sheetmath/component_item.h"

namespace {

constexpr CLSID kUserComponentHelper = ts::make_guid("807C9794-9E98-423D-80C6-5FA57BF3E6AE");
constexpr CLSID kUserComponentControl = ts::make_guid("5AAC33B9-5F60-42AA-924C-224B3A26F0CF");
constexpr uint32_t kUserBuddyNameSize = 260;

// The class id of a ProgID or "{CLSID}" text.
bool user_component_class_id(const char* class_name, CLSID& clsid) {
  if (class_name == nullptr || *class_name == '\0') return false;
  if (*class_name == '{') {
    const std::optional<GUID> parsed = ts::parse_guid(class_name);
    if (parsed) clsid = *parsed;
    return parsed.has_value();
  }
  return SUCCEEDED(ts::clsid_from_progid(class_name, &clsid));
}

// A class's ProgID, else its "{CLSID}" text.
std::string user_component_class_text(const CLSID& clsid) {
  std::string text = TsxProgIdOfClass(clsid);
  return text.empty() ? ts::format_guid(clsid) : text;
}

template <class I>
ts::ComPtr<I> user_component_face(IUnknown* object) {
  ts::ComPtr<I> face;
  if (object != nullptr && FAILED(object->QueryInterface(I::iid, reinterpret_cast<void**>(&face)))) face = nullptr;
  return face;
}

}  // namespace

bool CLWItem::is_user_component(const char* class_name) {
  CLSID clsid{};
  if (!user_component_class_id(class_name, clsid)) return false;
  HKEY key = nullptr;
  const std::string path = "CLSID\\" + ts::format_guid(clsid) + "\\TSUserComp";
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

CLWItem* CLWItem::host_user_component(const char* class_name, shpPoint at) {
  CLSID clsid{};
  if (!user_component_class_id(class_name, clsid)) return nullptr;
  void* made = nullptr;
  if (FAILED(ts::create_object(ts::format_guid(kUserComponentHelper), ILWUCHelper::iid, &made)) || made == nullptr)
    return nullptr;
  ts::ComPtr<ILWUCHelper> helper;
  helper.Attach(static_cast<ILWUCHelper*>(made));
  std::unique_ptr<CLWItem> item(host_control(user_component_class_text(kUserComponentControl).c_str()));
  if (item == nullptr) return nullptr;
  const ts::ComPtr<ILWObject> object = user_component_face<ILWObject>(item->control_);
  if (!object || helper->InitObject(object.Get(), &clsid) != S_OK) return nullptr;
  item->refresh_from_control();
  const shpPoint size = item->size();
  item->move_to(shpRect(at.x, at.y, at.x + size.x, at.y + size.y));
  // The buddy comes from the image the file keeps; without one the component has none.
  const uint8_t* image = nullptr;
  size_t image_size = 0;
  CLSID buddy_class{};
  char name[kUserBuddyNameSize] = {};
  uint32_t flags = 0;
  const ts::ComPtr<ILWBuddyObject> buddy_face = user_component_face<ILWBuddyObject>(item->control_);
  if (SUCCEEDED(helper->GetBuddyImage(&image, &image_size)) && image != nullptr && image_size != 0 && buddy_face &&
      SUCCEEDED(buddy_face->GetBuddyInfo(&buddy_class, name, sizeof name, &flags)) && buddy_class != CLSID_NULL) {
    const std::vector<uint8_t> bytes(image, image + image_size);
    item->make_buddy(ts::format_guid(buddy_class), &bytes);
  }
  helper->PostInitObject(object.Get());
  item->refresh_from_control();
  return item.release();
}
