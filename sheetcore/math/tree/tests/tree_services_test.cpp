#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "platform/class_table.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

using tree_text::parse_tree;

struct Freed {
  tree* t;
  explicit Freed(tree* x) : t(x) {}
  ~Freed() { selltree(t ? t->rootNode() : nullptr); }
};

// Every child names its parent and carries exactly its side bit.
bool links_consistent(const tree* top) {
  std::vector<const tree*> stack{top};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    for (const tree* c : {t->left, t->right}) {
      if (!c) continue;
      const uint32_t side = c == t->left ? nattr::LEFT_CHILD : nattr::RIGHT_CHILD;
      const uint32_t other = c == t->left ? nattr::RIGHT_CHILD : nattr::LEFT_CHILD;
      if (c->parent != t || !c->tstAttr(side) || c->tstAttr(other | nattr::LINK_BIT)) return false;
      stack.push_back(c);
    }
  }
  return true;
}

bool needs_repair(const tree* top) {
  std::vector<const tree*> stack{top};
  auto sum = [](const tree* t) { return t && (t->NTYPE() == nw::PLUS || t->NTYPE() == nw::MINUS); };
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    const bool product = t->NTYPE() == nw::TIMES || t->NTYPE() == nw::FACTORIAL;
    if (product && (sum(t->left) || sum(t->right))) return true;
    if (t->NTYPE() == nw::MINUS && t->right && t->right->NTYPE() == nw::MINUS) return true;
    if (t->left) stack.push_back(t->left);
    if (t->right) stack.push_back(t->right);
  }
  return false;
}

// ---- precedence repair ----

struct RepairCase {
  const char* before;
  const char* after;
};

TEST(PrecedenceRepair, RotatesSumsAboveProductsAndDifferencesToTheLeft) {
  const RepairCase cases[] = {
      {"(TIMES (PLUS a b) c)", "(PLUS a (TIMES b c))"},
      {"(MINUS a (MINUS b c))", "(MINUS (MINUS a b) c)"},
      {"(TIMES a (PLUS b c))", "(PLUS (TIMES a b) c)"},
      {"(TIMES a (MINUS b c))", "(MINUS (TIMES a b) c)"},
      {"(FACTORIAL (PLUS a b))", "(PLUS a (FACTORIAL b -))"},
      {"(TIMES (TIMES (PLUS a b) c) d)", "(PLUS a (TIMES (TIMES b c) d))"},
      {"(MINUS a (MINUS b (MINUS c d)))", "(MINUS (MINUS (MINUS a b) c) d)"},
      // Brackets and other operators are left alone.
      {"(TIMES (PARENS - (PLUS a b)) c)", "(TIMES (PARENS - (PLUS a b)) c)"},
      {"(MINUS a (PARENS - (MINUS b c)))", "(MINUS a (PARENS - (MINUS b c)))"},
      {"(PLUS a (PLUS b c))", "(PLUS a (PLUS b c))"},
      {"(DIVIDE (PLUS a b) c)", "(DIVIDE (PLUS a b) c)"},
      {"(MINUS (MINUS a b) c)", "(MINUS (MINUS a b) c)"},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.before);
    tree* top = precedence_repair(parse_tree(c.before));
    Freed f(top);
    EXPECT_EQ(print_tree(top), c.after);
    EXPECT_EQ(top->parent, nullptr);
    EXPECT_TRUE(links_consistent(top));
  }
}

TEST(PrecedenceRepair, InsideARegionTheRootKeepsTheNewTop) {
  tree* root = parse_tree("(EROOT - (TIMES (PLUS a b) c))");
  Freed f(root);
  tree* top = precedence_repair(root->right);
  EXPECT_EQ(root->right, top);
  EXPECT_EQ(top->parent, root);
  EXPECT_EQ(print_tree(root), "(EROOT - (PLUS a (TIMES b c)))");
  EXPECT_TRUE(links_consistent(root));
}

TEST(PrecedenceRepair, ManyPassesSettleAndDeepTreesDoNotCrash) {
  // A sum at the bottom of 300 products climbs one level per pass.
  tree* t = parse_tree("(PLUS a b)");
  for (int i = 0; i < 300; ++i) {
    tree* times = buynode(nw::TIMES);
    times->hangLeft(t);
    times->hangRight(buyname("c"));
    t = times;
  }
  t = precedence_repair(t);
  Freed f(t);
  EXPECT_FALSE(needs_repair(t));
  EXPECT_EQ(t->NTYPE(), nw::PLUS);
  EXPECT_TRUE(links_consistent(t));

  // 100,000 sums deep with one product to repair at the bottom.
  tree* deep = parse_tree("(TIMES (PLUS a b) c)");
  for (int i = 0; i < 100000; ++i) {
    tree* plus = buynode(nw::PLUS);
    plus->hangLeft(deep);
    plus->hangRight(buyname("d"));
    deep = plus;
  }
  deep = precedence_repair(deep);
  Freed g(deep);
  EXPECT_FALSE(needs_repair(deep));
  EXPECT_GT(precedence_repair_pass_cap(tree_node_count(deep)), 1);
}

TEST(EquationAudit, LooseOperandsOfProductsGetBrackets) {
  const RepairCase cases[] = {
      {"(TIMES (PLUS a b) c)", "(TIMES (PARENS - (PLUS a b)) c)"},
      {"(TIMES a (MINUS b c))", "(TIMES a (PARENS - (MINUS b c)))"},
      {"(FACTORIAL (PLUS a b) -)", "(FACTORIAL (PARENS - (PLUS a b)) -)"},
      {"(TIMES (PLUS a b) (MINUS c d))", "(TIMES (PARENS - (PLUS a b)) (PARENS - (MINUS c d)))"},
      {"(TIMES (PARENS - (PLUS a b)) c)", "(TIMES (PARENS - (PLUS a b)) c)"},
      {"(POWER a (PLUS b c))", "(POWER a (PLUS b c))"},
      {"(PLUS (PLUS a b) c)", "(PLUS (PLUS a b) c)"},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.before);
    tree* top = parse_tree(c.before);
    const bool changed = top->visit([](tree* n) { return parenthesize_loose_operand(n) != 0; });
    EXPECT_EQ(print_tree(top), c.after);
    EXPECT_EQ(changed, std::string(c.before) != c.after);
    EXPECT_TRUE(links_consistent(top));
    selltree(top);
  }
  // The walk is iterative: a chain a hundred thousand deep is visited whole.
  tree* deep = parse_tree("(TIMES (PLUS a b) c)");
  for (int i = 0; i < 100000; ++i) {
    tree* u = buynode(nw::UMINUS);
    u->hangRight(deep);
    deep = u;
  }
  EXPECT_TRUE(deep->visit([](tree* n) { return parenthesize_loose_operand(n) != 0; }));
  selltree(deep);
}

// ---- tree order ----

TEST(TreeOrder, NullKindTextsThenRightAndLeftOperands) {
  struct OrderCase {
    const char* a;  // nullptr: a null tree
    const char* b;
    int expected;   // -1 a < b, 0 equal, 1 a > b
  };
  const OrderCase cases[] = {
      {nullptr, nullptr, 0},
      {nullptr, "x", -1},
      {"x", "(PLUS a b)", -1},             // NAME (2) before PLUS (9)
      {"(TIMES a b)", "(MINUS a b)", -1},  // kind 6 before kind 8
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"z", "\xE9", -1},  // bytes compared unsigned
      {"(PLUS z a)", "(PLUS a b)", -1},  // right operands first
      {"(PLUS b a)", "(PLUS a a)", 1},   // then left operands
      {"(PLUS a -)", "(PLUS a b)", -1},  // a missing operand first
      {"(PLUS a b)", "(PLUS a b)", 0},
      {"\"one\"", "\"two\"", 0},  // string texts are not compared
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string(c.a ? c.a : "null") + " vs " + (c.b ? c.b : "null"));
    tree* a = c.a ? parse_tree(c.a) : nullptr;
    tree* b = c.b ? parse_tree(c.b) : nullptr;
    EXPECT_EQ(tree_order_less(a, b), c.expected < 0);
    EXPECT_EQ(tree_order_less(b, a), c.expected > 0);
    selltree(a);
    selltree(b);
  }
}

TEST(TreeOrder, KeysAMapAndComparesDeepTrees) {
  std::map<const tree*, int, TreeOrderLess> m;
  tree* k1 = parse_tree("(PLUS x 1)");
  tree* k2 = parse_tree("(PLUS x 1)");
  tree* k3 = parse_tree("(PLUS x 2)");
  m[k1] = 1;
  m[k2] = 2;
  m[k3] = 3;
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m[k1], 2);

  auto chain = [](const char* leaf) {
    tree* t = buyname(leaf);
    for (int i = 0; i < 100000; ++i) {
      tree* p = buynode(nw::UMINUS);
      p->hangRight(t);
      t = p;
    }
    return t;
  };
  tree* d1 = chain("a");
  tree* d2 = chain("b");
  EXPECT_TRUE(tree_order_less(d1, d2));
  EXPECT_FALSE(tree_order_less(d2, d1));
  for (tree* t : {k1, k2, k3, d1, d2}) selltree(t);
}

// ---- format generations ----

TEST(FormatGenerations, NodesOfLaterGenerationsAreFound) {
  struct GenerationCase {
    const char* tree_text;
    int has70, has80, has90, has10;
  };
  const GenerationCase cases[] = {
      {"(PLUS a b)", 0, 0, 0, 0},
      {"(MIXEDNUM 1 (DIVIDE 3 4))", 1, 0, 0, 1},
      {"(AND a b)", 1, 1, 1, 0},
      {"(NOT - a)", 1, 1, 1, 0},
      {"(PLUS (LIST a b) c)", 1, 0, 0, 0},
      {"(RETURN - a)", 1, 0, 0, 0},
      {"(LIST (SOLVE a b) c)", 1, 0, 0, 0},
      {"\"text\"", 1, 0, 0, 0},
      // A file name of letters and digits with one dot, read by a READ... function.
      {"(PAIR READPRN (PARENS - \"data1.txt\"))", 0, 0, 0, 0},
      {"(PAIR WRITEPRN (PARENS - (SEQUENCE \"out.prn\" x)))", 0, 0, 0, 0},
      {"(PAIR READPRN (PARENS - \"data.v1.txt\"))", 1, 0, 0, 0},
      {"(PAIR READPRN (PARENS - \"my data.txt\"))", 1, 0, 0, 0},
      {"(PAIR f (PARENS - \"data.txt\"))", 1, 0, 0, 0},
      {"(PAIR (PLUS READ x) (PARENS - \"data.txt\"))", 1, 0, 0, 0},
  };
  for (const GenerationCase& c : cases) {
    SCOPED_TRACE(c.tree_text);
    tree* t = parse_tree(c.tree_text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TreeHas70OnlyNode(t), c.has70);
    EXPECT_EQ(TreeHas80OnlyNode(t), c.has80);
    EXPECT_EQ(TreeHas90OnlyNode(t), c.has90);
    EXPECT_EQ(TreeHas10OnlyNode(t), c.has10);
    selltree(t);
  }
  EXPECT_EQ(TreeHas70OnlyNode(nullptr), 0);
  EXPECT_EQ(TreeHas10OnlyNode(nullptr), 0);
}

// A component node: outputs on the left, (GUI, inputs) on the right.
tree* component(const char* outputs, const char* inputs) {
  tree* c = buynode(nw::LOOMWORK);
  c->hangLeft(parse_tree(outputs));
  tree* ops = buynode(nw::SEQUENCE);
  ops->hangLeft(buynode(nw::GUI));
  ops->hangRight(parse_tree(inputs));
  c->hangRight(ops);
  return c;
}

TEST(FormatGenerations, ComponentsWithManyPortsNeedTheLaterFormats) {
  tree* few = component("y", "(MATRIX 1 4 a b c d)");
  EXPECT_EQ(component_inputs_count(few), 4);
  EXPECT_EQ(component_outputs_count(few), 1);
  EXPECT_FALSE(component_has_many_ports(few));
  EXPECT_EQ(TreeHas70OnlyNode(few), 1);
  EXPECT_EQ(TreeHas80OnlyNode(few), 0);
  EXPECT_EQ(TreeHas90OnlyNode(few), 0);

  tree* many = component("(MATRIX 5 1 p q r s t)", "x");
  EXPECT_EQ(component_outputs_count(many), 5);
  EXPECT_TRUE(component_has_many_ports(many));
  EXPECT_EQ(TreeHas80OnlyNode(many), 1);
  EXPECT_EQ(TreeHas90OnlyNode(many), 1);
  EXPECT_EQ(TreeHas10OnlyNode(many), 0);

  many->count |= 0x2;  // outputs hidden
  EXPECT_EQ(component_outputs_count(many), 0);
  EXPECT_FALSE(component_has_many_ports(many));
  // Without a hosted item no node hosts a component.
  EXPECT_EQ(TreeHasComponent(many->right->left, "Orvantis.PictureCtrl.1"), 0);
  selltree(few);
  selltree(many);
}

HRESULT no_object(IUnknown*, REFIID, void** out) {
  *out = nullptr;
  return E_NOINTERFACE;
}

// Components hosting items of registered classes: the picture control needs the newest format,
// the 3-D plot the formats from 9.0 on.
TEST(FormatGenerations, HostedClassesDecideTheFormat) {
  constexpr CLSID kPicture = ts::make_guid("5E0A1C2B-7A43-4B0C-9D1E-2F3A4B5C6D01");
  constexpr CLSID kPlot3D = ts::make_guid("5E0A1C2B-7A43-4B0C-9D1E-2F3A4B5C6D02");
  constexpr CLSID kOther = ts::make_guid("5E0A1C2B-7A43-4B0C-9D1E-2F3A4B5C6D03");
  ASSERT_EQ(ts::register_class(kPicture, "Orvantis.PictureCtrl.1", no_object), S_OK);
  ASSERT_EQ(ts::register_class(kPlot3D, "Orvantis.Plot3D.1", no_object), S_OK);
  std::map<const tree*, CLSID> hosted;
  set_hosted_item_queries(
      [&](const tree* gui, std::array<uint8_t, 16>& id) {
        auto it = hosted.find(gui);
        if (it == hosted.end()) return false;
        std::memcpy(id.data(), &it->second, 16);
        return true;
      },
      nullptr);

  struct HostCase {
    CLSID item;
    int has80, has90, has10;
  };
  const HostCase cases[] = {{kPicture, 1, 1, 1}, {kPlot3D, 1, 0, 0}, {kOther, 0, 0, 0}};
  for (const HostCase& c : cases) {
    tree* t = component("y", "x");
    hosted[t->right->left] = c.item;
    EXPECT_EQ(TreeHas70OnlyNode(t), 1);
    EXPECT_EQ(TreeHas80OnlyNode(t), c.has80);
    EXPECT_EQ(TreeHas90OnlyNode(t), c.has90);
    EXPECT_EQ(TreeHas10OnlyNode(t), c.has10);
    EXPECT_EQ(TreeHasComponent(t->right->left, "Orvantis.PictureCtrl.1"), c.has10);
    EXPECT_EQ(TreeHasComponent(t->right->left, "No.Such.Class"), 0);
    EXPECT_EQ(TreeHasComponent(t, "Orvantis.PictureCtrl.1"), 0);  // not a GUI node
    hosted.clear();
    selltree(t);
  }
  reset_hosted_item_queries();
  ts::unregister_class(kPicture);
  ts::unregister_class(kPlot3D);
}

// ---- display codes and commands ----

TEST(DisplayCodes, StoredInBits19To21AndClearedBelowANode) {
  tree* t = parse_tree("(PLUS (TIMES a b) c)");
  for (int code = 0; code <= 9; ++code) {
    SetAltAttributes(t, code);
    EXPECT_EQ(t->MakeAltDisplayCode(), code >= 1 && code <= 7 ? code : 0) << code;
  }
  t->setAttr(0x1);
  SetAltAttributes(t, 5);
  EXPECT_TRUE(t->tstAttr(0x1));  // other bits stay
  SetAltAttributes(t->left, 3);
  SetAltAttributes(t->left->right, 2);
  ClearCustomOperatorBits(t);
  EXPECT_EQ(t->MakeAltDisplayCode(), 0);
  EXPECT_EQ(t->left->MakeAltDisplayCode(), 0);
  EXPECT_EQ(t->left->right->MakeAltDisplayCode(), 0);
  selltree(t);
}

struct Enabler : CmdUI {
  int enabled = -1;
  void Enable(int on) override { enabled = on; }
};

TEST(NodeCommands, CommandsSetCodesMethodsAndAnswerStateQueries) {
  struct CommandCase {
    const char* node;
    uint32_t id;
    int handled, code;
    uintptr_t options;
    int32_t option_value;
  };
  const CommandCase cases[] = {
      {"(TIMES a b)", 137, 1, 1, 0, 9},    {"(TIMES a b)", 32996, 1, 1, 0, 9},
      {"(DEFINE a b)", 32944, 1, 2, 0, 9}, {"(DEFINE a b)", 32993, 1, 2, 0, 9},
      {"(TIMES a b)", 32949, 1, 3, 0, 9},  {"(TIMES a b)", 32945, 1, 4, 0, 9},
      {"(TIMES a b)", 32947, 1, 5, 0, 9},  {"(TIMES a b)", 32946, 1, 6, 0, 9},
      {"(TIMES a b)", 32997, 1, 7, 0, 9},  {"(TIMES a b)", 32966, 1, 0, 0, 9},
      {"x", 32966, 0, 4, 0, 9},            // a name without a literal subscript
      {"x.y", 32966, 1, 0, 0, 9},          // a name with one
      {"(INTEGRAL a b)", 32917, 1, 4, 0, 6}, {"(INTEGRAL a b)", 32918, 1, 4, 0, 2},
      {"(INTEGRAL a b)", 32919, 1, 4, 0, 3}, {"(INTEGRAL a b)", 32920, 1, 4, 0, 4},
      {"(INTEGRAL a b)", 32921, 1, 4, 0, 5}, {"(INTEGRAL a b)", 32923, 1, 4, 1, 9},
      {"polyroots", 32942, 1, 4, 1, 9},    {"polyroots", 32943, 1, 4, 2, 9},
      {"(TIMES a b)", 40000, 0, 4, 0, 9},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.id));
    tree* t = parse_tree(c.node);
    SetAltAttributes(t, 4);
    t->options = 0;
    t->option_value = 9;
    EXPECT_EQ(t->OnCmdMsg(c.id, 0, nullptr), c.handled);
    EXPECT_EQ(t->MakeAltDisplayCode(), c.code);
    EXPECT_EQ(t->options, c.options);
    EXPECT_EQ(t->option_value, c.option_value);
    selltree(t);
  }

  tree* integral = parse_tree("(INTEGRAL a b)");
  integral->options = 0;
  integral->OnCmdMsg(32923, 0, nullptr);
  integral->OnCmdMsg(32923, 0, nullptr);
  EXPECT_EQ(integral->options, 0u);  // toggled back
  tree* named = parse_tree("x.y");
  int not_null = 0;
  EXPECT_EQ(named->OnCmdMsg(32966, 0, &not_null), 0);  // only without the extra pointer

  for (uint32_t id : {131u, 132u, 136u, 137u}) {
    Enabler state;
    const int handled = integral->OnCmdMsg(id, -1, &state);
    EXPECT_EQ(handled, id >= 132 && id <= 136 ? 1 : 0) << id;
    EXPECT_EQ(state.enabled, handled ? 1 : -1) << id;
  }
  EXPECT_EQ(integral->OnCmdMsg(1, 7, nullptr), 1);  // other notifications: handled, no effect
  selltree(integral);
  selltree(named);
}

TEST(ImpliedMultiplication, SplitPositionsOfNames) {
  struct SplitCase {
    const char* text;
    int without_flag, with_flag;
  };
  const SplitCase cases[] = {
      {"2x", 1, 0},  {"12h", 3, 0},   {"2.5", 0, 1},   {"12", 0, 1},   {"x", 0, 0},
      {"3b", 2, 0},  {"\\px", 2, 2},  {"x\\p", 1, 1},  {"\\p", 0, 1},  {"2.5e", 3, 0},
      {"ab", 2, 0},  {"xo", 2, 0},  {"ax", 0, 0},
  };
  for (const SplitCase& c : cases) {
    tree* t = buyname(c.text);
    EXPECT_EQ(can_insert_mul(t, 0), c.without_flag) << c.text;
    EXPECT_EQ(can_insert_mul(t, 1), c.with_flag) << c.text;
    selltree(t);
  }
  tree* plus = parse_tree("(PLUS 2 x)");
  EXPECT_EQ(can_insert_mul(plus, 0), 0);
  selltree(plus);
}

// ---- hosted items ----

TEST(HostedNodes, GuiNodesOfComponentsAndAnswersAndTheirPorts) {
  tree* c = component("y", "x");
  tree* gui = c->right->left;
  EXPECT_EQ(GetGuiNode(c), gui);
  EXPECT_EQ(GetGuiNode(gui), gui);
  tree* region = buynode(CLOSED_EROOT);
  region->hangRight(c);
  EXPECT_EQ(GetGuiNode(c->left), gui);  // through the region's top math node

  tree* compute = parse_tree("(COMPUTE x (OVALUE (ODISP - (SEQUENCE _ -)) -))");
  tree* holder = compute->right->left->right;
  sellnode(holder->left);
  holder->hangLeft(buynode(nw::GUI));
  EXPECT_EQ(GetGuiNode(compute), holder->left);
  tree* plain = parse_tree("(PLUS a b)");
  EXPECT_EQ(GetGuiNode(plain->left), nullptr);

  int in = -1, out = -1;
  EXPECT_EQ(GetNumInputsOutputs(plain, in, out), 1);
  EXPECT_EQ(in * 10 + out, 21);
  EXPECT_EQ(GetNumInputsOutputs(plain->left, in, out), 1);
  EXPECT_EQ(in * 10 + out, 1);
  tree* nullo = buynullo();
  EXPECT_EQ(GetNumInputsOutputs(nullo, in, out), 1);
  EXPECT_EQ(in * 10 + out, 0);
  EXPECT_EQ(GetNumInputsOutputs(gui, in, out), 0);  // no item
  set_hosted_item_queries(nullptr, [](const tree*, int& i, int& o) {
    i = 3;
    o = 2;
    return true;
  });
  EXPECT_EQ(GetNumInputsOutputs(gui, in, out), 1);
  EXPECT_EQ(in * 10 + out, 32);
  reset_hosted_item_queries();
  for (tree* t : {region, compute, plain, nullo}) selltree(t);
}

// ---- script levels ----

TEST(ScriptLevels, CountedOnTheClimbAndCappedAboveOne) {
  RecordingContext context;
  struct LevelCase {
    const char* tree_text;
    const char* node;  // the text of the node counted from
    int levels, levels_skipping;
  };
  const LevelCase cases[] = {
      {"(PLUS a b)", "b", 0, 0},
      {"(POWER a n)", "n", 1, 1},
      {"(POWER a (POWER b n))", "n", 2, 2},
      {"(POWER a (POWER b (POWER c n)))", "n", 2, 2},  // stops above 1
      {"(SUBSCRIPT a i)", "i", 1, 1},
      {"(SUM i x)", "i", 1, 1},
      {"(INTEGRAL lo x)", "lo", 1, 1},
      {"(DIVIDE a (DIVIDE b c))", "c", 1, 1},  // a nested fraction
      {"(DIVIDE (PLUS b c) a)", "c", 0, 0},
      {"(VBINDSUM s (BIND k n))", "k", 1, 1},
      {"(PLUS (BIND k n) s)", "k", 0, 0},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.tree_text);
    tree* t = parse_tree(c.tree_text);
    tree* node = tree_text::find_text(t, c.node);
    int count = 0;
    script_level_count(context, node, count, false);
    EXPECT_EQ(count, c.levels);
    count = 10;
    script_level_count(context, node, count, true);
    EXPECT_EQ(count, 10 + c.levels_skipping);
    selltree(t);
  }
  int count = 0;
  // A literal subscript drawn smaller adds a level unless skipped.
  tree* sub = parse_tree("(SUBSCRIPT v.max i)");
  sub->left->setAttr(0x80000);
  count = 0;
  script_level_count(context, sub->right, count, false);
  EXPECT_EQ(count, 2);
  count = 0;
  script_level_count(context, sub->right, count, true);
  EXPECT_EQ(count, 1);
  selltree(sub);
}

}  // namespace

namespace {

TEST(TreeServices, TreesAHundredThousandDeepAreWalkedWithoutRecursion) {
  tree* bottom = parse_tree("(MIXEDNUM 1 (DIVIDE 1 2))");
  SetAltAttributes(bottom, 3);
  tree* top = bottom;
  for (int i = 0; i < 100000; ++i) {
    tree* p = buynode(nw::UMINUS);
    p->hangRight(top);
    top = p;
  }
  EXPECT_EQ(TreeHas70OnlyNode(top), 1);
  EXPECT_EQ(TreeHas80OnlyNode(top), 0);
  EXPECT_EQ(TreeHas10OnlyNode(top), 1);
  ClearCustomOperatorBits(top);
  EXPECT_EQ(bottom->MakeAltDisplayCode(), 0);
  int count = 0;
  RecordingContext context;
  script_level_count(context, bottom->right->right, count, false);
  EXPECT_EQ(count, 1);  // the climb reaches the root
  selltree(top);
}

}  // namespace
