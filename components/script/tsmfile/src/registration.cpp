#include "tsmfile/registration.h"

#include <filesystem>
#include <random>

#include "platform/registry.h"
#include "tsmfile/tsm_file.h"

namespace tsmfile {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Deletes a key and everything under it; a missing key is nothing to delete.
bool delete_tree(HKEY parent, const std::string& sub) {
  HKEY key = nullptr;
  const LONG open = RegOpenKeyExA(parent, sub.c_str(), 0, KEY_ALL_ACCESS, &key);
  if (open == ERROR_FILE_NOT_FOUND) return true;
  if (open != ERROR_SUCCESS) return false;
  bool ok = true;
  for (;;) {
    char name[1024];
    DWORD size = sizeof name;
    const LONG e = RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (e == ERROR_NO_MORE_ITEMS) break;
    if (e != ERROR_SUCCESS || !delete_tree(key, name)) {
      ok = false;
      break;
    }
  }
  RegCloseKey(key);
  return ok && RegDeleteKeyA(parent, sub.c_str()) == ERROR_SUCCESS;
}

bool create_key(const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool read(const std::string& path, CTSMFile& file, std::string& why) {
  if (!file.read_file(path, why)) return false;
  if (!file.isUserComponent()) {
    why = "not a user-component file";
    return false;
  }
  if (!plain_progid_part(file.name)) {
    why = "the component's name cannot stand in a ProgID: " + file.name;
    return false;
  }
  return true;
}

}  // namespace

bool plain_progid_part(const std::string& name) {
  if (name.empty() || !is_letter(name[0]) || name.size() + 8 > 39) return false;
  for (char c : name)
    if (!is_letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '.') return false;
  return true;
}

bool register_file(const std::string& path, std::string& why) {
  CTSMFile file;
  if (!read(path, file, why)) return false;
  const std::string clsid = ts::format_guid(file.clsid);
  const std::string progid = "Tessary." + file.name;
  const std::string key = "CLSID\\" + clsid;
  std::error_code ec;
  const std::string url = std::filesystem::absolute(path, ec).lexically_normal().string();
  const bool ok = !ec && ts::reg_set_string(HKEY_CLASSES_ROOT, key, "", file.name) &&
                  ts::reg_set_string(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "", kServerModule) &&
                  ts::reg_set_string(HKEY_CLASSES_ROOT, key + "\\TsryObject", "", file.name) &&
                  ts::reg_set_string(HKEY_CLASSES_ROOT, key + "\\ComponentURL", "", url) &&
                  ts::reg_set_string(HKEY_CLASSES_ROOT, key + "\\ProgID", "", progid) &&
                  create_key(key + "\\TSUserComp") &&
                  ts::reg_set_string(HKEY_CLASSES_ROOT, progid, "", file.name) &&
                  ts::reg_set_string(HKEY_CLASSES_ROOT, progid + "\\CLSID", "", clsid);
  if (!ok) why = "the registry cannot be written";
  return ok;
}

bool unregister_file(const std::string& path, std::string& why) {
  CTSMFile file;
  if (!read(path, file, why)) return false;
  const bool ok = delete_tree(HKEY_CLASSES_ROOT, "CLSID\\" + ts::format_guid(file.clsid)) &&
                  delete_tree(HKEY_CLASSES_ROOT, "Tessary." + file.name);
  if (!ok) why = "the registry cannot be written";
  return ok;
}

bool find_component_file(const GUID& clsid, std::string& path) {
  const std::string key = "CLSID\\" + ts::format_guid(clsid) + "\\ComponentURL";
  HKEY k = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  path = ts::reg_get_string(HKEY_CLASSES_ROOT, key, "", "");
  return !path.empty();
}

GUID make_component_class_id(const std::string& name) {
  const std::string text = ts::reg_get_string(HKEY_CLASSES_ROOT, "Tessary." + name + "\\CLSID", "", "");
  if (auto known = ts::parse_guid(text)) return *known;
  std::random_device device;
  std::array<uint8_t, 16> b{};
  for (auto& x : b) x = static_cast<uint8_t>(device());
  b[7] = static_cast<uint8_t>((b[7] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  return ts::guid_from_bytes(b.data());
}

}  // namespace tsmfile
