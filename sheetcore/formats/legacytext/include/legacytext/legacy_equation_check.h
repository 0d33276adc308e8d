// Whether the text generation keeps an equation: its body written and read back gives the same
// tree but for what no answer depends on.
#pragma once

#include <cstdint>

class docDocument;
class eqRegion;
class tree;

// 0 when the equation's body, written as a save writes it and read back into a region of the
// same worksheet, is the same tree: the same nodes, names (with their styles and solver
// settings), strings and numbers, but for the parentheses the writer adds or the reader takes
// off, group bits, error marks and answers shown. Otherwise the serial fault that says why: a
// name the binary generations cannot hold (NAME_CONTROL_BYTE, NUMBER_TEXT_NO_NUMBER), or
// LEGACY_TEXT_NOT_KEPT. Always 0 while a test's form stands in for the text form.
int32_t legacy_text_fault(docDocument& doc, eqRegion& equation);

// What no generation keeps of a tree read from a text body, whatever its text: a name the
// binary generations cannot hold (NAME_CONTROL_BYTE, NUMBER_TEXT_NO_NUMBER), an evaluation
// (numeric or symbolic) whose right side is neither an answer slot nor the placeholder of one
// not calculated yet (LEGACY_TEXT_NOT_KEPT). 0 when none.
int32_t legacy_tree_fault(const tree* root);

// Whether the tree holds a node whose data is no text (an old picture, metafile, object, graph
// or plot): old files hold such equations, which a save writes as pictures.
bool holds_data_node(const tree* root);
