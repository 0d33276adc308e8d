// The file variables of an old worksheet become definitions of their file names.
#pragma once

class docDocument;
class docRegion;

// For each entry of the document's data-file table, in its order, a new equation defining the
// entry's name globally as the file name (a string) is inserted after `last` (the body's last
// region; null: from the top of the worksheet): the first 100 units below it, each next one
// two text heights below the one before, all at the left edge 10. Answers how many were added.
int add_file_variable_definitions(docDocument& doc, docRegion* last);

// The text height the definitions are spaced by.
inline constexpr int kDefinitionTextHeight = 16;
