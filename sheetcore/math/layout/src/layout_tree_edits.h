// Tree edits the layouts make: a closed bracket put above a node, a node taking another's place.
#pragma once

class tree;

// A closed PARENS takes the node's place and holds it as its right operand (null when it
// cannot be made).
tree* insert_parens_above(tree* node);
// `fresh` takes `old`'s place in its parent (on the same side); a root has none.
void put_in_place_of(tree* old, tree* fresh);
