// The X server's lock-key indicators, read through Xlib (kept out of the Qt sources: Xlib's
// macros clash with Qt's names).
#pragma once

struct _XDisplay;

namespace desk {

// Caps Lock, Num Lock and Scroll Lock as the display's named indicators show them.
void read_lock_indicators(_XDisplay* display, bool (&on)[3]);

}  // namespace desk
