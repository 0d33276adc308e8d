// The shape a tree read from a file must have before anything walks it: every node of a known
// kind, operands only on the sides its kind has them, and both operands of the operators that
// always hold them (an empty place is a NULLO node).
#pragma once

class tree;

// Whether the operands fit the node's kind (its left and right operands given apart: an error
// wrapper's left link points at the node it blames and is no operand).
bool operands_fit_kind(const tree& node, const tree* left, const tree* right);

// Whether every node below `root` has a kind of the table and operands that fit it, each
// operand's parent is the node above it and no node is reached twice. A null tree is sound.
bool tree_shape_sound(const tree* root);
