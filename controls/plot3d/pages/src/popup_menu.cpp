#include "plot3d/pages/popup_menu.h"

namespace plot3d::pages {

bool build_popup_menu(const Menu& loaded, Menu& popup, const std::function<bool(Menu&, const MenuItem&)>& append) {
  for (const MenuItem& item : loaded.items) {
    MenuItem entry;
    if (item.id == 0) {
      entry.id = 0;
    } else if (item.submenu) {
      entry = {-1, item.text, item.submenu};
    } else {
      entry = {item.id, item.text, nullptr};
    }
    if (append) {
      if (!append(popup, entry)) return false;
    } else {
      popup.items.push_back(std::move(entry));
    }
  }
  return true;
}

}  // namespace plot3d::pages
