// Menu, palette and context-menu commands of an equation: enabling, the keys they feed (one
// undoable step for a sequence), node-directed display and method choices, the solver's
// methods; and what the document asks of the equation being edited.
#include <algorithm>
#include <cstring>

#include "interp_shared.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "sheetmath/typed_keys.h"

namespace {

// Neither the region nor the document's undo list takes units while the guard lives (the
// document's list stays as it is when it was blocked already).
class UndoPause {
 public:
  explicit UndoPause(eqRegion& region) : region_(region) {
    region_.pause_undo(true);
    docDocument* doc = region.document();
    UndoUnits* units = doc != nullptr ? undo_manager_of(*doc) : nullptr;
    if (units == nullptr || units->blocked()) return;
    units->Enable(false);
    units_ = units;
  }
  ~UndoPause() {
    if (units_ != nullptr) units_->Enable(true);
    region_.pause_undo(false);
  }
  UndoPause(const UndoPause&) = delete;
  UndoPause& operator=(const UndoPause&) = delete;

 private:
  eqRegion& region_;
  UndoUnits* units_ = nullptr;
};

// The current node or the first parent whose type word (masked) is one of the two.
tree* self_or_parent_of(tree* n, uint32_t a, uint32_t b = 0) {
  for (; n != nullptr; n = n->parent)
    if (n->NTYPE() == a || (b != 0 && n->NTYPE() == b)) return n;
  return nullptr;
}

tree* with_alt_display(tree* n) {
  for (; n != nullptr; n = n->parent)
    if ((n->attributes & nattr::ALT_DISPLAY) != 0) return n;
  return nullptr;
}

// The first NAME (pre-order) whose text begins with "polyroots".
tree* polyroots_name(tree* t) {
  if (t == nullptr) return nullptr;
  if (t->type == nw::NAME && t->text != nullptr && std::strncmp(t->text, "polyroots", 9) == 0) return t;
  if (tree* l = polyroots_name(t->left)) return l;
  return polyroots_name(t->right);
}

bool in_range(unsigned id, unsigned lo, unsigned hi) { return id >= lo && id <= hi; }

}  // namespace

void eqRegion::grouped_feed(const char* keys, bool record) {
  if (record) record_undo();
  std::vector<TypedKey> parsed;
  if (!parse_typed_line(keys, parsed)) return;
  UndoPause pause(*this);
  type_keys(*this, parsed);
}

void eqRegion::inverse_or_square(bool inverse) {
  tree* c = getCurrentNode();
  if (c == nullptr) return;
  const bool placeholder = c->NTYPE() == nw::NULLO;
  const int insert_mode = getInsmod();
  if (!placeholder && c->position != POS_RIGHT_END) {
    c->position = POS_RIGHT_END;
    setInsmod(0);
    setCursorBox(c, SIDE_RIGHT);
  }
  key('^', NO_MODIFIERS);
  {
    UndoPause pause(*this);
    tree* now = getCurrentNode();
    if (placeholder && now != nullptr && now->tstAttr(nattr::LEFT_CHILD) && now->parent != nullptr &&
        now->parent->type == nw::POWER && now->parent->right != nullptr && now->parent->right->NTYPE() == nw::NULLO)
      setCurrentNode(now->parent->right);
    if (inverse) {
      key('-', NO_MODIFIERS);
      key('1', NO_MODIFIERS);
    } else {
      key('2', NO_MODIFIERS);
    }
    setInsmod(insert_mode);
  }
}

void eqRegion::one_over_x() {
  tree* c = getCurrentNode();
  if (c != nullptr && c->NTYPE() != nw::NULLO) {
    record_undo();
    UndoPause pause(*this);
    c->position = POS_LEFT_END;
    const int insert_mode = getInsmod();
    setInsmod(1);
    key('/', NO_MODIFIERS);
    if (tree* d = getCurrentNode(); d != nullptr && d->NTYPE() == nw::DIVIDE) {
      tree* numerator = d->left;
      if (numerator != nullptr && numerator->type == nw::UMINUS) numerator = numerator->right;
      if (numerator != nullptr && numerator->NTYPE() == nw::NULLO) setCursorBox(numerator, SIDE_LEFT);
    }
    key('1', NO_MODIFIERS);
    setInsmod(insert_mode);
    if (tree* n = getCurrentNode();
        n != nullptr && n->type == nw::NAME && n->parent != nullptr && n->parent->type == nw::DIVIDE) {
      n->position = insert_mode != 0 ? POS_LEFT_END : POS_RIGHT_END;
      setCursorBox(n->parent, insert_mode != 0 ? SIDE_LEFT : SIDE_RIGHT);
    }
  } else {
    key('1', NO_MODIFIERS);
    UndoPause pause(*this);
    key('/', NO_MODIFIERS);
  }
  cursor_stream().rebuild(get_eqn(), getCurrentNode());
}

void eqRegion::run_command(const EquationCommand& command) {
  switch (command.feed) {
    case Feed::key: key(command.code, NO_MODIFIERS); break;
    case Feed::grouped: grouped_feed(command.keys.c_str()); break;
    case Feed::function: insert_function(command.keys, 1); break;
    case Feed::inverse: inverse_or_square(true); break;
    case Feed::square: inverse_or_square(false); break;
    case Feed::one_over_x: one_over_x(); break;
    case Feed::method:
      if (command.id == 32928) {
        OnSOLVE_AUTO();
        break;
      }
      if (command.code < 0) break;  // the solver's dialogs belong to the window
      if (command.enabling == Enabling::solve_node) set_solve_solution_method(command.code);
      else if (command.id == 32933 || command.id == 32934 || command.id == 32998) set_ode_solution_method(command.code);
      else set_ode_interpolation_method(command.code);
      if (document() != nullptr) document()->document_changed(1);
      break;
  }
}

int eqRegion::node_command(unsigned id, void* extra) {
  tree* c = getCurrentNode();
  tree* node = nullptr;
  bool method = false;
  if (id == 137 || id == 32965) {
    node = self_or_parent_of(c, nw::DERIVATIVE, nw::NTH_DERIVATIVE);
  } else if (in_range(id, 32917, 32921) || id == 32923) {
    node = self_or_parent_of(c, nw::INTEGRAL);
    method = true;
  } else if (id == 32942 || id == 32943) {
    node = polyroots_name(get_eqn());
    method = true;
  } else if (in_range(id, 32944, 32949) || id == 32961 || id == 32997) {
    node = self_or_parent_of(c, nw::TIMES);
  } else if (id == 32966) {
    node = with_alt_display(c);
    if (node != nullptr && node->NTYPE() == nw::NAME) extra = reinterpret_cast<void*>(static_cast<intptr_t>(get_special_mode()));
  } else {
    return -1;
  }
  if (node == nullptr) return 0;
  const int handled = node->OnCmdMsg(id, 0, extra);
  if (method) {
    remerr();
    BlowAwayOldAnswer();
    editing_change_made(node, 1);
    pack_and_invalidate(0);
    return handled != 0 ? 1 : 0;
  }
  if (handled != 0) pack_and_invalidate(0);
  return handled;
}

int eqRegion::OnCmdMsg(unsigned id, int code, void* extra) {
  if (code == -1) {
    // The answer enables it: the document's command state reads it.
    return in_range(id, 700, 999) ? 1 : 0;
  }
  if (code != 0) return 0;
  if (const EquationCommand* command = command_by_id(static_cast<int>(id))) {
    run_command(*command);
    return 1;
  }
  if (id == 32851) {
    set_mode(get_special_mode() != 0 ? 0 : 1);
    return 1;
  }
  const int node_answer = node_command(id, extra);
  return node_answer < 0 ? 0 : node_answer;
}

void eqRegion::set_solve_solution_method(int method) {
  tree* solve = find_solve_name(get_eqn());
  if (solve == nullptr) return;
  uintptr_t word = solve->options | 0x1000;
  solve->options = word;
  if (static_cast<int>(word & 0x1F) != (method & 0x1F)) {
    solve->options = (word & ~uintptr_t{0x1F}) | static_cast<uintptr_t>(method & 0x1F);
    UpdateGetAnswerInvalidate();
  }
}

namespace {

void set_ode_byte(eqRegion& r, int shift, int method) {
  tree* ode = find_ode_name(r.get_eqn());
  if (ode == nullptr) return;
  const auto stored = static_cast<int8_t>((ode->options >> shift) & 0xFF);
  if (stored == static_cast<int8_t>(method)) return;
  ode->options = (ode->options & ~(uintptr_t{0xFF} << shift)) | (static_cast<uintptr_t>(method & 0xFF) << shift);
  r.UpdateGetAnswerInvalidate();
}

}  // namespace

void eqRegion::set_ode_solution_method(int method) { set_ode_byte(*this, 0, method); }
void eqRegion::set_ode_interpolation_method(int method) { set_ode_byte(*this, 8, method); }

void eqRegion::OnSOLVE_AUTO() {
  tree* solve = find_solve_name(get_eqn());
  if (solve == nullptr) return;
  solve->options ^= 0x1000;
  UpdateGetAnswerInvalidate();
  if (document() != nullptr) document()->document_changed(1);
}

// ---- What the document asks of the equation being edited.

std::string eqRegion::bare_name() const {
  const tree* top = topNode();
  if (top == nullptr || top->type != nw::NAME || top->text == nullptr) return {};
  return top->text;
}

bool eqRegion::top_is_evaluation() const {
  const tree* top = topNode();
  return top != nullptr && top->NTYPE() == nw::COMPUTE;
}

bool eqRegion::insertion_allowed() const {
  const tree* c = getCurrentNode();
  return c != nullptr && !is_whole_equation_form(topNode(), false);
}

void eqRegion::insert_function(const std::string& name, int arguments) {
  if (name.empty()) return;
  record_undo();
  UndoPause pause(*this);
  insert_function_call(name.c_str(), arguments < 1 ? 1 : arguments);
  editing_change_made(getCurrentNode(), 1);
  endcmd();
}

void eqRegion::insert_unit_name(const std::string& name) {
  tree* c = getCurrentNode();
  if (c == nullptr || name.empty()) return;
  record_undo();
  if (c->NTYPE() == nw::NAME) {
    if (c->text != nullptr && name == c->text) return;
    set_node_text(c, name.c_str());
    c->position = POS_RIGHT_END;
    editing_change_made(c, 1);
    endcmd();
    return;
  }
  UndoPause pause(*this);
  if (c->NTYPE() != nw::NULLO) insertOpholder();
  for (char ch : name) name_cmd(static_cast<unsigned char>(ch));
}

// ---- Questions of menus and command enabling.

int eqRegion::ok_to_create_graph() {
  tree* top = topNode();
  if (top == nullptr) return 0;
  const uint32_t w = top->NTYPE();
  return is_whole_equation_form(top, true) || w == nw::COMPUTE || w == nw::SOLVE ? 0 : 1;
}

int eqRegion::is_right_part_of_eqn(tree* node, unsigned type) {
  tree* top = get_eqn() != nullptr ? get_eqn()->top_math_node() : nullptr;
  return top != nullptr && top->NTYPE() == type && top->right != nullptr && lies_in(node, top->right) ? 1 : 0;
}

tree* eqRegion::enclosing_matrix_node(tree* node) {
  for (tree* n = node; n != nullptr; n = n->parent)
    if (n->type == nw::INARRAY && n->right != nullptr && lies_in(node, n->right)) {
      tree* m = n;
      while (m != nullptr && m->type == nw::INARRAY) m = m->parent;
      return m;
    }
  return nullptr;
}

int eqRegion::currently_in_matrix() { return enclosing_matrix_node(getCurrentNode()) != nullptr ? 1 : 0; }

int eqRegion::current_node_is_name() {
  const tree* c = getCurrentNode();
  return c != nullptr && c->NTYPE() == nw::NAME ? 1 : 0;
}

int eqRegion::current_node_is_number() {
  const tree* c = getCurrentNode();
  return c != nullptr && c->NTYPE() == nw::NAME && c->is_number() ? 1 : 0;
}

int eqRegion::current_node_style() {
  const tree* c = getCurrentNode();
  return c != nullptr ? c->font_style : 0;
}

int eqRegion::current_expr_is_graphic() {
  return getCurrentNode() != nullptr && get_eqn() != nullptr && is_whole_equation_form(get_eqn()->top_math_node(), false)
             ? 1
             : 0;
}

int eqRegion::current_expr_is_matrix() {
  tree* top = get_eqn() != nullptr ? get_eqn()->top_math_node() : nullptr;
  return top != nullptr && top->NTYPE() == nw::PARENS && top->right != nullptr && top->right->type == nw::INARRAY ? 1
                                                                                                                    : 0;
}

namespace {

// The index of the n-th occurrence (0 first) of a node among the stops, or -1.
int stop_index(const std::vector<tree*>& stops, const tree* node, int n = 0) {
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == node && n-- == 0) return static_cast<int>(i);
  return -1;
}

tree* first_above(tree* n, uint32_t a, uint32_t b) {
  for (tree* p = n; p != nullptr && p->kind() != nk::EROOT; p = p->parent)
    if (p->NTYPE() == a) return p;
  for (tree* p = n; p != nullptr && p->kind() != nk::EROOT; p = p->parent)
    if (p->NTYPE() == b) return p;
  return nullptr;
}

// Whether the scan from the product P towards `from` meets another operand of it than E.
bool product_cut(const std::vector<tree*>& stops, tree* p, tree* e, int from, int to) {
  const bool leaf = p->NTYPE() == nw::NAME || p->NTYPE() == nw::NULLO;
  int i = 0;
  int step = 1;
  if (from < to) {
    i = stop_index(stops, p) + 1;
  } else {
    const int closing = leaf ? stop_index(stops, p) : std::max(stop_index(stops, p, 1), stop_index(stops, p));
    i = closing - 1;
    step = -1;
  }
  for (; i >= 0 && i < static_cast<int>(stops.size()) && (step > 0 ? i < from : i > from); i += step) {
    tree* s = stops[i];
    if (s == e) continue;
    if (e->NTYPE() != nw::NAME) return false;
    if (s->NTYPE() == nw::NAME) return true;
  }
  return e->NTYPE() != nw::NAME;
}

}  // namespace

int eqRegion::check_selection_for_maple() {
  tree* s1 = mark().first;
  tree* s2 = mark().last;
  if (s1 == nullptr || s2 == nullptr) return 0;
  const std::vector<tree*>& stops = cursor_stream().stops();
  const int a = stop_index(stops, s1);
  const int b = stop_index(stops, s2);
  if (first_above(s1, nw::PLUS, nw::MINUS) == nullptr || first_above(s2, nw::PLUS, nw::MINUS) == nullptr) return 0;
  tree* p1 = first_above(s1, nw::TIMES, nw::OPHOLDER);
  tree* p2 = first_above(s2, nw::TIMES, nw::OPHOLDER);
  return (p1 != nullptr && product_cut(stops, p1, s1, a, b)) || (p2 != nullptr && product_cut(stops, p2, s2, b, a)) ? 1
                                                                                                                      : 0;
}
