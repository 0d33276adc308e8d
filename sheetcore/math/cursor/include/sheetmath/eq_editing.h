// Editing at an equation's cursor: the stops the cursor can take, the marked expression, the
// press, drag and double click inside the region, the status prompts of placeholders, cut and
// delete at the cursor, and stretching plots, sketches and components. An equation region
// carries this state; the operations act on the region that holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "sheetcore/geometry.h"
#include "sheetcore/inside_selection.h"

class tree;
class eqRegion;
class dspIC;
class dspGraphicsContext;

// Cursor positions' side codes given to setCursorBox.
constexpr int SIDE_LEFT = -1;
constexpr int SIDE_RIGHT = -2;

// The nodes the cursor can stand on, in reading order (hidden subtrees, BIND, INARRAY chain
// links, error wrappers and the root are passed over), and the current one.
class eqCursorStream {
 public:
  void rebuild(tree* root, tree* node);
  void set_current(tree* node);
  int current_index() const { return current_; }
  const std::vector<tree*>& stops() const { return stops_; }
  // The node a press at (x, y) in region coordinates puts the cursor on, starting from the node
  // found under the point: that node when it is a stop, else the stop below it nearest to the
  // point, else the node itself.
  tree* nearest_stop(tree* node, int y, int x, int flags) const;
  // Selection growth: the Space step (keyboard: 1 when called by a Shift extension) and the
  // Shift+Left and Shift+Right extensions.
  int grow(int keyboard);
  void select_left();
  void select_right();
  // The pending-edit word; setCursorBox clears it.
  uint32_t word() const { return word_; }
  void set_word(uint32_t w) { word_ = w; }
  void clear_word() { word_ = 0; }

 private:
  std::vector<tree*> stops_;
  int current_ = -1;
  uint32_t word_ = 0;
};

// The marked expression: both end nodes and the mark state.
struct eqMarkRecord {
  enum State : int { NONE = -1, PENDING_DELETE = 0, MARKED = 1 };
  tree* first = nullptr;
  tree* last = nullptr;
  int state = NONE;
  bool complete() const { return first != nullptr && last != nullptr; }
  void clear() {
    first = last = nullptr;
    state = NONE;
  }
  // The smallest subtree holding both ends (the cursor never stands on a BIND), or null.
  tree* marked_node() const;
};

// Stretch kinds a region allows (StretchKinds).
constexpr int STRETCH_BOTH = 4;
constexpr int STRETCH_BOTH_PROPORTIONAL = 0x1004;
constexpr int STRETCH_CORNER_PROPORTIONAL = 0x1100;

// The editing state an equation region carries and the operations on it. The region is the
// object this is a base of.
class eqEditing : public InsideSelection {
 public:
  // Cursor.
  int setCursorBox(tree* node, int side);
  int mySetCbe(tree* node, int side) { return setCursorBox(node, side); }
  int SetCursorPosition(tree* current, int side, int& position);
  tree* MoveCursorBox(tree* node);
  // The current node's box; a STRING's caret when a context to measure it is given.
  int getCursorLocation(shpRect& rect, dspGraphicsContext* measure = nullptr);
  shpBox get_marked_box();

  // Mouse (points in region coordinates).
  tree* mouse_down(dspIC* context, int x, int y);
  void internal_select(dspGraphicsContext* context, int mode, int x, int y);
  void GraphSelection(dspGraphicsContext* context, int mode, int x, int y);
  void DragSelection(dspGraphicsContext* context, int mode, int x, int y);
  void dblclick_at(const shpPoint& point);

  // Editing.
  int DeleteForCut_eq();
  void clear_delete_state();
  int delete_state() const { return delete_state_; }
  void set_delete_state(int s) { delete_state_ = s; }
  // The editor's delete key (-214): removes the marked part, or the current node, leaving an
  // empty placeholder at the cursor (1 when it acted).
  int delete_key_cmd();
  // Cuts the marked part, or the current node, into the region's cut holder (1 when it did).
  int incut_cmd(int unused);
  // The tree the last cut took (the caller owns it), or null.
  tree* take_cut_tree();
  // A copy of the marked part (or of the current node), parent link cleared; null for none.
  tree* prepareForCopy();
  // Puts a tree (taken) into the empty placeholder at the cursor; the cursor goes to its end
  // on the side asked (SIDE_LEFT, else the right). 0 (tree not taken) without a placeholder.
  int insert_tree_in_NULLO(tree* t, int side);
  // Turns a placeholder into a matrix of placeholders; the first element becomes current.
  // 0 for sizes below 1 or above the matrix limit, or a node that is no placeholder.
  int make_array(tree* node, int rows, int columns);
  // Records an edit at a node: the region is changed (and laid out again with `flag`).
  void editing_change_made(tree* node, int flag);

  // Prompts.
  void notify_usr_of_stickiness();
  void notify_user_of_plot_placement(tree* plot, int from_right);

  // The hosted control of the region's GUI node: its keyboard focus and mouse capture (false
  // or nothing without a GUI node or item).
  bool IsKeyFocused();
  bool IsMouseCaptured();
  void SetItemFocus(bool on);
  void SetItemCapture(bool on);

  // Size.
  void resize(const shpBox& box);
  int can_stretch_eqn_region(int& kind);
  int allowable_stretches_eq();

  eqCursorStream& cursor_stream() { return stream_; }
  eqMarkRecord& mark() { return mark_; }
  shpPoint hit_offsets() const { return {hit_x_, hit_y_}; }

  // InsideSelection.
  void internal_select(int mode, shpPoint local) override { internal_select(nullptr, mode, local.x, local.y); }
  bool is_inside_of_invert_sel_box(shpPoint p) const override;
  void mouse_down(shpPoint p) override { mouse_down(nullptr, p.x, p.y); }
  int selected_node_kind() const override;

 protected:
  eqEditing() = default;
  eqEditing(const eqEditing&) : InsideSelection() {}
  eqEditing& operator=(const eqEditing&) {
    reset_editing();
    return *this;
  }
  ~eqEditing() override;
  void reset_editing();

 private:
  eqRegion& self();
  const eqRegion& self() const;
  tree* root();
  void rebuild_stream(tree* node);
  // Replaces a subtree by an empty placeholder; the cursor goes there. The old subtree is
  // answered (its parent link cleared).
  tree* replace_with_placeholder(tree* node);

  eqCursorStream stream_;
  eqMarkRecord mark_;
  int hit_x_ = 0;
  int hit_y_ = 0;
  int delete_state_ = 0;
  tree* cut_ = nullptr;
};

// Whether `node` lies in `root`'s tree (a search with fewer than 1500 pending nodes).
bool tree_contains_node(const tree* node, const tree* root);
// Hit test on a laid-out tree (region coordinates). Offsets are set against the node found.
tree* findnode(tree* node, int y, int x, int* offset_y, int* offset_x, int extend, int skip_hidden);
tree* find_inarray_node(tree* first_inarray, int y, int x, int* offset_y, int* offset_x, int extend);

// Matrices of placeholders and their sizes (of the first INARRAY node; 0 for other nodes).
int matrix_rows(const tree* inarray);
int matrix_cols(const tree* inarray);

// Services (a null region answers 0 or null).
const char* eq_region_top_text(eqRegion* region);
int eq_region_font_id(eqRegion* region);
uint32_t operator_of_current_node(eqRegion* region);
// The PLOT node directly below the root and its error wrappers, or null.
tree* ecb_graph_node(tree* root);
void set_region_cursor_box(eqRegion* region, tree* node, int side);

// The node the editor's click handling found under the pointer before the region's selection
// runs; none (the region searches itself) by default.
tree* pre_found_click_node();
bool has_pre_found_click_node();
void set_pre_found_click_node(tree* node);
void clear_pre_found_click_node();
