// Inserting into an equation's tree: the key-to-operator table, the precedence rebuild of the nodes around the cursor
// and the matrix services. The region's own insertion operations are eqRegion members.
#pragma once

#include <cstdint>

class tree;
class eqRegion;

// The node type a key or command code inserts (with the group bits of an initially sticky
// operator), or NULLO when the code inserts no operator.
uint32_t keycode_to_node_type(int code);
// Whether an operator delimits its own operands, and whether it starts out so (the operator
// code of the type decides).
int is_op_sticky(uint32_t type);
int is_op_initially_sticky(uint32_t type);
// Clears the group bits of a sticky operator.
void clear_sticky_type(tree* node);
// The 3-D plot kind the next SURFACE node takes (set by the plot commands; 0 none).
int pending_surface_kind();
void reset_pending_surface_kind();
// Implied multiplication (the library's setting): whether the key table gives TIMES for its
// command (default off).
void set_implied_multiply(bool on);

// Process-wide flags of one insertion: the rebuild's closed-by-rebuild flag and inserted count,
// and the operator-insertion flag (a minus after a placeholder stays binary while it is set).
struct InsertFlags {
  int closed_by_rebuild = 0;
  int inserted = 0;
  int operator_insertion = 0;
};
InsertFlags& insert_flags();
void reset_insert_flags();

// Rebuild modes.
enum TreeditMode : int { TREEDIT_AFTER = 0, TREEDIT_BEFORE = 2, TREEDIT_DELETE = 3, TREEDIT_NONE = 4 };
// Flattens the tree around `target` in reading order, applies one edit and links the sequence
// again by precedence under the same top node; the region's cursor follows (region may be null).
void treedit(eqRegion* region, int mode, tree* root, tree* target, tree* new_node);

// Where the cursor stands in the region's current name or string.
int cursor_at_start_of_name(eqRegion* region);
int cursor_at_end_of_name(eqRegion* region);

// Matrices: a PARENS over a chain of INARRAY elements linked through their left operands.
bool is_matrix_node(const tree* node);
// The first element node of a matrix node, the nearest element node at or above any other
// node, null outside a matrix.
tree* input_array_entry(tree* node);
// Row and column (0-based) of the element holding the node; false outside a matrix.
bool matrix_entry_position(tree* node, int& row, int& col);
bool matrix_delete_allowed(tree* node, int del_rows, int del_cols);
bool matrix_insert_allowed(tree* node, int ins_rows, int ins_cols);
