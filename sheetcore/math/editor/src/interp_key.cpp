// The equation interpreter: one key code turned into one edit, through the three command tables
// and default typing, with the undo snapshot taken around it; arrows and the region moves.
#include <cstdio>
#include <cstring>

#include "app/busy_section.h"
#include "platform/message_texts.h"
#include "sheetcore/key_modifiers.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "interp_shared.h"

namespace {

bool is_delete_code(int code) { return code == CMD_DELETE || code == CMD_FDELETE; }

// The codes that reach the interpreter as keys: characters and the commands of the table.
bool is_key_code(int code) {
  if (code > 0) return code < 256;
  for (const EquationCommand& c : equation_commands())
    if (c.group == CommandGroup::keys && c.code == code) return true;
  return false;
}

}  // namespace

bool eqRegion::knows_key(int code) const { return is_key_code(code); }

void eqRegion::key(int code, const char* argument) {
  // A request to leave belongs to the key that made it.
  clear_leave_request();
  if (is_arrow_key(code)) {
    shpPoint ignored;
    handle_arrow_at(code, argument, ignored);
    return;
  }
  keyInternal(code, argument);
}

bool eqRegion::handle_arrow(int code, shpPoint& leave_at) { return handle_arrow_at(code, NO_MODIFIERS, leave_at); }

bool eqRegion::take_leave_request(shpPoint& leave_at) {
  const int direction = leave_request();
  if (direction < 0) return false;
  clear_leave_request();
  // Where the arrow keys leave the region in the same direction.
  const shpBox box = getBox();
  const int baseline = box.alignPtY() - box.top();
  switch (direction) {
    case MOVE_LEFT: leave_at = {-1, baseline}; break;
    case MOVE_RIGHT: leave_at = {box.right() - box.left() + 1, baseline}; break;
    case MOVE_UP: leave_at = {0, -1}; break;
    default: leave_at = {0, box.bottom() - box.top() + 1}; break;
  }
  return true;
}

void eqRegion::keyInternal(int code, const char* argument) {
  if (code == CMD_HOME || code == CMD_END) {
    const KeyModifiers m = read_key_modifiers(argument);
    if (code == CMD_HOME) tsUPREGION_CMD(m.ctrl, m.alt, m.shift);
    else tsDOWNREGION_CMD(m.ctrl, m.alt, m.shift);
    return;
  }
  if (is_computing() || fetching_answer_) return;
  BeforeKey();
  command_code_ = code;
  command_argument_ = argument != nullptr ? argument : "";
  nullo_deleted_ = 0;
  if (tsProcessCommand3(code)) return;
  tree* current = getCurrentNode();
  if (current == nullptr) return;
  int force = 0;
  if (!is_delete_code(code)) clear_delete_state();
  if (current->NTYPE() == nw::GUI) return;

  // Keys inside the displayed result of a symbolic evaluation.
  tree* in_result = nullptr;
  for (tree* n = current; n != nullptr && n->kind() != nk::EROOT; n = n->parent) {
    if (n->NTYPE() != nw::ODISP) continue;
    if (code == ' ' || (code == CMD_TAB && current->NTYPE() == nw::NULLO)) {
      in_result = n;
      break;
    }
    tree* evaluation = current->compute_node_of_tree();  // the evaluation holding the result
    if (evaluation == nullptr) return;
    if (is_delete_code(code)) remove_evaluation(evaluation);
    else if (code == CMD_TAB) tab_cmd();
    else eq_beep();
    return;
  }

  // Keys inside the result of a solve: the solve goes, its left side stays.
  tree* top = topNode();
  if (top != nullptr && top->NTYPE() == nw::SOLVE && top->right != nullptr && code != ' ' && code != '=' &&
      code != CMD_EVALU && code != CMD_KEY_EVALU && code != CMD_TAB) {
    for (tree* n = current; n != nullptr && n->kind() != nk::EROOT; n = n->parent) {
      if (n == top->right) {
        remove_evaluation(top);
        return;
      }
    }
  }

  const bool on_result = current->NTYPE() == nw::OVALUE || current->NTYPE() == nw::ODISP || in_result != nullptr;
  if (on_result && is_delete_code(code)) {
    if (delete_state() == 0 && mark().state != eqMarkRecord::PENDING_DELETE) {
      force = 1;
    } else if (tree* unit = get_eqn()->get_top_unit_placeholder_tree()) {
      setCurrentNode(unit);
      current = unit;
    }
  }

  // Typing over an evaluation of a name turns it into a definition of that name.
  bool converted = false;
  const bool left_of_value = current->NTYPE() == nw::NULLO && current->parent != nullptr &&
                             current->parent->NTYPE() == nw::OVALUE && current->parent->left == current;
  if ((current->NTYPE() == nw::COMPUTE || current->NTYPE() == nw::ODISP || left_of_value) && code != ' ' &&
      code != CMD_TAB && code != CMD_BACKTAB) {
    tree* t = get_eqn()->top_math_node();
    if (t == nullptr || (t->NTYPE() != nw::COMPUTE && t->NTYPE() != nw::SOLVE)) {
      eq_assert("top_math_node is COMPUTE or SOLVE");
    } else if (tree* l = t->left;
               l != nullptr && ((l->NTYPE() == nw::NAME && l->sym()) || l->kind() == nk::CHEMELEM ||
                                l->NTYPE() == nw::SUBSCRIPT)) {
      record_undo();
      tree* define = buynode(nw::DEFINE);
      tree* placeholder = nullo();
      t->left = nullptr;
      define->hangLeft(l);
      define->hangRight(placeholder);
      replace_tree_by_tree(t, define);
      if (define->parent == nullptr) ecb::replaceNode(t, define);  // hung by nobody yet
      placeholder->position = POS_LEFT_END;
      setCurrentNode(placeholder);
      t->parent = nullptr;
      selltree(t);
      cursor_stream().rebuild(get_eqn(), nullptr);
      converted = true;
      current = placeholder;
    }
  }

  const bool in_value = current->NTYPE() == nw::OVALUE || current->NTYPE() == nw::ODISP ||
                        (current->parent != nullptr && current->parent->NTYPE() == nw::OVALUE &&
                         current->parent->left == current);
  const bool dispatch = force == 1 || code == ' ' || (!in_value || (code == CMD_EQUATION && current->NTYPE() == nw::OVALUE));
  if (dispatch) {
    tree* snapshot = nullptr;
    int index = 0;
    const int was_empty = static_cast<int>(flags() & 1u);
    if (code != ' ' && !converted && topNode() != nullptr) {
      snapshot = copytree(topNode());
      if (snapshot != nullptr) snapshot->parent = nullptr;
      index = cursor_stream().current_index();
    }
    cmd_dispatch(code);
    if (snapshot != nullptr) {
      if (delete_state() == 0 && undo_paused_ == 0) {
        if (undo_recorder_ != nullptr)
          undo_recorder_->record(snapshot, index, was_empty);
        else
          record_equation_edit(*this, snapshot, index);
      }
      selltree(snapshot);
    }
    tree* now = getCurrentNode();
    if (now != nullptr && code != ' ' && delete_state() == 0 && tree_contains(get_eqn(), now)) {
      const int32_t p = now->position;
      cursor_stream().rebuild(get_eqn(), now);
      if (!(now->NTYPE() == nw::PARENS && p == POS_RIGHT_END && is_delete_code(code))) now->position = p;
      cursor_stream().set_current(now);
      now->position = p;
    }
  }
  AfterKey();
}

void eqRegion::record_undo() {
  if (undo_paused_ != 0 || topNode() == nullptr) return;
  if (undo_recorder_ != nullptr)
    undo_recorder_->record(topNode(), cursor_stream().current_index(), 0);
  else
    record_equation_edit(*this, topNode(), cursor_stream().current_index());
}

void eqRegion::remove_evaluation(tree* e) {
  setCurrentNode(get_eqn());
  BlowAwayOldAnswer();
  record_undo();
  remerr();  // the error wrappers above go with the evaluation they blame
  tree* l = e->left;
  e->left = nullptr;
  if (l != nullptr) l->parent = nullptr;
  selltree(e->right);
  e->right = nullptr;
  tree* above = e->parent;
  if (above != nullptr) {
    if (above->left == e) above->left = nullptr;
    if (above->right == e) above->right = nullptr;
  }
  sellnode(e);
  if (l == nullptr) l = nullo();
  get_eqn()->hangRight(l);
  l->clrAttr(nattr::LEFT_CHILD);
  setCurrentNode(l);
  cursor_stream().rebuild(l, nullptr);
  cursor_stream().rebuild(get_eqn(), l);
  editing_change_made(l, 1);
  pack_and_invalidate(0);
}

int eqRegion::tsProcessCommand3(int code) {
  if (code == CMD_INSERT) {
    swap_cursor_side();
    return 1;
  }
  if (code == CMD_REFRESH) {
    killans();
    or_status(0x600);
    remerr();
    invalidate_window_rect(1);
    return 1;
  }
  return 0;
}

int eqRegion::tsProcessCommand1(int code) {
  switch (code) {
    case '=': show_cmd(); return 1;
    case '@': make_graph_cmd(0); return 1;
    case CMD_CREATEPOLAR: make_graph_cmd(1); return 1;
    case CMD_CREATESURFACE:
    case CMD_CREATECONTOUR:
    case CMD_CREATEXYZ:
    case CMD_CREATEVECTOR:
    case CMD_CREATEBAR3D: Create3DPlot(code); return 1;
    case CMD_CREATESKETCH: surface_or_sketch_key(); return 1;
    case CMD_WIDTH: width_cmd(); return 1;
    case -60:
    case -61:
    case -62:
    case -75: eq_assert("0"); return 1;
    default: return 0;
  }
}

int eqRegion::tsProcessCommand2(int code) {
  switch (code) {
    case ' ': space_cmd(); return 1;
    case ',': comma_cmd(); return 1;
    case ':':
    case '~': define_cmd(); return 1;
    case CMD_IM: insert_im_cmd(); return 1;
    case CMD_PI: insert_pi_cmd(); return 1;
    case CMD_INFINITY: insert_infinity_cmd(); return 1;
    case CMD_DELETE:
    case CMD_FDELETE: delete_cmd(code); return 1;
    case CMD_PARENTHESES: brackreq_cmd(); return 1;
    case CMD_BACKTAB: backtab_cmd(); return 1;
    case CMD_TAB: tab_cmd(); return 1;
    case CMD_EQUATION: equation_cmd(); return 1;
    case CMD_APPLY_GREEK_FONT: apply_greek_font_cmd(); return 1;
    case CMD_APPLY_FONTSTYLE: apply_font_cmd(); return 1;
    case CMD_MATRIX: {
      int rows = 0, columns = 0;
      if (std::sscanf(command_argument_.c_str(), "%d %d", &rows, &columns) != 2) {
        cmdexit();
        return 1;
      }
      matrix_cmd(0, rows, columns);
      return 1;
    }
    default: return 0;
  }
}

void eqRegion::cmd_dispatch(int code) {
  tree* c = getCurrentNode();
  const bool in_string = c != nullptr && c->NTYPE() == nw::STRING && c->pos_in_the_middle();
  if ((in_string || get_special_mode() != 0) && !is_delete_code(code)) {
    name_cmd(code);
    return;
  }
  if (tsProcessCommand1(code) || tsProcessCommand2(code)) return;
  default_cmd_process();
}

void eqRegion::fix_auto_above() {
  tree* n = getCurrentNode();
  for (int level = 0; n != nullptr && level < 6; ++level, n = n->parent) {
    if (!n->tstAttr(nattr::AUTO_FILLED)) continue;
    setCurrentNode(fixAuto(n));
    auto_paren_counters_[0] = auto_paren_counters_[1] = 0;
    return;
  }
}

void eqRegion::default_cmd_process() {
  tree* c = getCurrentNode();
  const int code = command_code_;
  const uint32_t t = c->NTYPE();
  const bool whole = t == nw::COMPUTE || t == nw::DEFINE || t == nw::PLOT || t == nw::GLOBEQ || t == nw::SURFACE ||
                     t == nw::SKETCH || c->kind() == nk::LOOMWORK || c->kind() == nk::VEXO;
  // A key with no place at the cursor ends here; the status line says why, so that it is not
  // lost without a word.
  if (whole && mark().state != eqMarkRecord::PENDING_DELETE) {
    set_busy_status_text(Msg("KeyOnWholeEquation"));
    endcmd();
    return;
  }
  const uint32_t code_type = code_node_type(code);
  if (t != nw::NULLO && ((code_type & NTYPE_MASK) == nw::BREAK || (code_type & NTYPE_MASK) == nw::CONTINUE)) {
    set_busy_status_text(Msg("BreakNeedsPlaceholder"));
    endcmd();
    return;
  }
  const int inserted = insertOpholderIfNeeded();
  const int ch = code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
  (void)ch;  // case is kept in names: the lowered code only chooses the operator
  c = getCurrentNode();
  if (c->type == nw::VSTACK && compile_flag(get_eqn())) {
    endcmd();
    return;
  }
  editing_change_made(c, 1);
  if (inserted != 0 && code_type == 0) {
    name_cmd(code);
    return;
  }
  fix_auto_above();
  if (nullo_deleted_ == 0 && legacy_read_depth() == 0) {
    tree_cmd_process(inserted);
    set_expand_mode(1);
  } else if (oldway(code, 0) == 0) {
    set_expand_mode(1);
  }
}

bool eqRegion::handle_arrow_at(int code, const char* argument, shpPoint& leave_at) {
  const KeyModifiers m = read_key_modifiers(argument);
  const shpBox box = getBox();
  const int baseline = box.alignPtY() - box.top();
  bool leaves = false;
  tree* c = getCurrentNode();
  const bool embedded = (flags() & RF_SLAVE) != 0 && c != nullptr && c == topNode() &&
                        (c->kind() == nk::NAME || c->kind() == nk::STRING);
  switch (code) {
    case CMD_RIGHT:
      if (m.ctrl || m.alt) jump_move(1);
      else if (m.shift) cursor_stream().select_right();
      else if (embedded && c->position == POS_RIGHT_END) {
        leave_at = {0, baseline};
        leaves = true;
      } else if (eqn_logical_right() == 1) {
        leave_at = {box.right() - box.left() + 1, baseline};
        leaves = true;
      }
      break;
    case CMD_LEFT:
      if (m.ctrl || m.alt) jump_move(0);
      else if (m.shift) cursor_stream().select_left();
      else if ((embedded && c->position == POS_LEFT_END) || eqn_logical_left() == 1) {
        leave_at = {-1, baseline};
        leaves = true;
      }
      break;
    case CMD_DOWN:
      if (!m.shift && !m.ctrl && !m.alt && eqn_logical_down() == 1) {
        leave_at = {0, box.bottom() - box.top() + 1};
        leaves = true;
      }
      break;
    case CMD_UP:
      if (!m.shift && !m.ctrl && !m.alt && eqn_logical_up() == 1) {
        leave_at = {0, -1};
        leaves = true;
      }
      break;
    default: break;
  }
  AfterKey();
  return leaves;
}

void eqRegion::tsUPREGION_CMD(int, int, int) { cursor_home(); }
void eqRegion::tsDOWNREGION_CMD(int, int, int) { cursor_end(); }
