// The plain-text form of an expression tree (numbers, names, arithmetic and logical
// operators in one line; a matrix as tab-separated rows), as put on the clipboard.
#pragma once

#include <memory>

class tree;

// The text, or null when the tree holds a node that has no text form.
std::unique_ptr<char[]> tree_text_form(const tree* node);
