// The editing state a text region keeps beside its selection and drawing flags: what was last
// drawn, whether it has the keyboard, and the flags that decide undo steps and the properties
// of typed characters.
#pragma once

#include <cstdint>

#include "textdata/text_points.h"

struct TextEditState {
  SelectRange shown;              // the selection as last recorded as drawn
  int32_t editing = 0;            // 1 while the region has the keyboard
  int32_t edited = 0;
  int32_t spell_display = 0;      // the spell checker shows its word while not editing
  int32_t new_undo_step = 0;      // the next typing or deleting edit records a step
  int32_t font_reset = 0;         // the next inserted text takes the style's family
  int32_t paragraph_join = 0;     // no undo step is recorded while set
};
