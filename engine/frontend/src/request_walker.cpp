#include "request_walker.h"

#include <cstdio>

#include "valuehelpers/value_kinds.h"
#include "valuetemplates/template_reader.h"

namespace {

bool in_atom_set(const AnyvalAST* t) {
  if (t == nullptr) return false;
  switch (t->type) {
    case TOKEN_BOOL_OP:
    case TOKEN_LAMBDA:
    case TOKEN_ID:
    case TOKEN_COMPLEX:
    case TOKEN_ANY:
      return true;
    default:
      return false;
  }
}

bool in_expression_set(const AnyvalAST* t) {
  return in_atom_set(t) || (t != nullptr && t->type == TOKEN_LIST);
}

// The trial parse #(LIST X): a list whose first child has type X.
bool list_headed_by(const AnyvalAST* t, int32_t type) {
  return t != nullptr && t->type == TOKEN_LIST && t->down != nullptr && t->down->type == type;
}

int32_t location_of(const Anyval* list) { return is_kind(list, List) ? as<sList>(list)->_error : 0; }

// The number of children before the closing NULL_NODE.
int element_count(const AnyvalAST* first) {
  int n = 0;
  for (const AnyvalAST* c = first; c != nullptr && c->type != TOKEN_NULL_NODE; c = c->right) ++n;
  return n;
}

}  // namespace

void CRequestWalker::mismatch(const AnyvalAST* t, const char* expected) {
  std::string text = "unexpected ";
  text += t != nullptr ? token_name(t->type) : "end of list";
  if (expected != nullptr) {
    text += ", expecting ";
    text += expected;
  }
  throw Mismatch{text};
}

void CRequestWalker::report(const Mismatch& m) {
  ++errors_;
  std::fprintf(stderr, "request walker: %s\n", m.message.c_str());
}

void CRequestWalker::request(AnyvalAST* t, WalkActions& actions) {
  actions_ = &actions;
  errors_ = 0;
  if (t == nullptr) return;
  try {
    switch (t->type) {
      case TOKEN_GIVEN:
        actions.onGiven();
        return;
      case TOKEN_PLACEHOLDER:
      case TOKEN_UNIT_MODIFY:
        return;
      case TOKEN_DEF:
        def(t, false);
        return;
      case TOKEN_GLOBDEF:
        def(t, true);
        return;
      case TOKEN_EVAL:
        eval(t);
        return;
      default:
        break;
    }
    if (list_headed_by(t, TOKEN_BOOL_OP)) {
      constraint(t);
      actions.onConstraintEnd();
      return;
    }
    if (!in_expression_set(t)) mismatch(t, "a request");
    expr(t);
    actions.onOther();
  } catch (const Mismatch& m) {
    report(m);
  }
}

void CRequestWalker::def(AnyvalAST* t, bool global) {
  Anyval* l = nullptr;
  Anyval* r = nullptr;
  try {
    AnyvalAST* left = t->down;
    if (left == nullptr) mismatch(left, "a left side");
    l = lhs(left);
    r = expr(left->right);
  } catch (const Mismatch& m) {
    report(m);
    return;
  }
  if (global)
    actions_->onGlobalDefinition(l, r);
  else
    actions_->onDefinition(l, r);
}

void CRequestWalker::eval(AnyvalAST* t) {
  Anyval* e = expr(t->down);
  actions_->onEvaluation(e);
}

Anyval* CRequestWalker::lhs(AnyvalAST* t) {
  if (t != nullptr && t->type == TOKEN_LIST) {
    Anyval* v = list(t);
    actions_->onSubscriptIndices(v);
    return v;
  }
  return expr(t);
}

void CRequestWalker::constraint(AnyvalAST* t) {
  Anyval* op = nullptr;
  Anyval* e = nullptr;
  try {
    AnyvalAST* head = t->down;  // BOOL_OP, as the trial parse found
    op = head->value;
    AnyvalAST* operand = head->right;
    constraintOperand(operand);
    if (operand == nullptr) mismatch(operand, "a right operand");
    AnyvalAST* right = operand->right;
    if (!in_expression_set(right)) mismatch(right, "an expression");
    e = expr(right);
  } catch (const Mismatch& m) {
    report(m);
    return;
  }
  actions_->onComparison(op, e);
}

void CRequestWalker::constraintOperand(AnyvalAST* t) {
  if (list_headed_by(t, TOKEN_BOOL_OP)) {
    constraint(t);
    return;
  }
  try {
    if (!in_expression_set(t)) mismatch(t, "an expression");
  } catch (const Mismatch& m) {
    report(m);
    return;
  }
  actions_->onFirstOperand(expr(t));
}

Anyval* CRequestWalker::expr(AnyvalAST* t) {
  try {
    if (in_atom_set(t)) return t->value;
    if (list_headed_by(t, TOKEN_BLOCK_CLOSE)) return blockClose(t);
    if (list_headed_by(t, TOKEN_LAMBDA)) return lambda(t);
    if (t != nullptr && t->type == TOKEN_LIST) return list(t);
    mismatch(t, "an expression");
  } catch (const Mismatch& m) {
    report(m);
  }
  return nullptr;
}

Anyval* CRequestWalker::blockClose(AnyvalAST* t) {
  AnyvalAST* keyword = t->down;
  Cons* arguments = elements(keyword->right, nullptr);
  return actions_->onBlockClose(location_of(t->value), keyword->value, arguments);
}

Anyval* CRequestWalker::lambda(AnyvalAST* t) {
  ItsAllocator* gc = actions_->allocator();
  AnyvalAST* item = t->down->right;
  // The worksheet's lambda notation carries its options first: (-lambda options params body).
  Anyval* options = nullptr;
  const bool has_options = element_count(item) == 3;
  if (has_options) {
    options = expr(item);
    item = item->right;
  }
  Anyval* p = nullptr;
  try {
    if (item == nullptr || item->type != TOKEN_LIST) mismatch(item, "a parameter list");
    p = list(item);
  } catch (const Mismatch& m) {
    report(m);
  }
  actions_->onParameters(p);
  Anyval* b = expr(item != nullptr ? item->right : nullptr);
  if (has_options) return anyval_format(gc, "(-lambda %a %a %a)", options, p, b);
  return anyval_format(gc, "(-lambda %a %a)", p, b);
}

Anyval* CRequestWalker::list(AnyvalAST* t) {
  const int errors = errors_;
  const sCons* same = first_cell(t->value);
  Cons* e = elements(t->down, &same);
  // A list whose every element came back as it was is the request's own list.
  if (same != nullptr && errors_ == errors) return t->value;
  return value_of(aList::mk(actions_->allocator(), e, location_of(t->value)));
}

Cons* CRequestWalker::elements(AnyvalAST* t, const sCons** same) {
  ItsAllocator* gc = actions_->allocator();
  Cons* first = nullptr;
  Cons* last = nullptr;
  auto append = [&](Anyval* v) {
    Cons* cell = Cons::mk(gc, v, nullptr);
    if (last == nullptr)
      first = cell;
    else
      last->_tl = cell;
    last = cell;
  };
  // While the elements come back unchanged (same walks the original cells) nothing is copied;
  // at the first change the cells before it are copied and the rest appended as they come.
  const sCons* const original = same != nullptr ? *same : nullptr;
  const sCons* at = original;
  bool copying = same == nullptr || original == nullptr;
  try {
    for (; in_expression_set(t); t = t->right) {
      Anyval* v = expr(t);
      if (!copying && at != nullptr && at->_hd == v) {
        at = at->_tl;
        continue;
      }
      if (!copying) {
        copying = true;
        for (const sCons* c = original; c != at; c = c->_tl) append(static_cast<Anyval*>(c->_hd));
      }
      append(v);
    }
    if (t == nullptr || t->type != TOKEN_NULL_NODE) mismatch(t, "an expression");
  } catch (const Mismatch& m) {
    report(m);
  }
  if (!copying && at == nullptr) return const_cast<Cons*>(static_cast<const Cons*>(original));
  if (!copying)
    for (const sCons* c = original; c != at; c = c->_tl) append(static_cast<Anyval*>(c->_hd));
  if (same != nullptr) *same = nullptr;
  return first;
}
