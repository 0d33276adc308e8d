#include "tsmreg/registration.h"

#include <filesystem>
#include <ostream>

#include "platform/registry.h"
#include "tsmreg/tsm_file.h"

namespace tsmreg {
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

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) {
    // Until the file dialog exists the tool names its command line.
    out << "Usage: tsmreg [/s] [/u] file.tsm\n";
    return 0;
  }
  bool silent = false, unregister = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool is_switch = !arg.empty() && (arg[0] == '/' || arg[0] == '-');
    if (is_switch) {
      const char letter = arg.size() > 1 ? arg[1] : '\0';
      if (letter == 's' || letter == 'S') silent = true;
      if (letter == 'u' || letter == 'U') unregister = true;
      continue;
    }
    if (i != argc - 1) continue;  // only the last argument names the file
    std::string why;
    if (unregister ? unregister_file(arg, why) : register_file(arg, why)) {
      if (!silent) out << "TSM File " << arg << (unregister ? " UnRegistered" : " Registered") << '\n';
      return 0;
    }
    err << (unregister ? "Failed to Unregister " : "Failed to Register ") << arg << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tsmreg
