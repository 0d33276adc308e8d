// Deletion entry point not written yet: the delete keys change nothing.
#include "sheetmath/eq_region.h"

void eqRegion::delete_cmd(int) {}
