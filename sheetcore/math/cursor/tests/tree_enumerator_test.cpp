#include "sheetmath/tree_enumerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/busy_section.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// The tree in prefix form: K(left,right) with names as their letters; side flags checked on
// the way.
std::string shape(const tree* t, uint32_t side = 0) {
  if (t == nullptr) return "_";
  EXPECT_FALSE(t->tstAttr(nattr::LINK_BIT));
  if (side != 0) {
    EXPECT_TRUE(t->tstAttr(side)) << t->NTYPE();
  }
  switch (t->NTYPE()) {
    case nw::NAME: return t->text_or_empty();
    case nw::PLUS: return "+(" + shape(t->left, nattr::LEFT_CHILD) + "," + shape(t->right, nattr::RIGHT_CHILD) + ")";
    case nw::TIMES: return "*(" + shape(t->left, nattr::LEFT_CHILD) + "," + shape(t->right, nattr::RIGHT_CHILD) + ")";
    case nw::UMINUS: return "-(" + shape(t->right, nattr::RIGHT_CHILD) + ")";
    case nw::FACTORIAL: return "!(" + shape(t->left, nattr::LEFT_CHILD) + ")";
    default: return "?";
  }
}

class TreeEnumeratorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (tree* t : cases) selltree(t);
    reset_busy_state();
  }
  TreeEnumerator enumerator{nullptr, {20, 20}, [this](TreeEnumerator&, tree* top) { cases.push_back(top); }};
  std::vector<tree*> cases;
};

TEST_F(TreeEnumeratorTest, CasesLeanLeftWhateverThePrecedence) {
  const char none[4] = {0, 0, 0, 0};
  const char both[4] = {0, '-', 0, 0};
  const char fact[4] = {0, '!', 0, 0};
  const char all[4] = {'-', '-', '-', '-'};
  const char all_fact[4] = {'!', '!', '!', '!'};
  const struct {
    const char* minus;
    const char* factorial;
    const char* ops;
    const char* expected;
    long nodes;
  } table[] = {
      {none, none, "+++", "+(+(+(a,b),c),d)", 7},
      {none, none, "+*+", "+(*(+(a,b),c),d)", 7},
      {both, fact, "**+", "+(*(*(a,-(!(b))),c),d)", 9},
      {all, all_fact, "*+*", "*(+(*(-(!(a)),-(!(b))),-(!(c))),-(!(d)))", 15},
  };
  for (const auto& c : table) {
    EXPECT_EQ(enumerator.build_case_tree(c.minus, c.factorial, "abcd", c.ops), 0);
    ASSERT_FALSE(cases.empty());
    EXPECT_EQ(shape(cases.back()), c.expected);
    EXPECT_EQ(tree_node_count(cases.back()), c.nodes);
    EXPECT_EQ(cases.back()->parent, nullptr);
  }
  EXPECT_EQ(enumerator.insertion_point(), shpPoint(20, 20 + 4 * 100));
}

int g_nodes_until_failure = 0;
tree* failing_maker(uint32_t word) {
  if (--g_nodes_until_failure == 0) return nullptr;
  return buynode(word);
}

TEST_F(TreeEnumeratorTest, ANodeThatCannotBeMadeEndsTheCase) {
  const char all[4] = {'-', '-', '-', '-'};
  enumerator.set_node_maker(&failing_maker);
  // Fail at every node in turn: operators, factorials and negations.
  for (int n = 1; n <= 11; ++n) {
    g_nodes_until_failure = n;
    EXPECT_EQ(enumerator.build_case_tree(all, all, "abcd", "+*+"), 0) << n;
  }
  EXPECT_TRUE(cases.empty());
  EXPECT_EQ(enumerator.failed_cases(), 11);
  EXPECT_EQ(enumerator.insertion_point(), shpPoint(20, 20));
  g_nodes_until_failure = 100;
  enumerator.build_case_tree(all, all, "abcd", "+*+");
  EXPECT_EQ(cases.size(), 1u);
}

TEST_F(TreeEnumeratorTest, EnumerationLogsWhereAskedAndStopsOnInterruption) {
  const std::string log = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_cases.txt";
  TreeEnumerator stopping{nullptr, {0, 0}, [this](TreeEnumerator&, tree* top) {
                            cases.push_back(top);
                            if (cases.size() == 10) request_interrupt();
                          }};
  begin_busy();
  EXPECT_EQ(stopping.enum_editing_trees_write_file(log), 10);
  end_busy();
  std::ifstream in(log, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::string nul(1, '\0');
  // The order's letters, the mark pattern, then per operator pattern its digits and operators.
  const std::vector<std::string> head = {
      "var[v_index]: avar[v_index]: bvar[v_index]: cvar[v_index]: d",
      "*s_count = 0",
      "min[0]= " + nul + "fact[0]= " + nul,
      "min[1]= " + nul + "fact[1]= " + nul,
      "min[2]= " + nul + "fact[2]= " + nul,
      "min[3]= " + nul + "fact[3]= " + nul,
      "*o_count: 0",
      "oi: 0", "op[0]= +", "oi: 0", "op[1]= +", "oi: 0", "op[2]= +",
      "*o_count: 1",
      "oi: 0", "op[0]= +", "oi: 0", "op[1]= +", "oi: 1", "op[2]= *",
  };
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  // After the eight operator patterns of the first mark pattern: the counters' lines, then
  // pattern 1 with a factorial on the fourth variable only.
  const size_t after = 6 + 8 * 7;
  ASSERT_GT(lines.size(), after + 6);
  EXPECT_EQ(lines[after], "*o_count after op while loop= 8");
  EXPECT_EQ(lines[after + 1], "*o_count after reset= 0");
  EXPECT_EQ(lines[after + 2], "*s_count = 1");
  EXPECT_EQ(lines[after + 6], "min[3]= " + nul + "fact[3]= !");
  // The run stopped after the interruption: no counters' lines for the cut pattern.
  EXPECT_EQ(lines.size(), after + 7 + 2 * 7);
  EXPECT_EQ(shape(cases[0]), "+(+(+(a,b),c),d)");
  EXPECT_EQ(shape(cases[1]), "*(+(+(a,b),c),d)");
  EXPECT_EQ(shape(cases[8]), "+(+(+(a,b),c),!(d))");
  std::remove(log.c_str());

  EXPECT_EQ(stopping.enum_editing_trees_write_file("/nonexistent-folder/cases.txt"), -1);
}

TEST_F(TreeEnumeratorTest, AFullRunBuildsEveryCaseInOrder) {
  const std::string log = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_all.txt";
  long count = 0;
  std::string first, last;
  TreeEnumerator all{nullptr, {0, 0}, [&](TreeEnumerator&, tree* top) {
                       if (count == 0) first = shape(top);
                       last = shape(top);
                       ++count;
                       selltree(top);
                     }};
  EXPECT_EQ(all.enum_editing_trees_write_file(log), 24L * 256 * 8);
  EXPECT_EQ(count, 24L * 256 * 8);
  EXPECT_EQ(first, "+(+(+(a,b),c),d)");
  EXPECT_EQ(last, "*(*(*(-(!(d)),-(!(c))),-(!(b))),-(!(a)))");
  std::remove(log.c_str());
}

}  // namespace
