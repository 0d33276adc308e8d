#include "lwfc/control_interfaces.h"

LWMenu popup_menu(std::string title, std::span<const LWMenuCommand> commands) {
  LWMenu menu(1);
  menu[0].kind = LWMenuItem::popup;
  menu[0].text = std::move(title);
  for (const LWMenuCommand& c : commands) menu[0].items.push_back({LWMenuItem::command, c.id, c.text, true, false, {}});
  return menu;
}
