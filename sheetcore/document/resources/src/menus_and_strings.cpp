#include "resources/language_resources.h"

namespace {

struct MenuRow {
  unsigned resource;
  uint32_t command;
  const char* text;
};
constexpr MenuRow kMenus[] = {
#define MENU_ITEM(resource, command, text) {resource, command, text},
#include "context_menus.def"
#undef MENU_ITEM
};

struct StringRow {
  unsigned id;
  const char* text;
};
constexpr StringRow kStrings[] = {
#define STRING_RESOURCE(id, text) {id, text},
#include "string_resources.def"
#undef STRING_RESOURCE
};

}  // namespace

bool AddMenuToContextMenu(ContextMenu& menu, unsigned resource_id) {
  bool found = false;
  for (const MenuRow& row : kMenus) {
    if (row.resource != resource_id) continue;
    found = true;
    if (row.command == 0) menu.append_separator();
    else menu.append(row.command, row.text);
  }
  return found;
}

const char* load_string_resource(unsigned id) {
  for (const StringRow& row : kStrings)
    if (row.id == id) return row.text;
  return nullptr;
}
