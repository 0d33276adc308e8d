// The port commands of a component's context menu: one input or output port more or fewer,
// under the component's own command ids.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "lwfc/control_interfaces.h"

// What one port command changes: a side, by one port more or one fewer.
struct PortChange {
  bool input = false;  // an input port, else an output port
  int32_t delta = 0;   // +1 or -1

  // The count of the changed side, before and after the change.
  constexpr int32_t count(int32_t inputs, int32_t outputs) const { return input ? inputs : outputs; }
  constexpr int32_t after(int32_t inputs, int32_t outputs) const { return count(inputs, outputs) + delta; }
  // An add while the side has fewer than `limit` ports, a remove while it has any.
  constexpr bool allowed(int32_t inputs, int32_t outputs, int32_t limit) const {
    const int32_t n = count(inputs, outputs);
    return delta > 0 ? n < limit : n > 0;
  }
};

struct PortCommands {
  uint32_t add_input = 0;
  uint32_t add_output = 0;
  uint32_t remove_input = 0;
  uint32_t remove_output = 0;

  // The change a command makes; none for another command.
  constexpr std::optional<PortChange> change_of(uint32_t id) const {
    if (id == add_input) return PortChange{true, 1};
    if (id == add_output) return PortChange{false, 1};
    if (id == remove_input) return PortChange{true, -1};
    if (id == remove_output) return PortChange{false, -1};
    return std::nullopt;
  }
  // "Add Input", "Add Output", "Remove Input" and "Remove Output", in this order.
  constexpr std::array<LWMenuCommand, 4> menu_rows() const {
    return {{{add_input, "Add Input"},
             {add_output, "Add Output"},
             {remove_input, "Remove Input"},
             {remove_output, "Remove Output"}}};
  }
};

// A menu of one popup, `title`: the port commands' rows, then `more`.
LWMenu port_popup_menu(std::string title, const PortCommands& ports, std::span<const LWMenuCommand> more);
