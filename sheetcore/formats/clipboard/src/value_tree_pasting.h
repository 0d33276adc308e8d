// A value's display tree pasted: as a new equation region, or in place of an equation's empty
// placeholder at its cursor. Both take the tree over, free it when nothing was pasted and
// record one undo unit.
#pragma once

#include <cstdint>

class docDocument;
class eqRegion;
class tree;

int paste_value_tree_as_region(docDocument& doc, tree* value, int32_t x, int32_t y);
int paste_value_tree_into_equation(docDocument& doc, eqRegion& eq, tree* value);
