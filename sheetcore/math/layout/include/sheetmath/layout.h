// The layout of expression trees: each node kind's routine sets the node's box relative to its
// own left edge and baseline after its operands are laid out; the walk visits the tree children
// first, and the placement pass turns the relative boxes into region coordinates.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "sheetcore/colors.h"
#include "sheetcore/geometry.h"
#include "sheetmath/layout_host.h"

class DisplayFormat;
class dspIC;
class tree;
struct LOGFONT;
class tsFont;

// Thrown when the tree is nested too deeply for the thread's stack; what() is a message key.
struct LayoutTooDeep : std::runtime_error {
  LayoutTooDeep() : std::runtime_error("ExpressionTooDeep") {}
};

// Symbol-font codes of the operator glyphs.
namespace opchar {
constexpr unsigned char EQUALS = 0x3D, NOTEQUALS = 0xB9, GTHAN = 0x3E, LTHAN = 0x3C, GTEQ = 0xB3,
                        LTEQ = 0xA3, MINUS = 0x2D, PLUS = 0x2B, CROSS = 0xB4, OPHOLDER = 0x81,
                        ARROW = 0xAE, GLOBEQ = 0xBA, DOT = 0xD7, BULLET = 0xB7;
}

// The walk and the placement pass.
void layout_equation(dspIC* ic, LayoutHost& host, tree* root);
void eqnupk(dspIC* ic, LayoutHost& host, tree* n);
void pack_nerrors(dspIC* ic, LayoutHost& host, tree* n);
// The placement pass: moves every box by its parent's left edge and baseline, then down by dy.
void place_boxes(tree* n, int32_t dy, LayoutHost* host = nullptr);
int32_t layout_vstack(dspIC* ic, LayoutHost& host, tree* stack);
void layout_matrix(dspIC* ic, LayoutHost& host, tree* matrix);

// One script level smaller (and back): the format's depth changes and the current style is
// selected again at the new size.
void step_script_level(dspIC* ic, int by);
// `by` script levels smaller for the scope (layout and drawing share it); a drawing context
// keeps the text colour it had, which selecting the style again would change.
class ScriptLevelScope {
 public:
  explicit ScriptLevelScope(dspIC* ic, int by = 1);
  ~ScriptLevelScope();
  ScriptLevelScope(const ScriptLevelScope&) = delete;
  ScriptLevelScope& operator=(const ScriptLevelScope&) = delete;

 private:
  void keep_text_color();
  dspIC* m_ic;
  int m_by;
  tsryRGBcolor m_color;
  bool m_has_color = false;
};

// Operators, products, fractions and one-operand decorations.
// A graph-product node: the size of its plot's item (0 by 0), or 200 by 250 without one, at
// least as large as its operand, which moves below it.
void pack_graph_product(dspIC* ic, LayoutHost& host, tree* n);
void pack_binary_operator(dspIC* ic, unsigned char ch, shpBox& left, shpBox& right, shpBox& result,
                          bool relational);
void pack_binary_operator(dspIC* ic, tree* n, unsigned char ch);
void packtimes(dspIC* ic, LayoutHost& host, tree* n);
void packdivide(dspIC* ic, tree* n);
void packopholder(dspIC* ic, tree* n);
void packuminus(dspIC* ic, tree* n);
void pack_sqrt(dspIC* ic, tree* n);
void packabsval(dspIC* ic, tree* n);
void packfact(dspIC* ic, tree* n);
void pack_transpose(dspIC* ic, tree* n);
void packconj(dspIC* ic, tree* n);
void packvector_op(dspIC* ic, tree* n);
int GetMultiplyDisplayCode(dspIC* ic, const tree* n);
bool is_tightly_packed_multiply_node(const tree* n);
bool IsNumber(const tree* n);

// Names, scripts, lists and brackets.
bool base_needs_parens(const tree* n);
bool shows_literal_subscript(const tree* name, int special_mode);
// The script levels the layout enters for a node's left and right operands: 1 for the smaller
// operands (limits, scripts, nested fractions), 2 for a literal subscript the display format
// shows small, else 0.
int left_script_levels(const tree* n);
int right_script_levels(const dspIC* ic, const tree* n, int special_mode);
bool parent_of_parens(const tree* n);
// Whether the SEQUENCE chain above the node ends at a BIND that is the left operand of a PLOT.
bool is_plot_axis_sequence(const tree* n);
void packname(dspIC* ic, tree* n, int special_mode);
void packsymbol(dspIC* ic, tree* n, int special_mode);
void packnullo(dspIC* ic, tree* n);
void AddParensIfNeeded(dspIC* ic, tree* n);
void packpower(dspIC* ic, tree* n);
void packsubscript(dspIC* ic, LayoutHost& host, tree* n);
void packmatcol(dspIC* ic, tree* n);
void packfunc(dspIC* ic, tree* n);
void packpair(dspIC* ic, tree* n);
void packrange(dspIC* ic, tree* n);
void packsequence(dspIC* ic, tree* n);
void packsplit(dspIC* ic, tree* n);
void packparens(dspIC* ic, tree* n);
// Fonts the caller owns and deletes (after selecting the previous font back); null when none
// is made.
tsFont* make_stretched_bracket_font(dspIC* ic, const shpBox& box);
tsFont* make_plain_font(dspIC* ic, bool clear_bold, bool clear_italic, bool clear_underline,
                        bool clear_strike_out);
tsFont* make_slanted_operator_font(dspIC* ic, bool slanted);
// The stretched bracket font's height for a content of that height.
int32_t stretched_bracket_height(int32_t content_height);

// Calculus notations.
void packsum(dspIC* ic, tree* n);
void packsigmasum(dspIC* ic, tree* n);
void packvbindsum(dspIC* ic, tree* n);
void packlimit(dspIC* ic, tree* n, int kind);
void packinteg(dspIC* ic, tree* n, int indefinite);
void packderiv(dspIC* ic, tree* n);
void pack_partial_deriv(dspIC* ic, tree* n);
void packnthderiv(dspIC* ic, tree* n);
// The big-operator sign's font height for a character height (and for the sum of elements the
// character width); computed as the extended-precision product, truncated.
int32_t big_operator_font_height(int32_t h, int32_t w, bool sigma_sum);
int32_t big_operator_height_of(int32_t sign_height);
// The limit cells of indefinite integrals (process-wide); the reset frees them for tests.
tree* indefinite_limit_cell(bool upper);
void reset_indefinite_limit_cells();
// Repairs a node's operand shape for the routines that need fixed places.
void repair_bound_shape(tree* n);
void set_integral_kids(tree* n, int indefinite);

// Kinds 71 and above: custom operators and special notations, program statements and lists
// (false for a kind without a layout here).
bool pack_notation_kind(dspIC* ic, LayoutHost& host, tree* n);
bool pack_program_kind(dspIC* ic, LayoutHost& host, tree* n);
// The character of a STRING node nearest to a pixel offset from its left edge, measured at the
// node's own script depth (never the position after the closing quote; 0 for an empty text).
int string_char_at_pixel(dspIC* ic, const tree* n, int32_t px);

// Component nodes: outputs := item, with the inputs below the item.
void pack_component(dspIC* ic, tree* n);

// Definitions, evaluations, answers, plots, sketches and errors.
void packassignment(dspIC* ic, LayoutHost& host, tree* n);
// A definition of a subscripted name by a list of values without an unclosed bracket: the
// values stand in a framed column.
bool is_table_definition(const tree* def);
// Whether a list node holds (part of) the values of such a table definition.
bool is_table_values(const tree* n);
// The control leaf of an evaluation's answer shown as a table:
// COMPUTE(expression, OVALUE(ODISP(value, OPHOLDER(GUI, units)), units)); null otherwise.
tree* answer_table_item(const tree* compute);
void packcompute(dspIC* ic, LayoutHost& host, tree* n);
void packovalue(dspIC* ic, tree* n);
void packodisp(dspIC* ic, LayoutHost& host, tree* n);
void packsolve(dspIC* ic, tree* n);
void packeroot(dspIC* ic, LayoutHost& host, tree* n, bool error_flag);
void packerr(dspIC* ic, LayoutHost& host, tree* n);
void packplot(dspIC* ic, LayoutHost& host, tree* n);
void packsketch(dspIC* ic, LayoutHost& host, tree* n);
// The sketch format's size in pixels and its frame flag (false when the text does not read).
bool read_sketch_size(const char* text, const LayoutHost& host, int* width, int* height, bool* framed);
// The lines of an error wrapper's message as its painter draws them.
int error_message_lines(LayoutHost& host, const tree* wrapper, std::string* text);

// Picture caching: whether a region of that area with this top node gets a cached picture
// (`active`: the region is being edited); the answer's hosted-item questions go to the caller.
enum class CacheItem { None, Picture, NoPicture };
bool should_cache_region(const tree* top, uint32_t area, bool active, CacheItem item);
// Whether the tree looks different while its region is being edited (the document's defaults
// of the multiplication style and the alternative symbols come from `defaults`).
bool tree_display_depends_on_editing(const tree* root, int special_mode, const DisplayFormat& defaults);
// The matrix answer's display: its dimensions and flags against the display styles
// (style 2 table, 1 matrix, 0 automatic; `own_style` < 0 when the region has no format).
bool matrix_shown_as_table(int rows, int cols, bool table_flag, int own_style, int document_style);
