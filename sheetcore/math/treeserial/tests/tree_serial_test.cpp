// Expression trees through the archive in every generation the writer offers: every kind,
// the spellings of older generations, solver, integral, matrix and display nodes, the
// evaluation written in place of an answer, and files that must be refused.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "serial_fixture.h"
#include "sheetcore/class_catalogue.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree_services.h"
#include "treeserial/tree_serial.h"

namespace {

Bytes write_tree_bytes(const tree* root, uint16_t generation) {
  return write_with(generation, [&](tsArchive& ar) { write_tree(ar, root); });
}

TreePtr read_tree_bytes(const Bytes& bytes) {
  tree* out = nullptr;
  read_with(bytes, [&](tsArchive& ar) { out = read_tree(ar); });
  return TreePtr(out);
}

TreePtr round_trip(const tree* root, uint16_t generation) {
  return read_tree_bytes(write_tree_bytes(root, generation));
}

int32_t code_of_read(const Bytes& bytes) {
  try {
    read_tree_bytes(bytes);
  } catch (const tsSerialException& e) {
    return e.code();
  }
  return 0;
}

// A node of the kind with empty placeholders on the sides the kind has operands.
tree* node_of_kind(int kind) {
  // Kind 1 has no word of its own: its node carries only the kind number.
  const uint32_t word = kind == 1 ? 1u : node_word_of_kind(kind);
  tree* t = buynode(word);
  if (word & HAS_LEFT_OPERAND) t->hangLeft(buynullo());
  if (word & HAS_RIGHT_OPERAND) t->hangRight(buynullo());
  return t;
}

uint32_t word_read_back(int kind, uint16_t generation) {
  if (kind == nk::IDIVIDE && generation < 30900) return nw::DIVIDE;
  if (kind == nk::OPHOLDER && generation <= 30899) return nw::TIMES;
  return node_word_of_kind(kind);
}

class EveryGeneration : public ::testing::TestWithParam<uint16_t> {};
INSTANTIATE_TEST_SUITE_P(Writer, EveryGeneration, ::testing::ValuesIn(kWriterGenerations));

TEST_P(EveryGeneration, EveryKindReadsBackWithItsOperands) {
  const uint16_t g = GetParam();
  for (int k = 0; k < NODE_KIND_COUNT; ++k) {
    SCOPED_TRACE(k);
    TreePtr original(rooted(node_of_kind(k)));
    TreePtr back = round_trip(original.get(), g);
    ASSERT_NE(back, nullptr);
    const tree* n = back->right;
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->NTYPE(), word_read_back(k, g));
    EXPECT_EQ(n->left != nullptr, (node_word_of_kind(k) & HAS_LEFT_OPERAND) != 0);
    EXPECT_EQ(n->parent, back.get());
  }
}

// Names, strings, attributes, the style bits, breakpoints and the carried words of a mixed
// tree survive unchanged.
TEST_P(EveryGeneration, NodeFieldsReadBackEqual) {
  const uint16_t g = GetParam();
  tree* name = text_node(nw::NAME, "alpha");
  name->font_style = 3;
  name->breakpoint = 2;
  name->spare = 77;
  name->setAttr(nattr::AUTO_FILLED);
  tree* str = text_node(nw::STRING, "\"abc\"");
  tree* plus = node(nw::PLUS, name, str);
  tree* times = node(nw::TIMES, plus, text_node(nw::NAME, "b"));
  times->setAttr(0x200000);  // a display style every generation keeps
  tree* matrix = node(nw::INARRAY, buynullo(), text_node(nw::NAME, "m"));
  matrix->count = 3;
  matrix->columns = 4;
  TreePtr original(rooted(node(nw::DEFINE, times, matrix)));
  TreePtr back = round_trip(original.get(), g);
  std::string expected = printed(original.get());
  // The display-style bits travel from tree schema 14 (30900) on.
  if (g <= 30800) {
    original->right->left->clrAttr(0x200000);
    expected = printed(original.get());
  }
  EXPECT_EQ(printed(back.get()), expected);
}

// Random trees of the kinds no generation respells, with every carried field set, read back
// field for field from 30905 on (where the style bits and the formats travel unchanged).
TEST(TreeRoundTrip, RandomTreesReadBackFieldForField) {
  std::mt19937 gen(20261214);
  std::vector<int> kinds;
  for (int k = 0; k < NODE_KIND_COUNT; ++k) {
    const bool respelt = k == 1 || k == nk::COMPUTE || k == nk::SOLVE || k == nk::OPHOLDER || k == nk::PLOT ||
                         k == nk::GUI || k == nk::SURFACE || k == nk::ODISP || k == nk::INARRAY ||
                         k == nk::NAME || k == nk::STRING || k == nk::INTEGRAL || k == nk::PAIR ||
                         k == nk::LOOMWORK || (k >= nk::PREFIX && k <= nk::TREE_INFIX) || k == nk::OVALUE;
    if (!respelt) kinds.push_back(k);
  }
  auto random_tree = [&](auto&& self, int depth) -> tree* {
    const int k = depth > 6 ? nk::NULLO : kinds[gen() % kinds.size()];
    tree* t = node_of_kind(k);
    if (t->left != nullptr && depth < 8) {
      tree* old = t->left;
      t->left = nullptr;
      old->parent = nullptr;
      selltree(old);
      t->hangLeft(self(self, depth + 1));
    }
    if (t->right != nullptr && depth < 8) {
      tree* old = t->right;
      t->right = nullptr;
      old->parent = nullptr;
      selltree(old);
      t->hangRight(self(self, depth + 1));
    }
    t->font_style = static_cast<int32_t>(gen() % 50);
    t->spare = static_cast<int32_t>(gen() % 3 == 0 ? gen() % 100000 : 0);
    t->breakpoint = static_cast<int16_t>(gen() % 4);
    if (gen() % 2) t->setAttr(nattr::AUTO_FILLED);
    if (gen() % 3 == 0) t->setAttr(static_cast<uint32_t>(1 + gen() % 7) << 19);
    return t;
  };
  for (int round = 0; round < 40; ++round) {
    TreePtr original(rooted(random_tree(random_tree, 0)));
    for (uint16_t g : {uint16_t{30905}, uint16_t{31000}, uint16_t{31005}, uint16_t{31100}}) {
      SCOPED_TRACE(g);
      EXPECT_EQ(printed(round_trip(original.get(), g).get()), printed(original.get()));
    }
  }
}

TEST(TreeSpellings, OlderGenerationsStoreTheirOwnKindWords) {
  struct Case {
    uint32_t word;
    uint32_t attributes;
    uint16_t generation;
    uint32_t stored;
  };
  const Case cases[] = {
      {nw::GTHAN, 0, 31100, 0xC528},   {nw::LTHAN, 0, 31100, 0xC529},
      {nw::GTEQ, 0, 30600, 0xC52D},    {nw::LTEQ, 0, 30900, 0xC52E},
      {nw::GUI, 0, 31100, 0x013C},     {nw::IDIVIDE, 0, 30800, nw::DIVIDE},
      {nw::IDIVIDE, 0, 30905, nw::IDIVIDE}, {nw::IDIVIDE, 0, 30900, nw::IDIVIDE},
      {nw::TIMES, 0x80000, 30800, nw::OPHOLDER}, {nw::TIMES, 0x100000, 30600, nw::OPHOLDER},
      {nw::TIMES, 0x280000, 30800, nw::TIMES}, {nw::TIMES, 0x80000, 30900, nw::TIMES},
      {nw::PLUS, 0, 30600, nw::PLUS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TreePtr t(buynode(c.word));
    t->setAttr(c.attributes);
    EXPECT_EQ(stored_kind_word(*t, c.generation) & NTYPE_MASK, c.stored);
  }
}

// A product shown in an operator-holder style travels as OPHOLDER before 30900 and comes back
// as a product with the first alternative display.
TEST_P(EveryGeneration, OperatorHolderProductsComeBackAsProducts) {
  const uint16_t g = GetParam();
  tree* times = node(nw::TIMES, text_node(nw::NAME, "a"), text_node(nw::NAME, "b"));
  times->setAttr(0x80000);
  TreePtr back = round_trip(TreePtr(rooted(times)).get(), g);
  const tree* n = back->right;
  EXPECT_EQ(n->NTYPE(), nw::TIMES);
  // 30900 on carries the style bits themselves; before, the holder gives display code 1.
  EXPECT_EQ(n->MakeAltDisplayCode(), 1);
}

TEST(TreeSpellings, GreaterThanIsStoredWithoutBitSevenAndReadBackWhole) {
  TreePtr original(rooted(node(nw::GTHAN, text_node(nw::NAME, "x"), text_node(nw::NAME, "y"))));
  const Bytes bytes = write_tree_bytes(original.get(), 31100);
  EXPECT_TRUE(contains(bytes, {0x28, 0xC5, 0x00, 0x00}));
  EXPECT_FALSE(contains(bytes, {0xA8, 0xC5, 0x00, 0x00}));
  EXPECT_EQ(read_tree_bytes(bytes)->right->NTYPE(), nw::GTHAN);
}

TEST(TreeSpellings, AStringStoresItsTextWithoutQuotes) {
  TreePtr original(rooted(text_node(nw::STRING, "\"abc\"")));
  const Bytes bytes = write_tree_bytes(original.get(), 31100);
  // Length 4 (text length plus one), then the string abc.
  EXPECT_TRUE(contains(bytes, {0x04, 0x03, 'a', 'b', 'c'}));
  EXPECT_STREQ(read_tree_bytes(bytes)->right->text, "\"abc\"");
}

// The method words of an integral read back as written (a chosen method stays chosen);
// the first layout carries none and gives automatic selection.
TEST_P(EveryGeneration, IntegralMethodsReadBackAsWritten) {
  const uint16_t g = GetParam();
  for (uint32_t automatic : {0u, 1u})
    for (int32_t method = 2; method <= 6; ++method) {
      tree* integral = node_of_kind(nk::INTEGRAL);
      integral->options = automatic;
      integral->option_value = method;
      TreePtr back = round_trip(TreePtr(rooted(integral)).get(), g);
      const tree* n = back->right;
      EXPECT_EQ(n->options, g == 30600 ? 1u : automatic);
      EXPECT_EQ(n->option_value, g == 30600 ? 0 : method);
    }
}

TEST(SolverRecords, PackedFormsCarryTheFirstThirteenBits) {
  uint8_t packed[12];
  pack_solver_options(0x1ABC, 0x11223344, packed, 12);
  const uint8_t expected[12] = {0x1C, 0x05, 0x02, 0x01, 0x01, 0, 0, 0, 0x44, 0x33, 0x22, 0x11};
  EXPECT_EQ(std::memcmp(packed, expected, 12), 0);
  EXPECT_EQ(unpack_solver_options(packed), 0x1ABCu);
}

tree* solve_block(uint32_t options, int32_t second) {
  tree* find = text_node(nw::NAME, "find");
  find->options = options;
  find->option_value = second;
  tree* call = node(nw::PAIR, find, node(nw::PARENS, nullptr, text_node(nw::NAME, "x")));
  return node(nw::SOLVE, call, node(nw::OVALUE, buynullo(), buynullo()));
}

// A solve node keeps its options in the record of its generation; the second word always
// reads back as 0; the first layout gives the options of old documents.
TEST_P(EveryGeneration, SolveOptionsByRecordForm) {
  const uint16_t g = GetParam();
  const uint32_t options = 0x5ABC7;  // bits above 12 only in the 8-byte form
  TreePtr original(rooted(solve_block(options, 99)));
  const std::string before = printed(original.get());
  TreePtr back = round_trip(original.get(), g);
  EXPECT_EQ(printed(original.get()), before);
  const tree* find = back->right->left->left;
  ASSERT_TRUE(find->is_solve());
  uint32_t expected = 0;
  switch (g) {
    case 30600: expected = 0x1004; break;
    case 31005: case 31100: expected = options; break;
    default: expected = options & 0x1FFF; break;
  }
  EXPECT_EQ(find->options, expected);
  EXPECT_EQ(find->option_value, 0);
  // The answer is written as a fresh placeholder on the solve block's right.
  const tree* stand_in = back->right->right;
  ASSERT_NE(stand_in, nullptr);
  EXPECT_EQ(stand_in->NTYPE(), nw::NULLO);
  EXPECT_TRUE(stand_in->tstAttr(nattr::RIGHT_CHILD));
}

TEST_P(EveryGeneration, DifferentialEquationSolverKeepsItsMethodFromThirtyNineHundred) {
  const uint16_t g = GetParam();
  tree* ode = text_node(nw::NAME, "Odesolve");
  ode->options = 0x12345;
  TreePtr back = round_trip(TreePtr(rooted(node(nw::PAIR, ode, buynullo()))).get(), g);
  const uint32_t expected = g >= 30900 ? 0x2345 : 0;
  EXPECT_EQ(back->right->left->options & 0xFFFF, expected);
}

TEST_P(EveryGeneration, PolynomialRootFinderKeepsItsMethodFromThirtyNineHundred) {
  const uint16_t g = GetParam();
  tree* roots = text_node(nw::NAME, "polyroots");
  roots->options = 2;
  TreePtr back = round_trip(TreePtr(rooted(node(nw::PAIR, roots, buynullo()))).get(), g);
  EXPECT_EQ(back->right->left->options, g >= 30900 ? 2u : 0u);
}

// An evaluation stores no computed result: its right side is a fresh evaluation node over a
// copy of the unit placeholder, and the tree written is left exactly as it was.
TEST_P(EveryGeneration, EvaluationIsStoredWithoutItsAnswer) {
  const uint16_t g = GetParam();
  tree* answer = node(nw::OVALUE, node(nw::ODISP, nullptr, text_node(nw::NAME, "42")), text_node(nw::NAME, "m"));
  answer->font_style = 5;
  TreePtr original(rooted(node(nw::COMPUTE, text_node(nw::NAME, "x"), answer)));
  const std::string before = printed(original.get());
  TreePtr back = round_trip(original.get(), g);
  EXPECT_EQ(printed(original.get()), before);
  const tree* ovalue = back->right->right;
  ASSERT_NE(ovalue, nullptr);
  EXPECT_EQ(ovalue->NTYPE(), nw::OVALUE);
  ASSERT_NE(ovalue->left, nullptr);
  EXPECT_EQ(ovalue->left->NTYPE(), nw::ODISP);
  EXPECT_EQ(ovalue->left->right, nullptr);  // the displayed answer is not stored
  ASSERT_NE(ovalue->right, nullptr);
  EXPECT_STREQ(ovalue->right->text, "m");
  // Older generations mark the kept format as reformatted.
  EXPECT_EQ(static_cast<uint32_t>(ovalue->font_style), g >= 30905 ? 5u : (5u | (12u << 27)));
}

TEST_P(EveryGeneration, DisplayAndMatrixNodes) {
  const uint16_t g = GetParam();
  tree* gui = node(nw::GUI);
  tree* display = node(nw::ODISP, buynullo(), gui);
  display->font_style = 9;
  tree* matrix = node(nw::INARRAY, buynullo(), buynullo());
  matrix->count = 70000;
  matrix->columns = 3;
  TreePtr original(rooted(node(nw::DEFINE, display, matrix)));
  TreePtr back = round_trip(original.get(), g);
  EXPECT_EQ(printed(back.get()), printed(original.get()));
}

// A write that fails part way through an evaluation's stored form leaves the tree as it was.
TEST(TreeWriteFailure, EvaluationTreeUnchangedWhenTheWriteFails) {
  NodeObjectBinding failing;
  failing.get = [](const tree&) -> const tsObject* { throw tsSerialException(tsSerialException::WRITE_FAILED); };
  set_node_object_binding(NodeObject::plot_format, failing);
  // The plot sits in the unit placeholder, which is written inside the evaluation's form.
  tree* units = node(nw::PLOT, buynullo(), buynullo());
  tree* answer = node(nw::OVALUE, buynullo(), units);
  TreePtr original(rooted(node(nw::COMPUTE, text_node(nw::NAME, "x"), answer)));
  const std::string before = printed(original.get());
  for (uint16_t g : kWriterGenerations) {
    EXPECT_THROW(write_tree_bytes(original.get(), g), tsSerialException);
    EXPECT_EQ(printed(original.get()), before);
    EXPECT_EQ(original->right->right, answer);
    EXPECT_EQ(units->parent, answer);
  }
  reset_node_object_bindings();
}

// The body of a name node as the notation gives it: kind word, flag byte (text length, text,
// right operand), parent, no operands, length 3, the text, then the three style flags.
TEST(TreeLayout, NameNodeBodyBytes) {
  TreePtr original(rooted(text_node(nw::NAME, "ab")));
  const Bytes bytes = write_tree_bytes(original.get(), 31100);
  EXPECT_TRUE(contains(bytes, {0x02, 0x0F, 0x00, 0x00, 0xA4}));
  EXPECT_TRUE(contains(bytes, {0x00, 0x00, 0x03, 0x02, 'a', 'b', 0x00}));
  // The same node in 30800: no style flags after the text.
  const Bytes old = write_tree_bytes(original.get(), 30800);
  EXPECT_TRUE(contains(old, {0x00, 0x00, 0x03, 0x02, 'a', 'b'}));
  EXPECT_EQ(old.size() + 2, bytes.size());  // one style byte for each of the two nodes
}

// An old evaluation whose answer is a vertical stack reads back without an answer.
TEST(TreeConversions, StackedAnswerOfAnEvaluationIsDropped) {
  // Written as a sum over a stack, then spelt as an evaluation.
  tree* stack = node(nw::VSTACK, text_node(nw::NAME, "p"), text_node(nw::NAME, "q"));
  TreePtr original(rooted(node(nw::PLUS, text_node(nw::NAME, "x"), stack)));
  Bytes bytes = write_tree_bytes(original.get(), 31100);
  const Bytes plus = {0x89, 0xC7, 0x00, 0x00};
  auto at = std::search(bytes.begin(), bytes.end(), plus.begin(), plus.end());
  ASSERT_NE(at, bytes.end());
  at[0] = 0x8C;
  at[1] = 0xC1;
  TreePtr back = read_tree_bytes(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->right->NTYPE(), nw::COMPUTE);
  EXPECT_EQ(back->right->right, nullptr);
  EXPECT_STREQ(back->right->left->text, "x");
}

TEST(TreeRefusals, KindNumberAboveOneHundredIsCodeSeventeen) {
  TreePtr original(rooted(text_node(nw::NAME, "q")));
  Bytes bytes = write_tree_bytes(original.get(), 31100);
  const Bytes name_word = {0x02, 0x0F, 0x00, 0x00};
  auto at = std::search(bytes.begin(), bytes.end(), name_word.begin(), name_word.end());
  ASSERT_NE(at, bytes.end());
  *at = 101;
  EXPECT_EQ(code_of_read(bytes), TREE_KIND_OUT_OF_RANGE);
  *at = 100;
  EXPECT_EQ(code_of_read(bytes), 0);
}

// Files whose nodes are shared or form a cycle are refused, and nothing read is kept.
TEST(TreeRefusals, SharedNodesAreRefused) {
  tree* shared = buynullo();
  tree* plus = buynode(nw::PLUS);
  plus->left = shared;
  plus->right = shared;
  shared->parent = plus;
  TreePtr original(rooted(plus));
  const Bytes bytes = write_tree_bytes(original.get(), 31100);
  plus->right = nullptr;
  EXPECT_EQ(code_of_read(bytes), TREE_MALFORMED);
}

// An operand on a side its kind has none (an error wrapper's borrowed link) is owned by
// nobody: such a file is refused.
TEST(TreeRefusals, OperandOnASideTheKindHasNoneIsRefused) {
  TreePtr original(rooted(node(nw::PLUS, text_node(nw::NAME, "a"), text_node(nw::NAME, "b"))));
  Bytes bytes = write_tree_bytes(original.get(), 31100);
  const Bytes plus = {0x89, 0xC7, 0x00, 0x00};
  auto at = std::search(bytes.begin(), bytes.end(), plus.begin(), plus.end());
  ASSERT_NE(at, bytes.end());
  at[0] = 0x95;  // UMINUS: a right operand only
  at[1] = 0x4B;
  EXPECT_EQ(code_of_read(bytes), TREE_MALFORMED);
}

TEST(TreeRefusals, TreesTooDeepForTheReaderAreNotWritten) {
  tree* chain = buynullo();
  for (long i = 0; i < kMaxSerialTreeDepth + 5; ++i) chain = node(nw::UMINUS, nullptr, chain);
  TreePtr deep(rooted(chain));
  try {
    write_tree_bytes(deep.get(), 31100);
    ADD_FAILURE() << "no exception";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), TREE_MALFORMED);
  }
}

// Every truncation of a tree's bytes ends in a serial exception, never in a crash.
TEST(TreeRefusals, EveryTruncationIsASerialException) {
  TreePtr original(rooted(node(nw::COMPUTE, solve_block(0x33, 1), node(nw::OVALUE, buynullo(), buynullo()))));
  const Bytes bytes = write_tree_bytes(original.get(), 31100);
  for (size_t n = 0; n + 1 < bytes.size(); ++n) {
    const Bytes part(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_NE(code_of_read(part), 0) << n;
  }
}

// A component item that fails to finish loading leaves its GUI node without an item, and the
// rest of the tree reads on.
TEST(TreeNodeObjects, ComponentItemThatCannotLoadIsDropped) {
  static breakpointState item;
  int adopted = 0;
  // The object the file created stays alive until the archive is done with it.
  std::unique_ptr<tsObject> created;
  NodeObjectBinding binding;
  binding.expected = &breakpointState::tsclassbreakpointState;
  binding.get = [](const tree&) -> const tsObject* { return &item; };
  binding.adopt = [&adopted, &created](tree&, tsObject* o) {
    ++adopted;
    created.reset(o);
    throw tsSerialException(tsSerialException::SHORT_READ);
  };
  set_node_object_binding(NodeObject::component_item, binding);
  TreePtr original(rooted(node(nw::DEFINE, text_node(nw::NAME, "c"), node(nw::GUI))));
  TreePtr back = round_trip(original.get(), 31100);
  reset_node_object_bindings();
  EXPECT_EQ(adopted, 1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->right->right->NTYPE(), nw::GUI);
  EXPECT_STREQ(back->right->left->text, "c");
}

TEST(TreeRefusals, UnboundNodeObjectsAcceptOnlyNull) {
  // A plot written while its format is bound reads back only where the reader knows it.
  static breakpointState format;
  NodeObjectBinding writer;
  writer.get = [](const tree&) -> const tsObject* { return &format; };
  set_node_object_binding(NodeObject::plot_format, writer);
  TreePtr original(rooted(node(nw::PLOT, buynullo(), buynullo())));
  const Bytes bytes = write_tree_bytes(original.get(), 31100);
  reset_node_object_bindings();
  EXPECT_EQ(code_of_read(bytes), tsSerialException::WRONG_REFERENCE);
}

}  // namespace
