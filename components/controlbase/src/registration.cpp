#include "controlbase/registration.h"

#include <cstring>
#include <optional>

#include "platform/registry.h"

namespace {

constexpr uint32_t kIconMask = 0x00F0;
constexpr uint32_t kExclamationIcon = 0x30;
constexpr uint32_t kTaskModal = 0x2000;

// The class text of a ProgID; false when it has none.
bool class_text_of(const char* prog_id, std::string& clsid) {
  if (prog_id == nullptr || *prog_id == '\0') return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, (std::string(prog_id) + "\\CLSID").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  char text[51] = {};
  DWORD size = sizeof text - 1;
  DWORD type = 0;
  const LONG rc = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return false;
  clsid.assign(text, strnlen(text, sizeof text));
  return !clsid.empty();
}

bool add_marker_key(const char* prog_id, const char* marker, const char* text, uint32_t version) {
  std::string clsid;
  if (!class_text_of(prog_id, clsid)) return false;
  HKEY key = nullptr;
  const std::string path = "CLSID\\" + clsid + "\\" + marker;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  if (text != nullptr) {
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text) + 1));
    RegSetValueExA(key, "version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&version), sizeof version);
  }
  RegCloseKey(key);
  return true;
}

// The listing markers of a class an earlier registration may have written: a module registered
// again states them anew, so that hosts do not list a class the module no longer lists.
void clear_listing_markers(REFCLSID clsid) {
  const std::string path = "CLSID\\" + ts::format_guid(clsid) + "\\";
  for (const char* marker : {"TsryObject", "TsxObject", "LWWizard"}) RegDeleteKeyA(HKEY_CLASSES_ROOT, (path + marker).c_str());
}

const char* display_key(const char* prog_id, const char* name_key) {
  return name_key != nullptr && *name_key != '\0' ? name_key : prog_id;
}

}  // namespace

bool TsxAddWizardKey(const char* prog_id, uint32_t) { return add_marker_key(prog_id, "LWWizard", nullptr, 0); }

bool TsxAddTsryKey(const char* prog_id, const char* name_key, uint32_t version) {
  return add_marker_key(prog_id, "TsryObject", display_key(prog_id, name_key), version);
}

bool TsxAddTsxKey(const char* prog_id, const char* name_key, uint32_t version) {
  return add_marker_key(prog_id, "TsxObject", display_key(prog_id, name_key), version);
}

bool TsxAddCtrlFlagsKey(const char* prog_id, uint32_t flags, uint32_t version) {
  return add_marker_key(prog_id, "TsxControl", std::to_string(flags).c_str(), version);
}

HRESULT register_component_module(std::span<const ts::ClassEntry> classes, const void* address,
                                  std::span<const ComponentMarker> markers, HRESULT marker_failure) {
  const HRESULT hr = ts::server_register(classes, address);
  if (FAILED(hr)) return hr;
  for (const ts::ClassEntry& entry : classes) clear_listing_markers(entry.clsid);
  for (const ComponentMarker& m : markers) {
    bool written = false;
    switch (m.kind) {
      case ComponentMarker::control_flags: written = TsxAddCtrlFlagsKey(m.prog_id, 0, 7); break;
      case ComponentMarker::wizard: written = TsxAddWizardKey(m.prog_id, 7); break;
      case ComponentMarker::worksheet: written = TsxAddTsryKey(m.prog_id, m.name_key, 7); break;
      case ComponentMarker::dataflow: written = TsxAddTsxKey(m.prog_id, m.name_key, 7); break;
    }
    if (!written) return marker_failure;
  }
  return S_OK;
}

bool TsxHasWizardKey(const char* prog_id_or_clsid) {
  std::string clsid;
  if (prog_id_or_clsid == nullptr) return false;
  if (const std::optional<GUID> parsed = ts::parse_guid(prog_id_or_clsid); parsed && *prog_id_or_clsid == '{')
    clsid = ts::format_guid(*parsed);
  else if (!class_text_of(prog_id_or_clsid, clsid))
    return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ("CLSID\\" + clsid + "\\LWWizard").c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

std::string TsxProgIdOfClass(const CLSID& clsid) {
  return ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\" + ts::format_guid(clsid) + "\\ProgID", "");
}

uint32_t lw_message_box_style(uint32_t style) {
  if ((style & kIconMask) == 0) {
    switch (style & 0xF) {
      case 0: case 1: case 3: case 4: style |= kExclamationIcon; break;
      default: break;
    }
  }
  return style | kTaskModal;
}
