#include "valuehelpers/name_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gc_testing.h"
#include "testsupport/template_test_support.h"
#include "testsupport/test_collector.h"
#include "valuehelpers/environment.h"
#include "valuetemplates/template_reader.h"

namespace {

using template_test::show;

// Checks the red-black and key-order invariants; answers the black height.
int check_subtree(const NameTree& tree, const NameTreeNode* n, const NameTreeNode* parent) {
  const NameTreeNode* h = tree.header();
  if (n == h) return 1;
  EXPECT_EQ(n->parent, parent);
  EXPECT_EQ(n->header, h);
  if (n->colour == NAME_TREE_RED) {
    EXPECT_EQ(n->left->colour, NAME_TREE_BLACK) << n->key;
    EXPECT_EQ(n->right->colour, NAME_TREE_BLACK) << n->key;
  }
  if (n->left != h) {
    EXPECT_TRUE(NameTree::name_less(n->left->key, n->key));
  }
  if (n->right != h) {
    EXPECT_TRUE(NameTree::name_less(n->key, n->right->key));
  }
  const int left = check_subtree(tree, n->left, n);
  const int right = check_subtree(tree, n->right, n);
  EXPECT_EQ(left, right) << "black heights differ below " << n->key;
  return left + (n->colour == NAME_TREE_BLACK ? 1 : 0);
}

// The keys visited along the next links from the header.
std::vector<std::string> walk(const NameTree& tree) {
  std::vector<std::string> keys;
  for (const NameTreeNode* n = tree.header()->next; n != tree.header(); n = n->next) {
    keys.emplace_back(n->key);
    EXPECT_EQ(n->next->prev, n);
  }
  return keys;
}

const NameTreeNode* root_of(const NameTree& tree) {
  // The root is the node whose parent is the header.
  for (const NameTreeNode* n = tree.header()->next; n != tree.header(); n = n->next)
    if (n->parent == tree.header()) return n;
  return tree.header();
}

class NameTreeTest : public ::testing::Test {
 protected:
  ts::testing::TestAllocator alloc_;
  template_test::Values make_{&alloc_};
};

TEST_F(NameTreeTest, EmptyTree) {
  NameTree* tree = NameTree::make(&alloc_);
  const NameTreeNode* h = tree->header();
  EXPECT_TRUE(tree->empty());
  EXPECT_EQ(h->next, h);
  EXPECT_EQ(h->prev, h);
  EXPECT_EQ(h->parent, h);
  EXPECT_EQ(h->colour, NAME_TREE_BLACK);
  EXPECT_EQ(tree->find("x"), nullptr);
}

TEST_F(NameTreeTest, KeyOrderRingAndReplacement) {
  NameTree* tree = NameTree::make(&alloc_);
  int one = 1, two = 2, three = 3;
  tree->insert("b", &one);
  tree->insert("a", &two);
  tree->insert("c", &three);
  EXPECT_EQ(walk(*tree), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(tree->header()->prev->next, tree->header());

  char key[] = "a";
  NameTreeNode* again = tree->insert(key, &three);
  EXPECT_EQ(again, tree->find("a"));
  EXPECT_EQ(again->value, &three);
  EXPECT_EQ(walk(*tree).size(), 3u);
  EXPECT_NE(again->key, key) << "keys are copied";
  key[0] = 'z';
  EXPECT_NE(tree->find("a"), nullptr);

  EXPECT_EQ(tree->find("A"), nullptr) << "case-sensitive";
  EXPECT_EQ(tree->find("ab"), nullptr);
}

TEST_F(NameTreeTest, ByteOrderPutsPrefixesFirstAndHighBytesLast) {
  NameTree* tree = NameTree::make(&alloc_);
  for (const char* k : {"ab", "a", "\xe9t\xe9", "Z", "a-s-", ""}) tree->insert(k, nullptr);
  EXPECT_EQ(walk(*tree), (std::vector<std::string>{"", "Z", "a", "a-s-", "ab", "\xe9t\xe9"}));
}

TEST_F(NameTreeTest, StaysBalancedUnderAnyInsertionOrder) {
  std::vector<std::string> names;
  for (int k = 0; k < 600; ++k) names.push_back("n" + std::to_string(k));
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());

  std::vector<std::vector<std::string>> orders = {sorted, {sorted.rbegin(), sorted.rend()}};
  std::mt19937 rng(7);
  orders.push_back(names);
  std::shuffle(orders.back().begin(), orders.back().end(), rng);

  for (const auto& order : orders) {
    NameTree* tree = NameTree::make(&alloc_);
    for (const std::string& n : order) tree->insert(n.c_str(), nullptr);
    EXPECT_EQ(walk(*tree), sorted);
    const NameTreeNode* root = root_of(*tree);
    EXPECT_EQ(root->colour, NAME_TREE_BLACK);
    const int black_height = check_subtree(*tree, root, tree->header());
    // A red-black tree of n nodes has a black height of at most log2(n + 1) + 1.
    EXPECT_LE(black_height, 11);
    for (const std::string& n : order) ASSERT_NE(tree->find(n.c_str()), nullptr) << n;
  }
}

TEST_F(NameTreeTest, KeysStoredAsGivenWithoutACopyFunction) {
  NameTree* tree = NameTree::make(&alloc_, NameTree::name_less, nullptr);
  static const char key[] = "k";
  EXPECT_EQ(tree->insert(key, nullptr)->key, key);
}

TEST_F(NameTreeTest, TableEnvironmentFromPairs) {
  const char* text = "((x 1) (@y 2) (3 4) (x 5) (z) (w 6 7) q)";
  Anyval* list = read_template_value(&alloc_, &text);
  Anyval* env_value = make_table_env(&alloc_, as<sList>(list)->_list);
  ASSERT_EQ(env_value->type, tEnv);
  Environment* env = environment_of(env_value);
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(show(env->lookup("x")), "5");
  EXPECT_EQ(show(env->lookup("y")), "2");
  EXPECT_EQ(env->lookup("X"), nullptr);
  EXPECT_EQ(env->lookup("3"), nullptr);
  EXPECT_EQ(env->lookup("z"), nullptr);
  EXPECT_EQ(env->lookup("w"), nullptr);
  EXPECT_EQ(walk(*static_cast<TableEnv*>(env)->tree()), (std::vector<std::string>{"x", "y"}));

  EXPECT_EQ(environment_of(list), nullptr);
  EXPECT_EQ(environment_of(nullptr), nullptr);
  EXPECT_EQ(environment_of(make_table_env(&alloc_, nullptr))->lookup("x"), nullptr);
}

// Trees, keys, values and the environment live in collectable memory: reachable from the tEnv
// value alone, they survive collections.
TEST(NameTreeCollector, SurvivesCollectionsThroughTheEnvironmentValue) {
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  Cons* pairs = nullptr;
  for (int k = 0; k < 300; ++k) {
    const std::string name = "v" + std::to_string(k);
    Cons* pair = Cons::mk(gc, reinterpret_cast<Anyval*>(aIdentifier::mk(gc, name.c_str())),
                          Cons::mk(gc, reinterpret_cast<Anyval*>(aString::mk(gc, name.c_str())),
                                   nullptr));
    pairs = Cons::mk(gc, reinterpret_cast<Anyval*>(aList::mk(gc, pair, 0)), pairs);
  }
  Anyval* env_value = make_table_env(gc, pairs);
  pairs = nullptr;
  gctest::churn();
  gctest::collect();
  gctest::churn();
  Environment* env = environment_of(env_value);
  for (int k = 0; k < 300; ++k) {
    const std::string name = "v" + std::to_string(k);
    Anyval* v = env->lookup(name.c_str());
    ASSERT_NE(v, nullptr) << name;
    ASSERT_EQ(v->type, Str);
    EXPECT_EQ(name, as<sString>(v)->data.val);
  }
}

}  // namespace
