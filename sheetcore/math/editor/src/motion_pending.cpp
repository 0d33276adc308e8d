// Cursor moves and selection growth not written yet: the cursor stays where it is.
#include "sheetmath/eq_region.h"

int eqRegion::eqn_logical_left() { return 0; }
int eqRegion::eqn_logical_right() { return 0; }
int eqRegion::eqn_logical_up() { return 0; }
int eqRegion::eqn_logical_down() { return 0; }
void eqRegion::jump_move(int) {}
void eqRegion::tab_cmd() {}
void eqRegion::backtab_cmd() {}
int eqCursorStream::grow(int) { return 0; }
void eqCursorStream::select_left() {}
void eqCursorStream::select_right() {}
