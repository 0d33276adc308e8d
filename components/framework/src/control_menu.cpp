#include "lwfc/control_interfaces.h"
#include "lwfc/port_commands.h"

LWMenu popup_menu(std::string title, std::span<const LWMenuCommand> commands) {
  LWMenu menu(1);
  menu[0].kind = LWMenuItem::popup;
  menu[0].text = std::move(title);
  for (const LWMenuCommand& c : commands) menu[0].items.push_back({LWMenuItem::command, c.id, c.text, true, false, {}});
  return menu;
}

LWMenu port_popup_menu(std::string title, const PortCommands& ports, std::span<const LWMenuCommand> more) {
  LWMenu menu = popup_menu(std::move(title), ports.menu_rows());
  const LWMenu rest = popup_menu({}, more);
  menu[0].items.insert(menu[0].items.end(), rest[0].items.begin(), rest[0].items.end());
  return menu;
}
