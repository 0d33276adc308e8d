// The expression-tree node: at most two children, a node-type word, an optional text, the box
// layout gives it, attribute bits, the cursor position while edited and per-kind option words.
#pragma once

#include <cstdint>
#include <functional>

#include "sheetcore/geometry.h"
#include "sheetcore/runtime_class.h"
#include "sheetmath/node_kinds.h"

// Attribute bits.
namespace nattr {
constexpr uint32_t LEFT_CHILD = 0x4;
constexpr uint32_t RIGHT_CHILD = 0x8;
constexpr uint32_t FORMATTED_ANSWER = 0x40;  // built by the number formatter
constexpr uint32_t LINK_BIT = 0x800;         // cleared with the child-side bits
constexpr uint32_t AUTO_FILLED = 0x4000;
constexpr uint32_t HIDDEN = 0x8000;
constexpr uint32_t ALT_DISPLAY = 0x380000;   // bits 19-21
constexpr uint32_t BORROWED = 0x400000;
}  // namespace nattr

// Cursor positions on a node.
constexpr int32_t POS_LEFT_END = -9999;
constexpr int32_t POS_RIGHT_END = -999;

struct SolveState;

class tree : public tsObject {
  TS_DECLARE_SERIAL(tree)

 public:
  explicit tree(uint32_t node_type);
  tree(const tree& other);
  tree& operator=(const tree& other);
  ~tree() override;

  // The binary body of one node (the operands are object references): the first layout, the
  // later one, and the archive slots choosing between them by generation.
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
  void read70(tsArchive& ar);
  void write70(tsArchive& ar, uint16_t version) const;
  void read80(tsArchive& ar);
  void write8andUp(tsArchive& ar, uint16_t version) const;

  // A context-menu command (code 0) or its state query (code -1); 1 when handled.
  virtual int OnCmdMsg(uint32_t id, int code, void* extra);

  // Linking: stores the child and, when not null, makes this node its parent with the
  // child-side bit of the link.
  void hangLeft(tree* child);
  void hangRight(tree* child);

  tree*& Left() { return left; }
  tree*& Right() { return right; }
  char*& Str() { return text; }
  int32_t& Strlen() { return text_capacity; }
  void Strlen(int32_t n) { text_capacity = n; }
  uint32_t NTYPE() const { return type & NTYPE_MASK; }
  int kind() const { return kind_of(type); }
  shpBox getBox() const { return box; }
  int32_t getPos() const { return position; }
  tree* get_rewrite_info() const { return rewrite_info; }
  void set_rewrite_info(tree* t) { rewrite_info = t; }

  // The engine value or object attached to the node (0 when none); kept in an uncollectable
  // collector cell so the collector sees it.
  void* value() const { return value_cell ? *value_cell : nullptr; }
  void set_value(void* v);

  bool tstAttr(uint32_t mask) const { return (attributes & mask) != 0; }
  void setAttr(uint32_t mask) { attributes |= mask; }
  void clrAttr(uint32_t mask) { attributes &= ~mask; }

  // Type-word operations.
  static void SetNType(tree& node, uint32_t word) { node.type = (node.type & 0xFFFF3000u) | word; }
  void SetType(uint32_t word) { type = (type & NTYPE_MASK) | (word & ~NTYPE_MASK); }
  void OrType(uint32_t word) { type |= word & ~NTYPE_MASK; }
  void AndType(uint32_t word) { type &= word | NTYPE_MASK; }
  void ConvertToGUINode() { type = (type & ~0xC0C3u) | nw::GUI; }

  // Position: 1 when p lay outside the text or was negative (other than the two ends).
  int setPos(int32_t p);
  void pos_at_left() { position = POS_LEFT_END; }
  void pos_at_right() { position = POS_RIGHT_END; }
  bool pos_in_the_middle() const { return position != POS_LEFT_END && position != POS_RIGHT_END; }

  tree* rootNode();
  tree* topNode();
  tree* top_math_node();
  uint32_t top_math_node_type();
  tree* main_region_expr();
  tree* compute_node_of_tree();
  tree* get_top_unit_placeholder_tree();

  int MakeAltDisplayCode() const { return static_cast<int>((attributes >> 19) & 7); }
  int is_dead_region() const;
  int is_node_spreadsheet() const;

  // Predicates.
  bool is_function() const;
  bool is_identifier() const;
  bool sym() const;
  bool is_string() const { return NTYPE() == nw::STRING; }
  bool is_tree_answer() const { return NTYPE() == nw::OVALUE; }
  bool isGlobOrDef() const { return NTYPE() == nw::DEFINE || NTYPE() == nw::GLOBEQ; }
  bool is_number() const;
  bool is_solve() const;
  bool is_ode() const;
  bool is_polyroots() const;
  static bool is_solve(const char* name);
  static bool is_ode(const char* name);
  static bool is_polyroots(const char* name);
  bool none_above(int kind) const;
  bool has_solve_options() const { return is_solve() && none_above(nk::SOLVE); }
  bool has_ode_options() const { return is_ode() && none_above(nk::SOLVE); }
  bool has_polyroots_options() const { return is_polyroots(); }
  void set_default_solve_options_for_old_docs();
  bool has_decoration() const;
  bool ReaderEditable() const;
  int UnitNotDeletable() const { return 0; }
  bool is_number_times_number_multiply_node() const;

  // Navigation in reading order.
  tree* goright();
  tree* goleft();
  tree* gorightleaf();
  tree* goleftleaf();
  tree* gorightsib();
  tree* goleftsib();
  tree* inorder_successor();

  // Sequences.
  tree* pick_from_sequence(int n);
  int sequenceOrdinal() const;
  int listl();

  // Post-order walk; true when any call answered true.
  bool visit(const std::function<bool(tree*)>& fn);

  // Turns the node into a NAME holding one character.
  void make_single_char_name(char c);

  const char* text_or_empty() const { return text ? text : ""; }

  // Fields, in the record's order.
  uint32_t type = 0;
  tree* parent = nullptr;
  void** value_cell = nullptr;
  void* legacy_data = nullptr;
  uintptr_t options = 0;  // a pointer for PLOT, SURFACE and the error wrappers
  int32_t option_value = 0;
  int32_t spare = 0;
  int32_t count = 0;
  tree* left = nullptr;
  tree* right = nullptr;
  char* text = nullptr;
  int32_t text_capacity = 0;
  shpBox box;
  uint32_t attributes = 0;
  int16_t breakpoint = 0;
  int32_t font_style = 0;
  int32_t script_depth = 0;
  int32_t position = 0;
  tree* rewrite_info = nullptr;
  int32_t columns = 0;  // a matrix element's column count (kept beside the node link)
  // The solve settings a solve function's name node hands the solver by number (owned, made
  // on first use, released with the node; copies make their own).
  SolveState* solve_state = nullptr;
  int32_t solve_state_handle = 0;
  // Unique to this node for the life of the process: a number that named a freed node whose
  // address a new node reuses does not name the new one.
  uint64_t serial = next_node_serial();

  static uint64_t next_node_serial();
};

// The number under which the name node's solve settings cross the engine (made on first use,
// holding the node's options word); 0 when memory is exhausted.
int32_t solve_state_number(tree* name);

// Hangs `replacement` where `old` hangs: on the left of old's parent when old is its left
// operand (an error wrapper's left link to a node that hangs elsewhere does not count), else on
// its right. Nothing for a node without a parent; old keeps its parent link.
void hang_where(tree* old, tree* replacement);
// The same, and old's parent link cleared.
void replace_operand(tree* old, tree* replacement);

// A matrix element node keeps its column count where other kinds keep a node link.
int32_t matrix_columns(const tree* inarray);
void set_matrix_columns(tree* inarray, int32_t columns);

// Sequence size (a SEQUENCE counts its children's sizes; null 0) and depth.
int sequence_size(const tree* t);
int sequence_depth(const tree* t);

// Searches, pre-order, first hit (null when none).
tree* find_solve_name(tree* t);
tree* find_ode_name(tree* t);
tree* find_polyroots_name(tree* t);
tree* find_kind(tree* t, int kind);
// Nearest ancestor-or-self of a node type (masked with NTYPE_MASK).
tree* ancestor_of_type(tree* t, uint32_t node_type);
tree* ancestor_integral(tree* t);
tree* ancestor_derivative(tree* t);
tree* ancestor_with_alt_display(tree* t);
// Whether `node` lies in `root`'s tree (explicit stack of 1500 entries; deeper answers false).
bool tree_contains(const tree* root, const tree* node);
// Whether the tree holds no LPAREN node.
bool no_lparen(const tree* t);
// Whether `node` is the node linked by its region's top error wrapper or lies below it.
bool is_error_subexpression(tree* node);

// Matrices: the element at 1-based row r and column c (null when out of range); the next and
// previous element in reading order within rows.
tree* matrix_element(tree* first_inarray, int r, int c);
tree* matrix_adjacent(tree* element, bool next);
