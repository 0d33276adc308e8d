// Keys in a text region: the dispatch of command codes and typed characters, the editing keys
// (typing, Backspace, Delete, Insert, the set-width key), arrows, and entering and leaving.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class TextRegion;

namespace txt {

// Command codes a text region tells apart.
enum TextKey : int {
  CMD_APPLY_GREEK_FONT = -9, CMD_FONT_INFO = -8, CMD_CHARPROPS = -114, CMD_PARPROPS = -115, CMD_WORDSELECT = -124,
  CMD_SKIPWORD = -132, CMD_UP = -201, CMD_DOWN = -202, CMD_LEFT = -203, CMD_RIGHT = -204, CMD_DELETE = -214,
  CMD_INSERT = -216, CMD_HOME = -221, CMD_END = -222, CMD_TAB = -223, CMD_APOSTROPHE = -227, CMD_ENTER = -230,
  CMD_FDELETE = -235, CMD_TWIDTH = -250, CMD_INFINITY = -266, CMD_PI = -272, CMD_LIMITPLUS = -283,
  CMD_REFRESH = 1,
};

// Starts editing with the caret nearest p (region coordinates).
void enter(TextRegion& region, shpPoint p);
void leave(TextRegion& region);
// One code with its argument ("%d %d %d": shift, ctrl, alt for the navigation codes).
void key(TextRegion& region, int code, const char* argument);
// Moves the caret for an arrow; false while it stays inside, else true with the point where
// the cursor leaves (region coordinates).
bool handle_arrow(TextRegion& region, int code, const char* argument, shpPoint& leave_at);

// Types one character (the codes of Enter, Tab and the apostrophe as their characters).
int handle_char(TextRegion& region, int key);
// Backspace (-214) or Delete (-235).
int handle_delete_key(TextRegion& region, int key);
// The set-width key, Delete, Backspace and Insert.
int handle_key(TextRegion& region, int key);
// The character before the caret in the Symbol family.
int apply_greek(TextRegion& region);
// Selects the word at the caret.
int select_word(TextRegion& region);

}  // namespace txt
