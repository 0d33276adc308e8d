// The pattern rules of the delete keys: each rule is a tree pattern anchored at the cursor, a
// key and a rewrite of the matched subtree; the rules are tried family by family in order.
#include <cstring>

#include "delete_support.h"
#include "sheetcore/runtime_class.h"
#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_pattern.h"

namespace {

constexpr int B = DEL_BACK;
constexpr int D = DEL_FORWARD;

// The rewrites (R is the matched root, C the current node).
enum class Rw {
  M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, X1, E1, E2, E3, E4, E5, E6, F1, F2, F3, A1, A2, A3,
  O1, O2, O3, O4, O5, O6, P1, S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, W1, W2,
  // The region-level backspace rules.
  APP_PLACEHOLDER, REGROUP_SEQUENCE, REGROUP_PLUS, MERGE_AROUND,
};

// Extra conditions some rules carry (on the current node's parent P).
enum class When { ALWAYS, P_SEQUENCE_LEFT_NOT_SEQUENCE, P_SUM_LEFT_NOT_SUM };

struct Rule {
  const char* text;
  int key;
  Rw rewrite;
  When when = When::ALWAYS;
};

// clang-format off
const Rule kRegionRules[] = {
  {" ( OPHOLDER (PAIR expr expr) |or(NULLO,NAME))", B, Rw::APP_PLACEHOLDER},
  {" (SEQUENCE (SEQUENCE expr or(NULLO,NAME)) (or(POWER,SUBSCRIPT) |or(NULLO,NAME) expr))", B, Rw::REGROUP_SEQUENCE},
  {" (PLUS (PLUS expr or(NULLO,NAME)) (or(POWER,SUBSCRIPT) |or(NULLO,NAME) expr))", B, Rw::REGROUP_PLUS},
  {" (or(TIMES,IDIVIDE,PLUS,MINUS) or(NAME,NULLO) |or(NAME,NULLO))", B, Rw::MERGE_AROUND},
};

const Rule kW1 = {"(PAIR expr (PARENS expr) )|", B, Rw::W1};
const Rule kW2 = {"(POWER (PARENS (rror(TIMES,OPHOLDER) expr expr|) ) expr)", D, Rw::W2};

const Rule kOpholderRules[] = {
  {"(OPHOLDER NAME| NAME )", D, Rw::M1},
  {"(OPHOLDER (POWER expr expr|) expr)", D, Rw::X1},
  {" (OPHOLDER NAME| (FACTORIAL NAME)) ", D, Rw::M3},
  {" (OPHOLDER (or(UMINUS,SQRT) NAME|) NAME) ", D, Rw::M5},
  {" (OPHOLDER NAME| ( PAIR NAME expr) )", D, Rw::M4},
  {" (OPHOLDER ( or(PLUS,MINUS,TIMES,IDIVIDE,OPHOLDER) expr NAME|) (FACTORIAL NAME) ) ", D, Rw::M7},
  {"(OPHOLDER NAME| (FACTORIAL NULLO))", D, Rw::E6},
  {" (OPHOLDER (or(UMINUS,SQRT) NAME)| NAME) ", D, Rw::M5},
  {"(PAIR NAME| (PARENS NAME ) )", D, Rw::M10},
  {" (OPHOLDER (or(SQRT,UMINUS) NAME|) (FACTORIAL NAME)) ", D, Rw::M6},
  {" (OPHOLDER (or(UMINUS,SQRT) NAME)| (FACTORIAL NAME)) ", D, Rw::M6},
  {"( OPHOLDER NULLO| expr )", D, Rw::E4},
  {"( OPHOLDER |NULLO expr )", D, Rw::E4},
  {"(OPHOLDER expr| NULLO )", D, Rw::E2},
  {"(OPHOLDER (or(TIMES,IDIVIDE,DIVIDE,OPHOLDER) expr NULLO| ) expr)", D, Rw::E5},
  {"(OPHOLDER (FACTORIAL expr)| NAME )", D, Rw::F3},
  {" (OPHOLDER NAME| (or(POWER,SUBSCRIPT) NAME expr) ) ", D, Rw::M9},
  {" (OPHOLDER NAME| (PARENS expr ) ) ", D, Rw::A1},
  {"(OPHOLDER expr| (UMINUS exprone) )", D, Rw::A2},
  {"(OPHOLDER (or(TIMES,IDIVIDE,OPHOLDER) expr (or(UMINUS,SQRT) NAME)| ) NAME )", D, Rw::M8},
  {"(OPHOLDER (or(TIMES,IDIVIDE,OPHOLDER) expr (or(UMINUS,SQRT) NAME|) ) NAME )", D, Rw::M8},

  {"(OPHOLDER NAME |NAME )", B, Rw::M1},
  {"(OPHOLDER (POWER expr expr) |expr)", B, Rw::X1},
  {" (OPHOLDER or(NULLO,NAME) (FACTORIAL |or(NULLO,NAME))) ", B, Rw::M3},
  {" (OPHOLDER NAME ( PAIR |NAME expr) )", B, Rw::M4},
  {" (OPHOLDER or(NULLO,NAME) (rlor(TIMES,IDIVIDE) |or(NULLO,NAME) expr) ) ", B, Rw::M2},
  {" (OPHOLDER NAME |(FACTORIAL NAME)) ", B, Rw::M3},
  {" (OPHOLDER ( or(PLUS,MINUS,TIMES,IDIVIDE,OPHOLDER) expr NAME) |(FACTORIAL NAME) ) ", B, Rw::M7},
  {"(FACTORIAL expr)|", B, Rw::F2},
  {"(OPHOLDER (FACTORIAL expr) |expr)", B, Rw::F1},
  {" (OPHOLDER (or(UMINUS,SQRT) NAME) |NAME) ", B, Rw::M5},
  {" (OPHOLDER (or(UMINUS,SQRT) NAME) |(FACTORIAL NAME)) ", B, Rw::M6},
  {" (OPHOLDER (or(UMINUS,SQRT) NAME) (FACTORIAL |NAME)) ", B, Rw::M6},
  {"(OPHOLDER (or(TIMES,IDIVIDE,DIVIDE,OPHOLDER) expr NULLO ) |expr)", B, Rw::E5},
  {"(OPHOLDER (or(TIMES,IDIVIDE,DIVIDE,OPHOLDER) expr expr ) |NULLO)", B, Rw::E3},
  {"(OPHOLDER expr |NULLO )", B, Rw::E1},
  {" (OPHOLDER NAME (or(POWER,SUBSCRIPT,OPHOLDER,TIMES) |NAME expr) ) ", B, Rw::M9},
  {"(OPHOLDER expr |(UMINUS exprone) )", B, Rw::A3},
  {"(OPHOLDER (or(TIMES,IDIVIDE,OPHOLDER) expr (or(UMINUS,SQRT) NAME) ) |NAME )", B, Rw::M8},
};

const Rule kSequenceRules[] = {
  {" (SEQUENCE (PLUS expr (rror(TIMES,OPHOLDER) expr expr) ) (rlor(PLUS,MINUS) (rlor(TIMES,OPHOLDER) |expr expr) expr ) )", B, Rw::S1},
  {" (SEQUENCE (or(TIMES,OPHOLDER) expr expr) (rlor(TIMES,OPHOLDER) |expr expr) )", B, Rw::S2},
  {" (SEQUENCE (or(TIMES,OPHOLDER) expr expr) (rlor(PLUS,MINUS) |expr expr) )", B, Rw::S3},
  {" (SEQUENCE (or(PLUS,MINUS) expr expr) (rlor(PLUS,MINUS) (rlor(TIMES,OPHOLDER) |expr expr) expr ) )", B, Rw::S1},
  {" (SEQUENCE (or(PLUS,MINUS) expr expr) (rlor(PLUS,MINUS) |expr expr) )", B, Rw::S4},
  {" (SEQUENCE (or(PLUS,MINUS) expr expr) (rlor(TIMES,OPHOLDER) |expr expr) )", B, Rw::S5},
  {"(SEQUENCE NAME (rlor(TIMES,OPHOLDER) |expr expr) )", B, Rw::S10},
  {"(SEQUENCE NAME (rlor(PLUS,MINUS) |expr expr) )", B, Rw::S6},
  {" (SEQUENCE (rror(TIMES,OPHOLDER) expr expr) |expr)", B, Rw::S7},
  {" (SEQUENCE (or(PLUS,MINUS) expr expr) |expr)", B, Rw::S8},
  {" (SEQUENCE expr |expr ) ", B, Rw::S9, When::P_SEQUENCE_LEFT_NOT_SEQUENCE},

  {" (SEQUENCE (PLUS expr (rror(TIMES,OPHOLDER) expr expr|)) (rlor(PLUS,MINUS) (rlor(TIMES,OPHOLDER) expr expr) expr ) )", D, Rw::S1},
  {" (SEQUENCE (or(TIMES,OPHOLDER) expr expr|) (rlor(TIMES,OPHOLDER) expr expr) )", D, Rw::S2},
  {" (SEQUENCE (or(TIMES,OPHOLDER) expr expr|) (rlor(PLUS,MINUS) expr expr) )", D, Rw::S3},
  {" (SEQUENCE (or(PLUS,MINUS) expr expr|) (rlor(PLUS,MINUS) expr expr) )", D, Rw::S4},
  {" (SEQUENCE (or(PLUS,MINUS) expr expr|) (rlor(TIMES,OPHOLDER) expr expr) )", D, Rw::S5},
  {"(SEQUENCE NAME| (rlor(TIMES,OPHOLDER) expr expr) )", D, Rw::S10},
  {"(SEQUENCE NAME| (rlor(PLUS,MINUS) expr expr) )", D, Rw::S6},
  {"(SEQUENCE (PAIR expr expr)| (rlor(PLUS,MINUS) expr expr) )", D, Rw::S6},
  {" (SEQUENCE (rror(TIMES,OPHOLDER) expr expr|) expr)", D, Rw::S7},
  {" (SEQUENCE (or(PLUS,MINUS) expr expr|) expr)", D, Rw::S8},
  {" (SEQUENCE expr| expr ) ", D, Rw::S10, When::P_SEQUENCE_LEFT_NOT_SEQUENCE},
};

const Rule kPlusRules[] = {
  {" ( or(PLUS,MINUS) expr (rlor(TIMES,OPHOLDER) |expr expr) )", B, Rw::O1},
  {" ( or(PLUS,MINUS) expr |expr)", B, Rw::O2, When::P_SUM_LEFT_NOT_SUM},
  {"( or(POWER,TIMES,PLUS,MINUS,IDIVIDE) expr| exprtwo ) ", D, Rw::O5},
  {" ( or(PLUS,MINUS) expr| (or(TIMES,OPHOLDER) expr expr) )", D, Rw::O1},
};

const Rule kTimesRules[] = {
  {" (or(TIMES,IDIVIDE) expr |expr ) ", B, Rw::O4},
  {"(or(TIMES,IDIVIDE) ( or(TIMES,IDIVIDE) expr expr ) |expr )", B, Rw::O6},
  {"(or(TIMES,IDIVIDE) expr ( FACTORIAL |expr) ) ", B, Rw::O3},
  {" (or(PLUS,MINUS) ( or(TIMES,IDIVIDE,OPHOLDER) expr expr ) |expr)", B, Rw::O3},
  {" ( or(PLUS,MINUS) ( or(TIMES,IDIVIDE,OPHOLDER) expr expr) (rlor(TIMES,IDIVIDE,OPHOLDER) |expr expr))", B, Rw::P1},

  {" (or(TIMES,IDIVIDE) expr| expr ) ", D, Rw::O3},
  {"( or(POWER,TIMES,PLUS,MINUS,IDIVIDE) expr| exprtwo ) ", D, Rw::O5},
  {"(or(TIMES,IDIVIDE) ( or(TIMES,IDIVIDE) expr expr| ) expr)", D, Rw::O3},
  {" (or(PLUS,MINUS) ( or(TIMES,IDIVIDE,OPHOLDER) expr expr| ) expr)", D, Rw::O3},
};
// clang-format on

template <size_t N>
constexpr size_t count_of(const Rule (&)[N]) {
  return N;
}

// All rules, for the lookup by text.
const Rule* find_rule(const char* text, int key) {
  auto in = [&](const Rule* rules, size_t n) -> const Rule* {
    for (size_t i = 0; i < n; ++i)
      if (rules[i].key == key && same_pattern_text(rules[i].text, text)) return &rules[i];
    return nullptr;
  };
  if (const Rule* r = in(kRegionRules, count_of(kRegionRules))) return r;
  if (key == kW1.key && same_pattern_text(kW1.text, text)) return &kW1;
  if (key == kW2.key && same_pattern_text(kW2.text, text)) return &kW2;
  if (const Rule* r = in(kOpholderRules, count_of(kOpholderRules))) return r;
  if (const Rule* r = in(kSequenceRules, count_of(kSequenceRules))) return r;
  if (const Rule* r = in(kPlusRules, count_of(kPlusRules))) return r;
  return in(kTimesRules, count_of(kTimesRules));
}

bool is_type(const tree* t, uint32_t word) { return t != nullptr && t->NTYPE() == word; }
bool is_any(const tree* t, std::initializer_list<uint32_t> words) {
  if (t == nullptr) return false;
  for (uint32_t w : words)
    if (t->NTYPE() == w) return true;
  return false;
}
bool is_sum(const tree* t) { return is_any(t, {nw::PLUS, nw::MINUS}); }

// The first operand of a chain: down the left operands while they have one of the types.
tree* chain_first(tree* t, std::initializer_list<uint32_t> types) {
  while (is_any(t, types) && t->left != nullptr) t = t->left;
  return t;
}

// Hangs x where a node hung that was attached to parent on the side (left when is_left).
void put_at(tree* parent, bool is_left, tree* x) {
  if (parent == nullptr) return;
  if (is_left) parent->hangLeft(x);
  else parent->hangRight(x);
}

void set_word(tree* n, uint32_t word) { tree::SetNType(*n, word); }

}  // namespace

// The rewrite of one matched rule. R is the matched root, rp and left its parent and side.
static int apply_rewrite(eqRegion& region, Rw rw, tree* r, tree* rp, bool left, int key) {
  tree* c = region.getCurrentNode();
  auto merged_into = [&](tree* a, tree* b) {
    tree* m = eqRegion::MergeNames(a, b);
    return m;
  };
  auto become_current = [&](tree* n, int32_t pos) { del::put_cursor(region, n, pos); };
  auto finish_merge = [&](tree* m) { region.setCurrentNode(m); };

  switch (rw) {
    case Rw::APP_PLACEHOLDER: {
      if (!del::is_kind(c, nk::NULLO)) return 1;
      tree* app = r->left;
      r->left = nullptr;
      put_at(rp, left, app);
      selltree(r);
      become_current(app, POS_RIGHT_END);
      return 1;
    }
    case Rw::REGROUP_SEQUENCE:
    case Rw::REGROUP_PLUS: {
      tree* inner = r->left;
      tree* a = inner->right;
      set_word(r, nw::OPHOLDER);
      r->hangLeft(a);
      inner->hangRight(r);
      put_at(rp, left, inner);
      return 1;
    }
    case Rw::MERGE_AROUND:
    case Rw::M1:
    case Rw::M10: {
      tree* m = merged_into(r->left, rw == Rw::M10 ? r->right->right : r->right);
      put_at(rp, left, m);
      selltree(r);
      finish_merge(m);
      return 1;
    }
    case Rw::M2: {
      tree* a = r->left;
      tree* t = r->right;
      tree* b = chain_first(t, {nw::TIMES, nw::IDIVIDE});
      tree* m = merged_into(a, b);
      hang_in_place_of(m, b);
      selltree(b);
      r->right = nullptr;
      put_at(rp, left, t);
      selltree(r);
      make_chain_left_associative(t);
      finish_merge(m);
      return 1;
    }
    case Rw::M3:
    case Rw::E6: {
      tree* f = r->right;
      tree* a = r->left;
      tree* b = f->left;
      if (rw == Rw::E6) {
        r->left = nullptr;
        f->hangLeft(a);
        selltree(b);
      } else {
        tree* m = merged_into(a, b);
        selltree(b);
        f->hangLeft(m);
        finish_merge(m);
      }
      r->right = nullptr;
      put_at(rp, left, f);
      selltree(r);
      return 1;
    }
    case Rw::M4:
    case Rw::M9: {
      tree* x = r->right;
      tree* m = merged_into(r->left, x->left);
      selltree(x->left);
      x->hangLeft(m);
      r->right = nullptr;
      put_at(rp, left, x);
      selltree(r);
      finish_merge(m);
      return 1;
    }
    case Rw::M5:
    case Rw::M6: {
      tree* u = r->left;
      tree* a = u->right;
      tree* b = rw == Rw::M5 ? r->right : r->right->left;
      tree* m = merged_into(a, b);
      selltree(a);
      if (rw == Rw::M5) {
        u->hangRight(m);
      } else {
        tree* f = r->right;
        selltree(b);
        f->hangLeft(m);
        r->right = nullptr;
        u->hangRight(f);
      }
      r->left = nullptr;
      put_at(rp, left, u);
      selltree(r);
      make_chain_left_associative(rp);
      finish_merge(m);
      return 1;
    }
    case Rw::M7: {
      tree* x = r->left;
      tree* f = r->right;
      tree* m = merged_into(x->right, f->left);
      selltree(x->right);
      selltree(f->left);
      f->hangLeft(m);
      x->hangRight(f);
      r->left = r->right = nullptr;
      put_at(rp, left, x);
      selltree(r);
      finish_merge(m);
      return 1;
    }
    case Rw::M8: {
      tree* x = r->left;
      tree* u = x->right;
      tree* m = merged_into(u->right, r->right);
      selltree(u->right);
      u->hangRight(m);
      r->left = nullptr;
      put_at(rp, left, x);
      selltree(r);
      make_chain_left_associative(x);
      finish_merge(m);
      return 1;
    }
    case Rw::X1: {
      tree* p = r->left;
      tree* x = p->left;
      tree* y = p->right;
      tree* z = r->right;
      r->hangLeft(y);
      p->hangRight(r);
      put_at(rp, left, p);
      add_parens_if_weaker(x);
      add_parens_if_weaker(y);
      add_parens_if_weaker(z);
      add_parens_if_weaker(p);
      return 1;
    }
    case Rw::E1:
    case Rw::E2:
    case Rw::E3: {
      tree* x = r->left;
      r->left = nullptr;
      put_at(rp, left, x);
      selltree(r);
      if (rw == Rw::E1) become_current(x, POS_RIGHT_END);
      if (rw == Rw::E3) become_current(x->right != nullptr ? x->right : x, POS_RIGHT_END);
      if (rw == Rw::E2 && !del::within(region.getCurrentNode(), region.get_eqn())) region.setCurrentNode(x);
      return 1;
    }
    case Rw::E4: {
      tree* x = r->right;
      tree* name = first_name_leaf(x);
      if (name == nullptr) return 0;
      r->right = nullptr;
      put_at(rp, left, x);
      selltree(r);
      become_current(name, POS_LEFT_END);
      return 1;
    }
    case Rw::E5: {
      tree* x = r->left;
      tree* y = r->right;
      selltree(x->right);
      x->hangRight(y);
      r->left = r->right = nullptr;
      put_at(rp, left, x);
      selltree(r);
      become_current(y, POS_LEFT_END);
      return 1;
    }
    case Rw::F1: {
      tree* f = r->left;
      tree* x = f->left;
      r->hangLeft(x);
      del::drop(f);
      add_parens_if_weaker(x);
      return 1;
    }
    case Rw::F2: {
      tree* x = r->left;
      r->left = nullptr;
      put_at(rp, left, x);
      selltree(r);
      become_current(x, POS_RIGHT_END);
      return 1;
    }
    case Rw::F3: {
      tree* n = r->right;
      if (n->getPos() != POS_RIGHT_END) {
        const std::string rest = n->text_or_empty() + (std::strlen(n->text_or_empty()) > 0 ? 1 : 0);
        set_node_text(n, rest.c_str());
      }
      return 1;
    }
    case Rw::A1:
      set_word(r, nw::PAIR);
      return 1;
    case Rw::A2:
    case Rw::A3: {
      tree* u = r->right;
      tree* b = u->right;
      const int32_t side = c == u ? c->getPos() : b->getPos();
      const bool was_current = region.getCurrentNode() == u;
      set_word(r, nw::MINUS);
      r->hangRight(b);
      del::drop(u);
      if (rw == Rw::A3) become_current(b, side);
      else if (was_current) region.setCurrentNode(b);
      add_parens_if_weaker(b);
      if (rw == Rw::A2) add_parens_if_weaker(region.getCurrentNode());
      make_chain_left_associative(r);
      return 1;
    }
    case Rw::O1:
    case Rw::O2:
    case Rw::O3:
    case Rw::O4:
    case Rw::O5:
    case Rw::O6: {
      set_word(r, nw::OPHOLDER);
      if (rw != Rw::O3 && rw != Rw::O6) add_parens_if_weaker(r->right);
      if (rw == Rw::O2 || rw == Rw::O4) add_parens_if_weaker(r->left);
      if (rw == Rw::O5 && add_parens_if_weaker(r->left)) become_current(r->left, POS_RIGHT_END);
      if (rw == Rw::O6) make_chain_left_associative(r->parent);
      else if (rw != Rw::O1 && rw != Rw::O2) make_chain_left_associative(r);
      return 1;
    }
    case Rw::P1: {
      tree* x = r->left;
      tree* o = x->right;
      tree* t = r->right;
      tree* first = chain_first(t, {nw::TIMES, nw::IDIVIDE, nw::OPHOLDER});
      tree* holder = first->parent;
      set_word(r, nw::OPHOLDER);
      r->hangLeft(o);
      r->hangRight(first);
      x->hangRight(r);
      holder->hangLeft(x);
      put_at(rp, left, t);
      return 1;
    }
    case Rw::S1:
    case Rw::S4:
    case Rw::S6:
    case Rw::S2:
    case Rw::S3: {
      const bool product = rw == Rw::S2;
      tree* t = r->right;
      tree* first = product ? chain_first(t, {nw::TIMES, nw::OPHOLDER}) : chain_first(t, {nw::PLUS, nw::MINUS});
      tree* holder = first->parent;
      tree* l = r->left;
      if (rw == Rw::S1 || rw == Rw::S4) {
        tree* l2 = l->right;
        set_word(r, nw::OPHOLDER);
        r->hangLeft(l2);
        r->hangRight(first);
        l->hangRight(r);
        holder->hangLeft(l);
        put_at(rp, left, t);
        if (rw == Rw::S4) {
          add_parens_if_weaker(l2);
          add_parens_if_weaker(first);
        }
      } else {
        set_word(r, nw::OPHOLDER);
        r->hangRight(first);
        holder->hangLeft(r);
        put_at(rp, left, t);
        if (rw != Rw::S6) {
          make_chain_left_associative(r);
          make_chain_left_associative(t);
        }
      }
      return 1;
    }
    case Rw::S5:
    case Rw::S8: {
      tree* l = r->left;
      tree* l2 = l->right;
      tree* y = r->right;
      set_word(r, nw::OPHOLDER);
      r->hangLeft(l2);
      l->hangRight(r);
      put_at(rp, left, l);
      if (rw == Rw::S8) {
        add_parens_if_weaker(l2);
        add_parens_if_weaker(y);
      }
      return 1;
    }
    case Rw::S7:
    case Rw::S9:
    case Rw::S10: {
      set_word(r, nw::OPHOLDER);
      if (rw == Rw::S10) make_chain_left_associative(r);
      if (rw != Rw::S7) add_parens_if_weaker(r->left);
      add_parens_if_weaker(r->right);
      return 1;
    }
    case Rw::W1: {
      tree* parens = r->right;
      parens->type = (parens->type & ~STICKY_MASK) | STICKY_OPEN;
      become_current(parens->right, c->getPos());
      return 1;
    }
    case Rw::W2: {
      tree* parens = r->left;
      tree* t = parens->right;
      tree* holder = c->parent;
      parens->right = nullptr;
      r->hangLeft(c);
      holder->hangRight(r);
      put_at(rp, left, t);
      del::drop(parens);
      add_parens_if_weaker(t);
      return 1;
    }
  }
  (void)key;
  return 0;
}

namespace {

bool condition_holds(eqRegion& region, When when) {
  tree* c = region.getCurrentNode();
  tree* p = c != nullptr ? c->parent : nullptr;
  switch (when) {
    case When::ALWAYS:
      return true;
    case When::P_SEQUENCE_LEFT_NOT_SEQUENCE:
      return is_type(p, nw::SEQUENCE) && !is_type(p->left, nw::SEQUENCE);
    case When::P_SUM_LEFT_NOT_SUM:
      return is_sum(p) && !is_sum(p->left);
  }
  return false;
}

int apply_rule(eqRegion& region, const Rule& rule) {
  tree* root_parent = nullptr;
  tree* root = nullptr;
  int left = 0;
  TreePattern pattern(rule.text, &root_parent, &root, &left);
  if (pattern.match_at_cursor(region) == 0) return 0;
  return apply_rewrite(region, rule.rewrite, root, root_parent, left == 1, rule.key);
}

int run_rules(eqRegion& region, const Rule* rules, size_t n, int key) {
  for (size_t i = 0; i < n; ++i) {
    if (rules[i].key != key || !condition_holds(region, rules[i].when)) continue;
    if (region.PatternDelete(rules[i].text, key) != 0) return 1;
  }
  return 0;
}

// Climbs from the current node to the first node whose parent has one of the types; null at the
// root.
tree* below_first_ancestor(tree* c, std::initializer_list<uint32_t> types) {
  for (tree* n = c; n != nullptr && n->parent != nullptr && n->kind() != nk::EROOT; n = n->parent)
    if (is_any(n->parent, types)) return n;
  return nullptr;
}

// The Top levels' regroupings: the node that took the rotated node's place (to undo it), or null
// when the condition does not hold.
tree* regroup_chain(tree* c, int key, std::initializer_list<uint32_t> types) {
  tree* n = below_first_ancestor(c, types);
  if (n == nullptr) return nullptr;
  tree* q = n->parent;
  if (q->right != n) return nullptr;
  if (key == B) return is_any(q->left, types) ? rotate_operands_right(q) : nullptr;
  tree* s = q->parent;
  if (s != nullptr && s->left == q && is_any(s, types)) return rotate_operands_right(s);
  return nullptr;
}

tree* regroup_sum(tree* c, int key) {
  if (key == B) {
    tree* n = below_first_ancestor(c, {nw::PLUS, nw::MINUS});
    if (n == nullptr) return nullptr;
    tree* q = n->parent;
    if (q->right == n && is_type(q->left, q->NTYPE())) return rotate_operands_right(q);
    return nullptr;
  }
  tree* q = c != nullptr ? c->parent : nullptr;
  if (!is_sum(q) || q->right != c) return nullptr;
  tree* s = q->parent;
  if (s != nullptr && s->left == q && is_type(s, q->NTYPE())) return rotate_operands_right(s);
  return nullptr;
}

}  // namespace

int eqRegion::PatternDelete(const char* pattern, int key) {
  if (pattern == nullptr) return 0;
  if (SequenceToOpholder(pattern, key) != 0) return 1;
  const Rule* rule = find_rule(pattern, key);
  return rule != nullptr ? apply_rule(*this, *rule) : 0;
}

int eqRegion::SequenceToOpholder(const char* pattern, int key) {
  if (pattern == nullptr) return 0;
  if (key == kW2.key && same_pattern_text(kW2.text, pattern)) return apply_rule(*this, kW2);
  for (const Rule& rule : kSequenceRules)
    if (rule.key == key && same_pattern_text(rule.text, pattern)) return apply_rule(*this, rule);
  return 0;
}

int eqRegion::PatternDelete(int key) {
  if (getCurrentNode() == nullptr) return 0;
  if (key == B)
    for (const Rule& rule : kRegionRules)
      if (PatternDelete(rule.text, key) != 0) return 1;
  return DeleteWithNulloOpholder(key);
}

int eqRegion::DeleteWithNulloOpholder(int key) {
  const Rule& w = key == B ? kW1 : kW2;
  if (key == w.key && PatternDelete(w.text, key) != 0) return 1;
  return VeryTopHandleOpholderDelete(key) || VeryTopHandleDeleteSequenceToOpholder(key) ||
                 VeryTopHandleDeletePlusToOpholder(key) || VeryTopHandleDeleteTimesToOpholder(key)
             ? 1
             : 0;
}

int eqRegion::VeryTopHandleOpholderDelete(int key) {
  return TopHandleOpholderDelete(key) || FactorialNulloUminusRetry(&eqRegion::TopHandleOpholderDelete, key);
}
int eqRegion::TopHandleOpholderDelete(int key) {
  if (MidHandleOpholderDelete(key)) return 1;
  tree* undo = regroup_chain(getCurrentNode(), key, {nw::TIMES, nw::OPHOLDER});
  if (undo == nullptr) return 0;
  if (MidHandleOpholderDelete(key)) return 1;
  rotate_operands_left(undo);
  return 0;
}
int eqRegion::MidHandleOpholderDelete(int key) { return HandleOpholderDelete(key); }
int eqRegion::HandleOpholderDelete(int key) { return run_rules(*this, kOpholderRules, count_of(kOpholderRules), key); }

int eqRegion::VeryTopHandleDeleteSequenceToOpholder(int key) {
  return TopHandleDeleteSequenceToOpholder(key) ||
         FactorialNulloUminusRetry(&eqRegion::TopHandleDeleteSequenceToOpholder, key);
}
int eqRegion::TopHandleDeleteSequenceToOpholder(int key) {
  if (MidHandleDeleteSequenceToOpholder(key)) return 1;
  tree* undo = regroup_chain(getCurrentNode(), key, {nw::SEQUENCE});
  if (undo == nullptr) return 0;
  if (MidHandleDeleteSequenceToOpholder(key)) return 1;
  rotate_operands_left(undo);
  return 0;
}
int eqRegion::MidHandleDeleteSequenceToOpholder(int key) {
  return run_rules(*this, kSequenceRules, count_of(kSequenceRules), key);
}

int eqRegion::VeryTopHandleDeletePlusToOpholder(int key) {
  return TopHandleDeletePlusToOpholder(key) || FactorialNulloUminusRetry(&eqRegion::TopHandleDeletePlusToOpholder, key);
}
int eqRegion::TopHandleDeletePlusToOpholder(int key) {
  if (MidHandleDeletePlusToOpholder(key)) return 1;
  tree* undo = regroup_sum(getCurrentNode(), key);
  if (undo == nullptr) return 0;
  if (MidHandleDeletePlusToOpholder(key)) return 1;
  rotate_operands_left(undo);
  return 0;
}
int eqRegion::MidHandleDeletePlusToOpholder(int key) { return run_rules(*this, kPlusRules, count_of(kPlusRules), key); }

int eqRegion::VeryTopHandleDeleteTimesToOpholder(int key) {
  return TopHandleDeleteTimesToOpholder(key) ||
         FactorialNulloUminusRetry(&eqRegion::TopHandleDeleteTimesToOpholder, key);
}
int eqRegion::TopHandleDeleteTimesToOpholder(int key) { return MidHandleDeleteTimesToOpholder(key); }
int eqRegion::MidHandleDeleteTimesToOpholder(int key) { return HandleDeleteTimesToOpholder(key); }
int eqRegion::HandleDeleteTimesToOpholder(int key) { return run_rules(*this, kTimesRules, count_of(kTimesRules), key); }

int eqRegion::FactorialNulloUminusRetry(int (eqRegion::*top)(int), int key) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  tree* p = c->parent;
  const int32_t c_pos = c->getPos();
  // Runs the Top level with another node current; on failure the old cursor comes back.
  auto retry_on = [&](tree* n, int32_t pos) {
    const int32_t n_pos = n->getPos();
    n->position = pos;
    setCurrentNode(n);
    if ((this->*top)(key)) return 1;
    n->position = n_pos;
    c->position = c_pos;
    setCurrentNode(c);
    return 0;
  };
  if (key == B) {
    TreePattern before_power("|(POWER NAME expr)");
    if (before_power.match_at(c) && retry_on(c->left, POS_LEFT_END)) return 1;
  }
  if (is_type(p, nw::FACTORIAL) && key == B) return c_pos == POS_LEFT_END ? retry_on(p, POS_LEFT_END) : 0;
  if (is_type(p, nw::UMINUS) && key == D) return c_pos == POS_RIGHT_END ? retry_on(p, POS_RIGHT_END) : 0;
  const int32_t wrong_side = key == B ? POS_RIGHT_END : POS_LEFT_END;
  if (!del::is_kind(c, nk::NULLO) || c_pos != wrong_side) return 0;
  c->position = key == B ? POS_LEFT_END : POS_RIGHT_END;
  const int done = (this->*top)(key);
  if (tree* now = getCurrentNode()) now->position = c_pos;
  return done;
}
