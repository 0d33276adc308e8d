// The modifier keys held with a typed key or key command, as the view passes them to the
// region: the argument text "%d %d %d" (shift, ctrl, alt).
#pragma once

struct KeyModifiers {
  int shift = 0, ctrl = 0, alt = 0;
};

// The modifiers an argument names, in its order; none for a null argument, and those it
// leaves out stay 0.
KeyModifiers read_key_modifiers(const char* argument);
