// Helpers the insertion files share.
#pragma once

class tree;
class eqRegion;

// Characters that edit names (digits, letters, codes 161-255, '%', apostrophe, '.', '_', 145,
// 146) and the backwards delete.
bool is_name_character(int code);
// The cursor to a node: SIDE_LEFT/SIDE_RIGHT put the box around it, POS_LEFT_END/POS_RIGHT_END
// set its position, -10 keeps the position.
void put_cursor(eqRegion& region, tree* node, int code);
// The first empty placeholder of a construct in reading order, and a part put there.
tree* first_placeholder(tree* t);
tree* paste_in_first_nullo(eqRegion& region, tree* construct, tree* part);
// Places op at the current node, before it (side 0) or after it, pasting operand into it.
void insert_at_current(eqRegion& region, tree* operand, tree* op, int side);
// An operator typed on a name or placeholder.
void insert_operator_on_leaf(eqRegion& region, tree* node, int code);
// Rebuilds around target with node inserted (mode of treedit); false when node did not stay in
// the tree (it is then freed).
bool rebuilt_with(eqRegion& region, int mode, tree* target, tree* node);
