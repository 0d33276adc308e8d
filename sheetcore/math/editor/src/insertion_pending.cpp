// Insertion entry points not written yet: nothing is inserted.
#include "sheetmath/eq_region.h"

int eqRegion::tree_cmd_process(int) { return 0; }
int eqRegion::oldway(int, int) { return 0; }
tree* eqRegion::fixAuto(tree* node) { return node; }
void eqRegion::replace_tree_by_tree(tree*, tree*) {}
