// Editor commands that build special notations in place of the current node.
#pragma once

class tree;

// An anonymous function replaces an empty placeholder (type word exactly NULLO) that has a
// parent: a LAMBDA with two new empty placeholders takes its place on the same side and the
// replaced placeholder is freed. Answers the node the cursor goes to: the new parameter
// placeholder, or `current` unchanged when nothing was inserted.
tree* insert_lambda(tree* current);
