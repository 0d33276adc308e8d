// What the list box and the combo box's list share: the items drawn in a box from the top
// index, the choice highlighted, and the arrow keys that move the choice.
#pragma once

#include <cstdint>
#include <optional>

#include "formcontrols/form_control.h"

namespace forms::item_list {

// The index a press of the up or down arrow chooses from the window's choice (-1: none);
// nothing for other messages and keys, or without a window.
std::optional<int32_t> arrow_choice(uint32_t message, uintptr_t key, const FormWindow* w);

// The window's items one item high in `box`, those below it left out.
void draw(ILWCanvas& canvas, const FormWindow& w, const LWRect& box, uint32_t text_colour);

}  // namespace forms::item_list
