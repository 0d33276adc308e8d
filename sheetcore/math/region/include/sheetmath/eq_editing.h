// Editing at an equation's cursor: the stops the cursor can take, the marked expression, the
// press, drag and double click inside the region, the status prompts of placeholders, cut and
// delete at the cursor, and stretching plots, sketches and components. An equation region
// carries this state; the operations act on the region that holds it.
#pragma once

#include <cstdint>
#include <unordered_map>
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

class eqEditing;

// The cursor's stops in walking order: each leaf once, every other node that takes stops an
// opening stop before its operands' stops and a closing stop after them. The root, error
// wrappers, BIND and matrix element links, names and stacks inside a VSTACK and hidden
// controls take none.
class eqCursorStream {
 public:
  // Empties and refills the stops from the root; with a node, clears the selection and makes
  // the node's opening stop current, else follows the region's current node.
  void rebuild(tree* root, tree* node);
  void clear();
  int current_index() const { return current_; }
  void set_current_index(int i) { current_ = i; }
  tree* current_node() const;
  // Makes a stop of the node current: its opening stop when its position is the left end,
  // else its closing stop (or its only one). 0 when the node has no stop.
  int set_current(tree* node);
  const std::vector<tree*>& stops() const { return stops_; }
  int count() const { return static_cast<int>(stops_.size()); }
  tree* stop(int i) const { return i >= 0 && i < count() ? stops_[i] : nullptr; }
  // First occurrence, or -1.
  int index_of(const tree* node) const;
  // The closing stop: the only one of a NAME or NULLO, else the second occurrence, or -1.
  int closing_index(const tree* node) const;
  // Indices of the first and last stop inside an answer display; -1 none.
  int display_first() const { return display_first_; }
  int display_last() const { return display_last_; }
  // The index kept between selection-growth steps; 0 none.
  int remembered() const { return remembered_; }
  void set_remembered(int i) { remembered_ = i; }

  // The node a click puts the cursor on (entry mode 3 also enters graphs), from the node under
  // the pointer at (x, y) in region coordinates.
  tree* nearest_stop(tree* node, int y, int x, int mode);
  // The last placeholder, name or string among the inner stops, else stop 0.
  tree* last_leaf_stop() const;
  // The nearest placeholder or name before the current stop, else the current stop.
  tree* first_leaf_before_current() const;
  // The whole operand before (after) the cursor, for deletion; null when none.
  tree* previous_operand() const;
  tree* next_operand() const;

  // One stop to the left (right): the node reached with its position set, or null at the edge
  // (the current node then turned to that edge).
  tree* step_left();
  tree* step_right();
  // The upward and downward steps (1 when the cursor moved).
  int step_up();
  int step_down();

  // Selection growth: the Space step (keyboard: 1 when called by a Shift extension) and the
  // Shift+Left and Shift+Right extensions.
  int grow(int keyboard);
  void select_left();
  void select_right();
  // The pending-edit word; setCursorBox clears it.
  uint32_t word() const { return word_; }
  void set_word(uint32_t w) { word_ = w; }
  void clear_word() { word_ = 0; }

  void set_owner(eqEditing* owner) { owner_ = owner; }
  eqEditing* owner() const { return owner_; }

 private:
  friend class StopListBuilder;
  void close_stop(tree* node);
  tree* step(int direction);
  int vertical_step(int direction);
  // Stop search above (-1) or below (1) the current node's box; -1 when none.
  int search_vertical(int direction) const;
  // The highest (direction -1) or lowest (1) stop lying within [low, high]; -1 when none.
  int band_stop(int direction, int low, int high) const;
  // Selection growth.
  int box_to(tree* target, int keyboard);
  int operand_step(int keyboard);
  int search_operand_left(int from) const;
  int search_operand_right(int from) const;
  void extend(int direction, bool grows);
  // Shift+Left (direction 0) or Shift+Right (1).
  void select_across(int direction);

  std::vector<tree*> stops_;
  // While the stops are built: how often each node occurs so far.
  std::unordered_map<const tree*, int> occurrences_;
  int current_ = -1;
  int remembered_ = 0;
  int display_first_ = -1;
  int display_last_ = -1;
  uint32_t word_ = 0;
  eqEditing* owner_ = nullptr;
};

// Whether the stop at index i is one a step to the left (direction -1) or right (1) takes.
bool stop_accepted_by_step(const eqCursorStream& s, int i, int direction);

// One saved step of a Shift extension: both ends and the box (the same node twice stands for
// the cursor on that node).
struct eqSavedSelection {
  tree* first = nullptr;
  tree* last = nullptr;
  shpBox box{};
};

// The region's selection: both end nodes and the mark state, with the drag and Shift-extension
// record. The operations that need the region are the region's (eqEditing).
struct eqMarkRecord {
  enum State : int { NONE = -1, PENDING_DELETE = 0, MARKED = 1 };
  tree* first = nullptr;
  tree* last = nullptr;
  int state = NONE;
  shpBox box{};
  shpPoint drag_origin{};
  shpPoint drag_point{};
  int last_direction = 0;  // of the last Shift extension: 0 left, 1 right
  std::vector<eqSavedSelection> saved{};

  bool complete() const { return first != nullptr && last != nullptr; }
  void clear() {
    first = last = nullptr;
    state = NONE;
  }
  // The smallest subtree holding both ends (the cursor never stands on a BIND), or null.
  tree* marked_node() const;
};
using eqDragSelection = eqMarkRecord;

// The codes of cursor moves offered to the environment, and of the directions a region is left.
enum MoveCode { MOVE_LEFT = 0, MOVE_RIGHT = 1, MOVE_UP = 2, MOVE_DOWN = 3, MOVE_HOME = 4, MOVE_END = 5 };

// Where the region's moves go when the cursor leaves it, and the graph trace cursor that may
// take arrow moves.
class eqRegionEnv {
 public:
  virtual ~eqRegionEnv() = default;
  // Move codes: 0 left, 1 right, 2 up, 3 down, 4 Home, 5 End; true when the environment moved.
  virtual bool take_cursor_move(int /*code*/) { return false; }
  // Directions: 0 left, 1 right, 2 up, 3 down.
  virtual void leave_region(int direction) = 0;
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
  // In an e-book being read (unless the check is skipped) an equation delivered with it is cut
  // only inside an expression a reader may edit, never at its top.
  int incut_cmd(int skip_reader_check);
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
  // The region is left: its placeholder's prompt goes from the status line.
  void forget_prompt();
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

  // Surroundings of cursor moves (not owned; null: none). Without them a move out of the
  // region is only recorded (leave_request: 0 left, 1 right, 2 up, 3 down; -1 none).
  void set_region_env(eqRegionEnv* env) { env_ = env; }
  bool offer_cursor_move(int code);
  void leave_region(int direction);
  // The end of every move: the current node's stop becomes current, the operator around it
  // sticky, and the region is redrawn.
  void finish_move();
  int leave_request() const { return leave_request_; }
  void clear_leave_request() { leave_request_ = -1; }

  // The selection's box: the current node's without ends, the common parent's for siblings,
  // else the cached one (recomputed over the stops between the ends).
  shpBox selection_box();
  void recompute_selection_box();
  // One step of a mouse drag at (x, y); ending a drag drops the origin and the saved steps.
  void drag_to(dspGraphicsContext* context, int x, int y);
  void end_drag();
  // After a double click on a name: the selection is being extended again.
  void restart_and_invalidate();
  // Drops selection ends and saved extension steps whose nodes edits have freed.
  void drop_stale_selection();
  shpPoint hit_offsets() const { return {hit_x_, hit_y_}; }

  // InsideSelection.
  void internal_select(int mode, shpPoint local) override { internal_select(nullptr, mode, local.x, local.y); }
  bool is_inside_of_invert_sel_box(shpPoint p) const override;
  void mouse_down(shpPoint p) override { mouse_down(nullptr, p.x, p.y); }
  int selected_node_kind() const override;

 protected:
  eqEditing() { stream_.set_owner(this); }
  eqEditing(const eqEditing&) : InsideSelection() { stream_.set_owner(this); }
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
  eqRegionEnv* env_ = nullptr;
  int leave_request_ = -1;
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
