// Status-line prompts telling what the placeholder at the cursor is for: the process-wide table
// of prompt texts and the last pair notified, so the same prompt is not set again.
#pragma once

class tree;

// Prompt indexes (the table's order).
enum ContextIdx : int {
  PROMPT_NONE = 0, EDIT_DENOM = 1, EDIT_NUMER, EDIT_EXPON, EDIT_SUBSC, EDIT_RAD, EDIT_ABS, EDIT_UNIT,
  EDIT_XY_EXPR, EDIT_XY_NEXT_EXPR, EDIT_XY_UB_DATA, EDIT_XY_UB_LIMIT, EDIT_XY_LB_DATA, EDIT_XY_LB_LIMIT,
  EDIT_POLAR_RAD_EXPR, EDIT_POLAR_ANG_EXPR, EDIT_POLAR_NEXT_RAD_EXPR, EDIT_POLAR_NEXT_ANG_EXPR,
  EDIT_POLAR_UB_DATA, EDIT_POLAR_UB_LIMIT, EDIT_POLAR_LB_DATA, EDIT_POLAR_LB_LIMIT, EDIT_PLOT_MARKER,
  EDIT_SURFACE_EXPR, EDIT_CONTOUR_EXPR, EDIT_3D_SCATTER_EXPR, EDIT_VECTOR_EXPR, EDIT_3D_BAR_EXPR,
  EDIT_3D_EXPR, EDIT_STRING, PROMPT_COUNT
};

// Fills the table from the message texts (entry 0 the empty text); done once per process.
void load_edit_prompt_texts();
// The text of an index; null before the table is loaded or out of range.
const char* edit_prompt_text(int index);
// The message key of an index (entries 1 to 29), else null.
const char* edit_prompt_key(int index);
// Shows the prompt in the status line unless (node, index) was the last pair notified.
void node_notify(tree* node, int index);
// The equation showing a prompt is left: a prompt still on the status line gives way to the
// idle text (another message set since stays), and the next prompt is shown anew.
void clear_edit_prompt();
// The last pair notified (null, -1 at first).
tree* last_notified_node();
int last_notified_index();
// Empties the table and forgets the last pair (tests).
void reset_edit_prompts();
