// The context-sensitive equal sign: '=' after a name the engine does not know, or at an
// operator placeholder between a name and its value, makes a definition instead of an
// evaluation.
#include <cstring>
#include <string>

#include "app/sheet_core.h"
#include "interp_shared.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_names.h"
#include "valuetemplates/template_reader.h"
#include "values/views.h"

namespace context_equal {

bool is_or_lies_in_kind(const tree* n, int kind) {
  for (; n != nullptr; n = n->parent)
    if (n->kind() == kind) return true;
  return false;
}

bool at_left_end(const tree* n) {
  return n->position == POS_LEFT_END || n->position == SIDE_LEFT ||
         ((n->kind() == nk::NAME || n->kind() == nk::STRING) && n->position == 0);
}

bool at_right_end(const tree* n) {
  if (n->position == POS_RIGHT_END || n->position == SIDE_RIGHT) return true;
  if ((n->kind() == nk::NAME || n->kind() == nk::STRING) && n->text != nullptr)
    return n->position >= static_cast<int32_t>(std::strlen(n->text));
  return false;
}

// Whether the side of op that n lies on (up to the root), or 0 when n is not below op.
int side_below(const tree* n, const tree* op) {
  for (const tree* c = n; c != nullptr && c->parent != nullptr && c->kind() != nk::EROOT; c = c->parent) {
    if (c->parent != op) continue;
    return op->left == c ? 1 : 2;
  }
  return 0;
}

// Whether typing at the cursor node may replace the operator placeholder op.
bool may_replace_opholder(const tree* c, const tree* op) {
  if (c == nullptr || op == nullptr) return false;
  if (c->kind() == nk::NAME && c->text != nullptr && c->position > 0 &&
      c->position < static_cast<int32_t>(std::strlen(c->text)))
    return false;
  const int side = side_below(c, op);
  if (side == 2 && at_right_end(c)) return false;
  if (side == 1 && at_left_end(c)) return false;
  if (c->kind() == nk::NAME && c->parent != nullptr && c->parent->kind() == nk::PAIR && c->parent->left == c &&
      c->parent->right != nullptr && c->parent->right->kind() == nk::PARENS && at_right_end(c))
    return false;
  return true;
}

bool is_matrix(const tree* t) {
  return t != nullptr && t->NTYPE() == nw::PARENS && t->right != nullptr && t->right->type == nw::INARRAY;
}

// The name a definition of the top node would define: an identifier, or the identifier that
// names a function application.
std::string defined_name(const tree* top) {
  if (top == nullptr) return {};
  if (top->kind() == nk::PAIR) return mangled_name(top->left);
  return mangled_name(top);
}

// Whether a math region before `region` in reading order defines the name: its value may be an
// error, which the engine also answers as "undefined variable", but the name is defined there
// and its evaluation shows that.
bool defined_before(eqRegion& region, const std::string& name) {
  for (eqRegion* r = region.get_preceding_eq_region(); r != nullptr; r = r->get_preceding_eq_region()) {
    const tree* top = r->get_eqn() != nullptr ? r->get_eqn()->top_math_node() : nullptr;
    if (top == nullptr || (top->NTYPE() != nw::DEFINE && top->NTYPE() != nw::GLOBEQ)) continue;
    if (defined_name(top->left) == name) return true;
  }
  return false;
}

const char* error_message_of(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v) || v->type != Err) return nullptr;
  const sString* d = reinterpret_cast<const sError*>(v)->description;
  return d != nullptr ? d->data.val : nullptr;
}

}  // namespace context_equal

int eqRegion::currently_on_identifier() {
  const tree* c = getCurrentNode();
  return c != nullptr && c->is_identifier() ? 1 : 0;
}

void eqRegion::insert_assign() {
  command_code_ = ':';
  define_cmd();
}

int eqRegion::insert_define() {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  tree* p = c->parent;
  const bool on_identifier = currently_on_identifier() != 0 && p != nullptr && p->kind() == nk::EROOT;
  tree* top_math = get_eqn() != nullptr ? get_eqn()->top_math_node() : nullptr;
  const bool in_matrix = context_equal::is_or_lies_in_kind(c, nk::INARRAY) || current_expr_is_matrix() != 0;
  const bool matrix_flag = in_matrix && context_equal::is_matrix(top_math);
  const bool special_name = context_equal::is_or_lies_in_kind(c, nk::SUBSCRIPT) || matrix_flag ||
                            context_equal::is_or_lies_in_kind(c, nk::CHEMELEM);
  if (on_identifier || in_matrix || special_name) {
    int made = 0;
    tryInsert(0, 0, 0, &made);
    return made;
  }
  tree* top = topNode();
  for (tree* n = p; n != nullptr && n->kind() != nk::EROOT && n->kind() != nk::PARENS; n = n->parent) {
    if (n->NTYPE() != nw::OPHOLDER || n != top || !context_equal::may_replace_opholder(c, n)) continue;
    const tree* l = n->left;
    const bool name_or_matrix = l != nullptr && (l->is_identifier() || context_equal::is_matrix(l));
    if (!name_or_matrix) continue;
    remerr();
    insert_assign();
    return 1;
  }
  return 0;
}

int eqRegion::tryInsert(int, int, int, int* made) {
  if (made != nullptr) *made = 0;
  if (theDll().GetCtxtEqual() == 0) return 1;
  const std::string name = context_equal::defined_name(topNode());
  docDocument* doc = document();
  ICEngServer2* engine = doc != nullptr ? doc->engine() : nullptr;
  if (name.empty() || engine == nullptr) return 1;
  ItsAllocator* gc = doc->allocator();
  if (gc == nullptr) return 1;
  // The engine's notices about the probe are not the region's.
  const bool messages_were_off = doc->compute_messages_off();
  doc->disable_compute_messages(true);
  Anyval* form = anyval_format(gc, "(-EVAL %i)", name.c_str());
  ceComputeRequest* probe = form != nullptr ? ceComputeRequest::mk(gc, _Eval, form, nullptr, nullptr, false) : nullptr;
  sAnyval* value = nullptr;
  if (probe != nullptr) {
    if (engine_handle != -3) {
      if (SUCCEEDED(engine->update(static_cast<int32_t>(engine_handle), probe)))
        engine->getValue(static_cast<int32_t>(engine_handle), &value);
      // The region stays a placeholder until its equation is sent again.
      ceComputeRequest* placeholder = ceComputeRequest::mk(gc, static_cast<Cons*>(nullptr));
      if (placeholder != nullptr) engine->update(static_cast<int32_t>(engine_handle), placeholder);
      or_status(CHANGED);
    } else {
      // A region not yet in the engine asks at its place in reading order through a request
      // of its own, taken out again.
      eqRegion* before = get_preceding_eq_region();
      while (before != nullptr && before->engine_handle == -3) before = before->get_preceding_eq_region();
      int32_t handle = 0;
      const HRESULT hr = before != nullptr
                             ? engine->addAfter(static_cast<int32_t>(before->engine_handle), probe, &handle)
                             : engine->addBefore(-2, probe, &handle);
      if (SUCCEEDED(hr) && handle != 0) {
        engine->getValue(handle, &value);
        int32_t previous = 0;
        engine->remove(handle, &previous);
      }
    }
  }
  const char* message = context_equal::error_message_of(value);
  if (message != nullptr && std::strcmp(message, "undefined variable") == 0 &&
      !context_equal::defined_before(*this, name)) {
    insert_assign();
    if (made != nullptr) *made = 1;
  }
  doc->disable_compute_messages(messages_were_off);
  return 1;
}
