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
// An entry may carry a check mark, and a popup of entries of its own under its text; a greyed
// entry is shown but cannot be chosen.
struct ContextMenuItem {
  uint32_t command = 0;
  std::string text;
  bool checked = false;
  std::vector<ContextMenuItem> popup;
  bool greyed = false;
  bool is_separator() const { return command == 0 && popup.empty(); }
  bool is_popup() const { return !popup.empty(); }
};
struct ContextMenu {
  std::vector<ContextMenuItem> items;
  void append(uint32_t command, std::string text) {
    ContextMenuItem item;
    item.command = command;
    item.text = std::move(text);
    items.push_back(std::move(item));
  }
  void append_separator() { items.push_back({}); }
  // Appends `sub`'s entries as a popup under the text.
  void append_popup(std::string text, ContextMenu sub) {
    ContextMenuItem item;
    item.text = std::move(text);
    item.popup = std::move(sub.items);
    items.push_back(std::move(item));
  }
  // Checks the entries of a command (false when there is none).
  bool check(uint32_t command) {
    bool found = false;
    for (ContextMenuItem& item : items)
      if (item.command == command && !item.is_popup()) found = item.checked = true;
    return found;
  }
};
// Appends the items of the menu resource's first popup; false (nothing added) for a number
// that is no menu resource.
bool AddMenuToContextMenu(ContextMenu& menu, unsigned resource_id);

// The text of a numbered string resource, or null.
const char* load_string_resource(unsigned id);
