// How a key typed into a worksheet view reaches its view record: editing keys become the
// record's key entry points, typed characters and the equation shortcuts its key codes. No Qt
// types: keys arrive as Qt key numbers and the typed character.
#pragma once

#include <cstdint>

namespace desk {

enum class KeyRoute {
  none,            // not the view's: a shortcut of the command table or nothing
  key_code,        // docDocumentView::send_key with `code` and the modifiers
  region_key,      // as key_code, but only while a region is current (else nothing)
  backspace,
  delete_forward,
  enter,
  shift_enter,
  page_up,
  page_down,
  home_region,     // Ctrl+Home
  end_region,      // Ctrl+End
  escape,          // interrupts a running calculation after asking
};

struct KeyAction {
  KeyRoute route = KeyRoute::none;
  int code = 0;
  // Sent with arrows, Home and End: shift, ctrl and alt held (0 or 1).
  int shift = 0, ctrl = 0, alt = 0;
};

// The action of a key press: the Qt key number, the modifiers held and the character it types
// (0 when none).
KeyAction route_key(int qt_key, bool shift, bool ctrl, bool alt, uint32_t typed);

// The key code of a typed character: the apostrophe is the bracket command (-227), the back-quote
// the apostrophe, the not sign the tilde; control characters (0 to 30) give 0 (ignored).
int typed_char_command(uint32_t ch);

// In free space plain Home and End step the cursor to a region: -1 for Home's code (the region
// before), 1 for End's (the one after), 0 for any other code or with a modifier.
int free_space_region_step(const KeyAction& action);

// The window-message key code (virtual key) a hosted control receives for a Qt key number: 0 for
// keys it is not given.
unsigned control_key_code(int qt_key);

// The button and modifier bits of a mouse message for a hosted control.
unsigned control_mouse_flags(bool left, bool right, bool middle, bool shift, bool ctrl);

}  // namespace desk
