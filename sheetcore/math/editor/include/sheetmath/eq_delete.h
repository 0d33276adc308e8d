// Deleting in equations: the two delete keys and the tree operations they share.
#pragma once

#include <cstdint>

class tree;
class eqRegion;

// The key codes of the delete command: backspace and forward delete.
constexpr int DEL_BACK = -214;
constexpr int DEL_FORWARD = -235;

// Exactly one operand bit (NULLO and names are no unary nodes).
bool is_unary_node(const tree* t);
bool is_binary_node(const tree* t);
// Binding strength: bits 7-11 of the type word.
int binding_strength(const tree* t);

// Re-nests a chain of one binary operator to the left: no node of the chain keeps a right
// operand of its own type.
void make_chain_left_associative(tree* n);
// Puts parentheses (closed, bought) around n when it binds more weakly than its parent; 1 when
// it did.
int add_parens_if_weaker(tree* n);
// The first name reached down the left operands, level by level of precedence; null when none.
tree* first_name_leaf(tree* n);
// Whether an operand of n is a bound-variable operator with y strictly below it.
int bound_operand_contains(tree* n, tree* y);
bool is_bound_variable_operator(const tree* t);
// Whether n and its neighbour lie under different BIND nodes or different operands of one.
int crosses_bind(tree* n, tree* neighbour);
// X takes Y's place: X hangs from Y's parent on Y's side; Y is unlinked.
void hang_in_place_of(tree* x, tree* y);
// (Q (L x b) N) becomes (L x (Q b N)), and back: the operand that rises takes the node's place
// and is answered.
tree* rotate_operands_right(tree* q);
tree* rotate_operands_left(tree* l);
// The nearest name or unary node before (stopping at a bound-variable operator) or after the
// node in the region's cursor stream; the node itself when there is none.
tree* previous_name_or_unary_stop(eqRegion& region, tree* node);
tree* next_name_or_unary_stop(eqRegion& region, tree* node);
