// An expression as a line of text a reader of another program understands: names and numbers,
// operators in their usual signs, function calls, subscripts, definitions and answers
// ("x := 3", "a + b = 7"), matrices as [1, 2; 3, 4]. For what other programs take from the
// clipboard where the tree has no plain value form.
#pragma once

#include <string>

class tree;

// The text, or "" when the tree holds a node this form cannot spell (plots, programs, ...).
std::string readable_text(const tree* node);
