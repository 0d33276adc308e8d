// Writing a component into a worksheet generation older than its class: the state a control of
// the class of that time saves, after taking over what it can hold of today's control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/guid.h"

struct IUnknown;

// The class a component item's class text ("{...}" or a ProgID) names; none when it names none.
std::optional<CLSID> component_class_of(const std::string& class_text);

// The state a new control of class `older` saves in `generation` once it took `current`'s
// state; none when that class cannot be made, refuses the control or cannot save.
std::optional<std::vector<uint8_t>> state_as_older_class(IUnknown* current, const CLSID& older, uint16_t generation);
