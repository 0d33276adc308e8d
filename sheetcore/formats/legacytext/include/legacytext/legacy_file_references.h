// Old worksheets named their data files through file variables: READ(data) read the file the
// data-file table gave "data", or "data.dat" without an entry.
#pragma once

class docFileTable;
class tree;

// Every call of a function named READ..., WRITE..., APPEND... or VIEW... (not VIEW_PSEUDO)
// whose argument is a plain name without an entry in the table gets that name as a quoted
// string instead: with ".dat" for READ, WRITE and APPEND, ".prn" for READPRN, WRITEPRN and
// APPENDPRN (names without a full stop only), as it stands otherwise. VIEW_PSEUDO has its first
// operand quoted the same way. Answers how many arguments were replaced.
int convert_file_references(tree* root, const docFileTable& files);
