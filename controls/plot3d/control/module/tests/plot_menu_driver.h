// The plot's context menu driven as its container drives it: menu items merged from id 1000,
// commands run by their place in the plot's command table.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "plot3d_control.h"

namespace plot3d {

// The merged menu item of a command; null when the menu lacks it. `menu` keeps the items.
inline const LWMenuItem* plot_menu_item(Plot3DControl& control, LWMenu& menu, uint32_t command) {
  menu.clear();
  control.QueryContextMenu(&menu, 0, 1000, 1100, 0);
  const auto& table = control.command_table();
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k] == command)
      for (const LWMenuItem& i : menu)
        if (i.kind == LWMenuItem::command && i.id == 1000 + k) return &i;
  return nullptr;
}

inline void run_plot_command(Plot3DControl& control, uint32_t command) {
  const auto& table = control.command_table();
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k] == command) {
      LWCommandInfo info;
      info.command = static_cast<uint32_t>(k);
      ASSERT_EQ(control.InvokeCommand(&info), S_OK);
      return;
    }
  FAIL() << "no command " << command;
}

}  // namespace plot3d
