// A popup menu built from a loaded menu whose items may sit in a menu bar: separators (id 0),
// submenus (shared, not copied) and commands, in order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plot3d::pages {

struct Menu;

struct MenuItem {
  int id = 0;  // 0 separator, -1 submenu
  std::string text;
  std::shared_ptr<Menu> submenu;
};

struct Menu {
  std::vector<MenuItem> items;
};

// Appends every item of `loaded` to `popup`; `append` may refuse an item (false), which stops
// the build with false. Without an `append`, items are appended to `popup` directly.
bool build_popup_menu(const Menu& loaded, Menu& popup,
                      const std::function<bool(Menu&, const MenuItem&)>& append = {});

}  // namespace plot3d::pages
