#include "x11_key_locks.h"

#include <X11/XKBlib.h>

namespace desk {

void read_lock_indicators(_XDisplay* display, bool (&on)[3]) {
  static const char* const names[3] = {"Caps Lock", "Num Lock", "Scroll Lock"};
  for (int i = 0; i < 3; ++i) {
    on[i] = false;
    const Atom atom = XInternAtom(display, names[i], True);
    Bool lit = False;
    if (atom != None && XkbGetNamedIndicator(display, atom, nullptr, &lit, nullptr, nullptr)) on[i] = lit != 0;
  }
}

}  // namespace desk
