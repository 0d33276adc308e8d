// Registering a user-component file: its class under CLSID (served by "tsscript.ocx", with the
// markers "TsryObject" and "TSUserComp" and the file's path under "ComponentURL") and its
// ProgID "Tessary.<name>"; unregistering removes both trees; finding a class's file again.
#pragma once

#include <string>

#include "platform/guid.h"

namespace tsmfile {

inline constexpr const char* kServerModule = "tsscript.ocx";

// A name that can stand in a ProgID: a letter, then letters, digits, "_" or "."; the
// ProgID at most 39 characters.
bool plain_progid_part(const std::string& name);

// False with `why` set when the file cannot be read, is no user component, has a name that
// is no plain ProgID part, or the registry cannot be written.
bool register_file(const std::string& path, std::string& why);
bool unregister_file(const std::string& path, std::string& why);

// The path registered under "CLSID\{clsid}\ComponentURL"; false when there is none.
bool find_component_file(const GUID& clsid, std::string& path);

// The class id registered for "Tessary.<name>", so that exporting a name again keeps its class;
// a fresh identifier when there is none.
GUID make_component_class_id(const std::string& name);

}  // namespace tsmfile
