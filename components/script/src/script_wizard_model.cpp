#include "tsscript/script_wizard_model.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "lwfc/registry_keys.h"
#include "platform/registry.h"
#include "tsscript/script_ids.h"

namespace tsscript {
namespace {

bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

bool begins_nocase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

const char* const kJavaScriptSkeleton =
    "// %1: the script of a scripted component.\r\n"
    "function %1Event_Start() {\r\n"
    "}\r\n"
    "\r\n"
    "function %1Event_Exec(inputs, outputs) {\r\n"
    "  for (var k = 0; k < outputs.Count && k < inputs.Count; k++)\r\n"
    "    outputs.Item(k).Value = inputs.Item(k).Value;\r\n"
    "}\r\n"
    "\r\n"
    "function %1Event_Stop() {\r\n"
    "}\r\n";

}  // namespace

std::vector<ClassEntry> list_insertable_classes() {
  std::vector<ClassEntry> out;
  for (const std::string& name : registry_subkey_names(HKEY_CLASSES_ROOT, 259)) {
    const std::string clsid = ts::reg_get_string(HKEY_CLASSES_ROOT, name + "\\CLSID", "", "");
    if (clsid.empty() || clsid.size() > 50) continue;
    const std::string cls = "CLSID\\" + clsid;
    const std::string display = ts::reg_get_string(HKEY_CLASSES_ROOT, cls, "", "");
    if (!registry_key_exists(HKEY_CLASSES_ROOT, cls + "\\Insertable") &&
        !registry_key_exists(HKEY_CLASSES_ROOT, cls + "\\Control"))
      continue;
    if (registry_key_exists(HKEY_CLASSES_ROOT, cls + "\\TsxControl")) continue;
    if (!registry_key_exists(HKEY_CLASSES_ROOT, cls + "\\InprocServer32") &&
        !registry_key_exists(HKEY_CLASSES_ROOT, cls + "\\LocalServer32"))
      continue;
    if (blank(display)) continue;
    if (std::any_of(out.begin(), out.end(), [&](const ClassEntry& e) { return begins_nocase(e.display, display); }))
      continue;
    out.push_back({display, clsid});
  }
  return out;
}

std::vector<ClassEntry> list_script_engines() { return {{"JScript", ts::format_guid(CLSID_JScript)}}; }

std::string script_skeleton(const CLSID& engine, const std::string& object_name) {
  if (!is_javascript_engine(engine)) return {};
  std::string out = kJavaScriptSkeleton;
  for (size_t at = out.find("%1"); at != std::string::npos; at = out.find("%1", at + object_name.size()))
    out.replace(at, 2, object_name);
  return out;
}

ScriptWizardModel::ScriptWizardModel() : classes_(list_insertable_classes()), engines_(list_script_engines()) {
  if (classes_.empty()) selected_class = -1;
}

bool ScriptWizardModel::page3_valid(std::string& why) const {
  if (inputs < 0 || inputs > kMaxScriptPorts || outputs < 0 || outputs > kMaxScriptPorts) {
    why = "Enter a number of ports from 0 to 4.";
    return false;
  }
  if (object_name.size() > kMaxObjectName) {
    why = "Enter an object name of at most 210 characters.";
    return false;
  }
  return true;
}

bool ScriptWizardModel::finish(ScriptWizardResult& r, std::string& why) const {
  if (!page3_valid(why)) return false;
  r = ScriptWizardResult{};
  r.inputs = inputs;
  r.outputs = outputs;
  r.object_name = object_name;
  if (file_choice) {
    r.buddy_name = path;
    r.buddy_flags = 0;
  } else {
    if (selected_class >= 0 && selected_class < static_cast<int>(classes_.size()))
      if (auto g = ts::parse_guid(classes_[static_cast<size_t>(selected_class)].clsid)) r.buddy_class = *g;
    r.buddy_flags = 8;
  }
  if (file_check) r.buddy_flags |= 1;
  if (selected_engine >= 0 && selected_engine < static_cast<int>(engines_.size()))
    if (auto g = ts::parse_guid(engines_[static_cast<size_t>(selected_engine)].clsid)) r.engine = *g;
  r.script = script_skeleton(r.engine, object_name);
  return true;
}

void ExportWizardModel::name_done() {
  if (path.empty() && !name.empty()) path = name + ".tsm";
  path_changed();
}

void ExportWizardModel::path_changed() {
  if (path.empty()) return;
  const std::filesystem::path p(path);
  if (p.has_parent_path() || p.is_absolute()) return;
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (!ec) path = (cwd / p).string();
}

bool ExportWizardModel::finish(std::string& why) const {
  if (password != confirmation) {
    why = TEXT_PASSWORDS_DIFFER;
    return false;
  }
  return true;
}

}  // namespace tsscript
