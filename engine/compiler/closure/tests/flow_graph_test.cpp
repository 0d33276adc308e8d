// The flow-graph optimiser on hand-made flattened bodies: blocks, dominators, loops, value
// numbering, invariant motion and the regenerated code.
#include "closure_fixture.h"
#include "closure/flow_graph.h"
#include "closure/value_graph.h"

namespace closure_test {
namespace {

class FlowGraph : public ClosureTest {
 protected:
  void SetUp() override {
    ClosureTest::SetUp();
    reset_fresh_names();
  }
  asn_variable* var(const char* name, uint32_t flags = 0) {
    return make_variable(intern_identifier(name), nullptr, flags, 0);
  }
  asn* call(int op, std::initializer_list<asn*> args) {
    asn_list* list = nullptr;
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) list = make_list(*it, list);
    return make_apply(core_operator(op), list, 0, 0);
  }
  asn* define(asn_variable* v, asn* value) { return make_definition(v, value, true); }
  // The regenerated body of a lambda over the parameters with these statements.
  std::string optimised(std::initializer_list<asn_variable*> params,
                        std::initializer_list<asn*> statements, asn_varlist* captured = nullptr) {
    asn_varlist* p = nullptr;
    for (auto it = std::rbegin(params); it != std::rend(params); ++it) p = make_varlist(*it, p);
    asn_body* body = nullptr;
    for (auto it = std::rbegin(statements); it != std::rend(statements); ++it)
      body = arena_new<asn_body>(*it, body);
    asn_lambda* l = make_lambda(0, p, body);
    l->captured = captured;
    return closure_text(optimize_lambda(l)->body);
  }
};

TEST_F(FlowGraph, EqualComputationsAreOne) {
  asn_variable *a = var("a"), *b = var("b"), *x = var("x"), *y = var("y");
  EXPECT_EQ(optimised({a, b}, {define(x, call(CORE_mult, {a, b})), define(y, call(CORE_mult, {a, b})),
                               call(CORE_mkList, {x, y})}),
            "(let ($R0 (mult a b)) (seq (mkList $R0 $R0)))");
}

TEST_F(FlowGraph, CallsThatAreNotReusableStayApart) {
  asn_variable *a = var("a"), *x = var("x"), *y = var("y");
  EXPECT_EQ(optimised({a}, {define(x, call(CORE_time, {a})), define(y, call(CORE_time, {a})),
                            call(CORE_mkList, {x, y})}),
            "(let ($R0 (time a)) (let ($R1 (time a)) (seq (mkList $R0 $R1))))");
}

TEST_F(FlowGraph, OnlyTheLastValueOfALiveVariableIsStored) {
  asn_variable* x = var("x");
  EXPECT_EQ(optimised({}, {define(x, make_number(1)), define(x, make_number(2)), zero_literal()},
                      make_varlist(x, nullptr)),
            "(seq (:= x 2) 0)");
}

TEST_F(FlowGraph, UnreachableStatementsAndUntargetedLabels) {
  asn_variable* a = var("a");
  asn_label* l = make_label();
  asn_label* m = make_label();
  const std::string text = optimised({a}, {make_goto(l), call(CORE_time, {a}), l, call(CORE_time, {a}), m, a});
  EXPECT_EQ(text.find("(time a) (branch"), std::string::npos) << text;
  EXPECT_EQ(text.find("L:" + std::string(m->variable->identifier()->name())), std::string::npos)
      << "a label nothing jumps to merges its block: " << text;
  EXPECT_EQ(text, "(seq (branch ->%%0) L:%%0 (let ($R2 (time a)) (seq a)))");
}

// while i < n: t := sin(c); s := s + t; i := i + 1
class Loops : public FlowGraph {
 protected:
  std::string loop(bool header_first) {
    c = var("c");
    n = var("n");
    s = var("s");
    i = var("i");
    t = var("t");
    b = var("b");
    head = make_label();
    std::vector<asn*> statements;
    if (!header_first) {
      statements.push_back(define(i, make_number(0)));
      statements.push_back(define(s, make_number(0)));
    }
    statements.push_back(head);
    for (asn* st : std::initializer_list<asn*>{define(t, call(CORE_sin, {c})), define(s, call(CORE_plus, {s, t})),
                    define(i, call(CORE_plus, {i, one_literal()})),
                    define(b, call(CORE_sin, {i})), make_branch_if(head, b)})
      statements.push_back(st);
    statements.push_back(s);
    asn_body* body = nullptr;
    for (auto it = statements.rbegin(); it != statements.rend(); ++it) body = arena_new<asn_body>(*it, body);
    asn_lambda* l = make_lambda(0, make_varlist(c, make_varlist(n, make_varlist(s, make_varlist(i, nullptr)))), body);
    cstate().moved = false;
    return closure_text(optimize_lambda(l)->body);
  }
  asn_variable *c, *n, *s, *i, *t, *b;
  asn_label* head;
};

TEST_F(Loops, InvariantComputationsMoveToThePreheader) {
  const std::string text = loop(false);
  const std::string h = "L:" + std::string(head->variable->identifier()->name());
  const size_t moved = text.find("(sin c)");
  ASSERT_NE(moved, std::string::npos) << text;
  EXPECT_LT(moved, text.find(h)) << "computed before the loop: " << text;
  EXPECT_EQ(text.find("(sin c)", moved + 1), std::string::npos) << "and only there: " << text;
  EXPECT_NE(text.find("(sin i)"), std::string::npos) << "the varying one stays: " << text;
  EXPECT_TRUE(cstate().moved);
}

TEST_F(Loops, NothingMovesOutOfALoopThatStartsTheBody) {
  const std::string text = loop(true);
  const std::string h = "L:" + std::string(head->variable->identifier()->name());
  ASSERT_NE(text.find(h), std::string::npos) << text;
  EXPECT_GT(text.find("(sin c)"), text.find(h)) << "a preheader nothing enters never runs: " << text;
  EXPECT_FALSE(cstate().moved);
}

TEST_F(FlowGraph, DominatorsOfADiamond) {
  // 0: branch_if(L2, c) | 1: x := 1; branch(L3) | 2 (L2): x := 2 | 3 (L3): x
  asn_variable *c = var("c"), *x = var("x");
  asn_label* l2 = make_label();
  asn_label* l3 = make_label();
  asn_body* body = make_body_of({make_branch_if(l2, c), define(x, one_literal()), make_goto(l3), l2,
                                 define(x, make_number(2)), l3, x});
  asn_lambda* l = make_lambda(0, make_varlist(c, nullptr), body);
  flow_graph* g = build_flow_graph(l);
  number_blocks(g);
  ASSERT_EQ(g->block_count, 4);
  compute_dominators(g);
  basic_block* join = nullptr;
  for (auto* b = g->blocks; b != nullptr; b = b->next)
    if (b->item->labels != nullptr && b->item->labels->item == l3) join = b->item;
  ASSERT_NE(join, nullptr);
  EXPECT_TRUE(join->dominators.test(g->entry->number));
  int members = 0;
  for (int k = 0; k < 4; ++k) members += join->dominators.test(k);
  EXPECT_EQ(members, 2) << "the entry and itself";
  EXPECT_EQ(find_loops(g), nullptr) << "no retreating edge";
}

TEST(BitSet, GrowsWordByWord) {
  ArenaScope arena;
  bit_set s;
  s.set(3);
  EXPECT_EQ(s.word_count(), 1);
  s.set(70);
  EXPECT_EQ(s.word_count(), 3);
  EXPECT_TRUE(s.test(3));
  EXPECT_TRUE(s.test(70));
  EXPECT_FALSE(s.test(69));
  EXPECT_FALSE(s.test(500)) << "beyond the words";
  bit_set all;
  all.fill(3);
  EXPECT_TRUE(s.subset_of(all));
  EXPECT_FALSE(all.subset_of(s));
  bit_set copy;
  EXPECT_TRUE(copy.assign(s));
  EXPECT_FALSE(copy.assign(s));
  EXPECT_TRUE(copy.equals(s));
}

TEST(Hashes, TokensAndComputations) {
  ArenaScope arena;
  // The operator hash over its internal name, as the numbering tables expect.
  uint32_t a = 17, b = 1;
  for (const char* ch = "-mult"; *ch; ++ch, ++b) a = (a * (b + static_cast<uint32_t>(*ch))) % 257u;
  EXPECT_EQ(token_hash(core_operator(CORE_mult)), static_cast<int32_t>(a) - 1);
  EXPECT_EQ(token_hash(dimensionless_unit_literal()), 100);
  EXPECT_EQ(computation_hash(nullptr), 0);
  dag_node leaf(dag_kind::literal);
  leaf.bucket = 255;  // 2 + 255 > 256 wraps to (257 & 0xff) + 1 = 2
  plain_list<dag_node> one{&leaf, nullptr};
  EXPECT_EQ(computation_hash(&one), 1);
}

}  // namespace
}  // namespace closure_test
