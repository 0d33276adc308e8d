// The language resources the regions and dialogs show, compiled into the library: the region
// bitmaps by name, the context menus and the numbered strings.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ts_dibitmap;

// The packed device-independent bitmap of a named region picture (header and pixel rows in
// one block); empty for a name that is not a bitmap resource.
std::vector<uint8_t> bitmap_resource_bytes(const char* name);
// Loads the named bitmap into `bitmap`; false (and the bitmap unchanged) for an unknown name.
bool load_dibitmap_resource(const char* name, ts_dibitmap& bitmap);

// A context menu as regions fill it: commands with their texts, and separators (command 0).
struct ContextMenuItem {
  uint32_t command = 0;
  std::string text;
  bool is_separator() const { return command == 0; }
};
struct ContextMenu {
  std::vector<ContextMenuItem> items;
  void append(uint32_t command, std::string text) { items.push_back({command, std::move(text)}); }
  void append_separator() { items.push_back({}); }
};
// Appends the items of the menu resource's first popup; false (nothing added) for a number
// that is no menu resource.
bool AddMenuToContextMenu(ContextMenu& menu, unsigned resource_id);

// The text of a numbered string resource, or null.
const char* load_string_resource(unsigned id);
