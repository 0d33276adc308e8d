// What the list box and the combo box's list share: the items drawn in a box from the top
// index, the choice highlighted, and the arrow keys that move the choice.
#pragma once

#include <cstdint>
#include <optional>

#include "formcontrols/form_control.h"

namespace forms::item_list {

// The index the up or down arrow chooses from the choice `sel` (-1: none); nothing for
// other keys.
std::optional<int32_t> arrow_choice(uintptr_t key, int32_t sel);

// The window's items one item high in `box`, those below it left out.
void draw(ILWCanvas& canvas, const FormWindow& w, const LWRect& box, uint32_t text_colour);

}  // namespace forms::item_list
