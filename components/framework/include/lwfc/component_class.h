// A component class's identity: its class id with its ProgID, and its row in the module's class
// table.
#pragma once

#include <string_view>

#include "platform/com_server.h"
#include "platform/guid.h"

struct ComponentClass {
  CLSID clsid;
  const char* prog_id;

  // The class id from its registry text ("8-4-4-4-12" hexadecimal digits), read when compiling.
  consteval ComponentClass(std::string_view clsid_text, const char* prog_id_text)
      : clsid(ts::make_guid(clsid_text)), prog_id(prog_id_text) {}

  // The class's row: `description` is the default value of its class and ProgID keys, the ProgID
  // is also the version-independent one, the class is apartment-threaded; `programmable` adds
  // its "Programmable" subkey.
  constexpr ts::ClassEntry entry(const char* description, ClassCreateFn create, bool programmable = true) const {
    return {clsid, prog_id, description, create, prog_id, "Apartment", programmable};
  }
};
