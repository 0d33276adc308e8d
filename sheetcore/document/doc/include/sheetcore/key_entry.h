// Typed keys as regions take them: the key codes the document tells apart and the interface a
// region kind implements to receive keys and arrows.
#pragma once

#include <string>

#include "sheetcore/geometry.h"

class docDocument;

// Key codes: printable characters are their character codes, commands are negative.
enum KeyCode : int {
  KEY_UP = -201, KEY_DOWN = -202, KEY_LEFT = -203, KEY_RIGHT = -204, KEY_BACKSPACE = -214,
  KEY_INSERT = -216, KEY_END = -222, KEY_TAB = -223, KEY_ENTER = -230, KEY_BACKTAB = -224, KEY_DELETE = -235, KEY_PAGEBREAK = -82,
  KEY_TWIDTH = -250, KEY_CLEAR_SELECTION = -119, KEY_VIEW_OWN = -46, KEY_BLANK = 32, KEY_QUOTE = 34,
  KEY_EQUALS = 61,
};

inline bool is_arrow_key(int code) { return code >= KEY_RIGHT && code <= KEY_UP; }
// The modifier states ("shift ctrl alt") of a key typed without any.
inline constexpr const char* kNoModifiers = "0 0 0";

class KeyTarget {
 public:
  virtual ~KeyTarget() = default;
  // Whether the region's editor knows the code as a key.
  virtual bool knows_key(int code) const = 0;
  virtual void key(int code, const char* modifiers) = 0;
  // An arrow inside the region: false while the cursor stays inside, else true with the point
  // where it leaves (region coordinates).
  virtual bool handle_arrow(int code, shpPoint& leave_at) = 0;
  // The same with the modifier states ("shift ctrl alt", each 0 or 1; null for none).
  virtual bool handle_arrow(int code, const char* modifiers, shpPoint& leave_at) {
    (void)modifiers;
    return handle_arrow(code, leave_at);
  }
  // After a key: whether the region asked to be left (Tab with no placeholder to go to), with the
  // point where the cursor leaves it (region coordinates); the request is then forgotten.
  virtual bool take_leave_request(shpPoint& leave_at) {
    (void)leave_at;
    return false;
  }
  // The name an equation holds alone (nothing else typed), empty otherwise.
  virtual std::string bare_name() const { return {}; }
  // Whether the top of the equation is an evaluation.
  virtual bool top_is_evaluation() const { return false; }
  // Whether a function or keystrokes may go in at the editing cursor now.
  virtual bool insertion_allowed() const { return true; }
  // A call of the function, and a program construct, at the editing cursor.
  virtual void insert_function(const std::string&, int) {}
  virtual void insert_lambda() {}
  // Whether a unit may go in at the editing cursor, and a unit's name put there (a name under
  // the cursor that differs is replaced).
  virtual bool unit_insertion_allowed() const { return insertion_allowed(); }
  virtual void insert_unit_name(const std::string&) {}
};

// True when no region has top < y < bottom; x is not used.
bool is_line_free(docDocument* doc, int32_t x, int32_t y);
