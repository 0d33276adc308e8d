#include "controlbase/component_choices.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "lwfc/registry_keys.h"
#include "platform/class_table.h"
#include "platform/message_texts.h"
#include "platform/registry.h"

namespace {

constexpr uint32_t kDefaultMarkerVersion = 7;

// The default text value of a key below `parent`; empty when missing.
std::string default_text(HKEY parent, const std::string& sub_key, size_t limit) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, sub_key.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  std::string text(limit + 1, '\0');
  DWORD size = static_cast<DWORD>(limit);
  DWORD type = 0;
  const LONG rc = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return {};
  text.resize(strnlen(text.c_str(), limit));
  return text;
}

uint32_t marker_version(HKEY classes, const std::string& marker_key) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(classes, marker_key.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return kDefaultMarkerVersion;
  uint32_t version = kDefaultMarkerVersion;
  DWORD size = sizeof version;
  DWORD type = 0;
  if (RegQueryValueExA(key, "version", nullptr, &type, reinterpret_cast<BYTE*>(&version), &size) != ERROR_SUCCESS ||
      type != REG_DWORD)
    version = kDefaultMarkerVersion;
  RegCloseKey(key);
  return version;
}

bool begins_with_nocase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

}  // namespace

std::vector<ComponentChoice> list_registered_components(ComponentHost host, uint32_t max_version) {
  std::vector<ComponentChoice> out;
  HKEY classes = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &classes) != ERROR_SUCCESS) return out;
  const char* marker = host == ComponentHost::worksheet ? "TsryObject" : "TsxObject";
  for (const std::string& cls : registry_subkey_names(classes, 255)) {
    if (cls.size() > 50) continue;
    const std::string marker_key = cls + "\\" + marker;
    if (!registry_key_exists(classes, marker_key)) continue;
    const std::string display_key = default_text(classes, marker_key, 64);
    const uint32_t version = marker_version(classes, marker_key);
    if (version > max_version) continue;
    const std::string prog_id = default_text(classes, cls + "\\ProgID", 128);
    if (!registry_key_exists(classes, cls + "\\InprocServer32") &&
        !registry_key_exists(classes, cls + "\\LocalServer32"))
      continue;
    ComponentChoice choice{Msg(display_key.c_str()), prog_id, version,
                           registry_key_exists(classes, cls + "\\LWWizard")};
    auto same = std::find_if(out.begin(), out.end(),
                             [&](const ComponentChoice& c) { return begins_with_nocase(c.display, choice.display); });
    if (same == out.end()) {
      out.push_back(std::move(choice));
    } else if (same->version < version) {
      same->version = version;
      same->prog_id = choice.prog_id;
      same->has_wizard = choice.has_wizard;
    }
  }
  RegCloseKey(classes);
  std::stable_sort(out.begin(), out.end(), [](const ComponentChoice& a, const ComponentChoice& b) {
    return strcasecmp(a.display.c_str(), b.display.c_str()) < 0;
  });
  return out;
}

InsertComponentModel::InsertComponentModel(ComponentHost host, uint32_t max_version)
    : choices_(list_registered_components(host, max_version)), selected_(choices_.empty() ? -1 : 0) {}

void InsertComponentModel::select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(choices_.size()) ? index : -1;
}

bool InsertComponentModel::selection_has_wizard() const {
  return selected_ >= 0 && choices_[static_cast<size_t>(selected_)].has_wizard;
}

bool InsertComponentModel::finish() {
  if (selected_ < 0) return false;
  const ComponentChoice& choice = choices_[static_cast<size_t>(selected_)];
  display_ = choice.display;
  prog_id_ = choice.prog_id;
  clsid_ = CLSID{};
  if (FAILED(ts::clsid_from_progid(prog_id_, &clsid_))) clsid_ = CLSID{};
  return true;
}
