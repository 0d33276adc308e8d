// Helpers the deletion files share: placing the cursor, ending an edit, the cursor stream's
// neighbours and small tree edits.
#pragma once

#include <cstdint>

class tree;
class eqRegion;

namespace del {

// The node becomes current with the cursor at the position (-9999 before, -999 after, or a
// place inside a name).
void put_cursor(eqRegion& r, tree* node, int32_t position);
// Ends a successful edit: the stream follows the current node and the region is laid out again.
void finish_edit(eqRegion& r);
// The stop before or after the current node in the cursor stream (rebuilt first), or null.
tree* neighbour_stop(eqRegion& r, bool previous);
// The operand just before or after the current node: the neighbouring stop, or for a binary
// operator's stop its operand on the far side.
tree* neighbour_operand(eqRegion& r, bool previous);
// The binary parent of a placeholder dissolves: its other operand takes its place. Answers that
// operand (null when nothing was done).
tree* dissolve_around(eqRegion& r, tree* placeholder);
// `kept`, one of n's operands, takes n's place; n goes with its other operand.
void keep_operand(tree* n, tree* kept);
// A unary node goes; its operand takes its place and is answered.
tree* remove_unary(tree* u);
// Parentheses where the node's new binding needs them: around its operands and around itself.
void guard(tree* n);
// Frees a node only (its operands must have been moved away or are freed with it otherwise).
void drop(tree* n);
bool is_kind(const tree* t, int kind);
bool is_error_wrapper(const tree* t);
bool is_custom_operator(const tree* t);
// PARENS holding a matrix, or a function application's argument.
bool is_matrix_parens(const tree* t);
bool is_function_parens(const tree* t);
// Plots, pictures, GUI controls and components.
bool is_protected_host(const tree* t);
bool has_bind_operand(const tree* t);
bool is_postfix_kind(const tree* t);
bool is_text_leaf(const tree* t);
// Whether a lies in b's subtree (b included).
bool within(const tree* a, const tree* b);
// The equation's error goes when it blames n or a node below it: n is about to be freed.
void drop_error_blaming(eqRegion& r, const tree* n);

}  // namespace del
