#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry_hive.h"

namespace {

using ts::reg::KeyTree;
using Id = KeyTree::Id;
constexpr Id kRoot = KeyTree::kRoot;

std::vector<std::string> names_by_index(const KeyTree& tree, Id key) {
  std::vector<std::string> names;
  for (size_t i = 0;; ++i) {
    const Id sub = tree.subkey_at(key, i);
    if (sub == KeyTree::kNone) break;
    names.emplace_back(tree.name(sub));
  }
  return names;
}

TEST(KeyTree, SubkeysKeepCreationOrderThroughRemovals) {
  KeyTree tree;
  std::vector<Id> ids;
  for (const char* name : {"a", "B", "c", "D"}) ids.push_back(tree.add_subkey(kRoot, name));
  EXPECT_EQ(tree.find_subkey(kRoot, "b"), ids[1]);
  EXPECT_EQ(tree.find_subkey(kRoot, "x"), KeyTree::kNone);

  // First, middle and last: the links and the last-child mark stay right.
  tree.remove_subkey(kRoot, ids[3]);
  tree.remove_subkey(kRoot, ids[0]);
  EXPECT_EQ(names_by_index(tree, kRoot), (std::vector<std::string>{"B", "c"}));
  const Id e = tree.add_subkey(kRoot, "e");
  tree.remove_subkey(kRoot, ids[2]);
  EXPECT_EQ(names_by_index(tree, kRoot), (std::vector<std::string>{"B", "e"}));
  EXPECT_EQ(tree.key_count(), 3u);

  // A removed key's values go with it; its record is used again.
  tree.values(e).push_back({"v", 4, {1, 0, 0, 0}});
  tree.remove_subkey(kRoot, e);
  const Id again = tree.add_subkey(kRoot, "f");
  EXPECT_TRUE(tree.values(again).empty());
  EXPECT_EQ(tree.key_count(), 3u);
}

TEST(KeyTree, IndexesAnyOrderAndPastTheEnd) {
  KeyTree tree;
  const Id parent = tree.add_subkey(kRoot, "p");
  for (int i = 0; i < 10; ++i) tree.add_subkey(parent, std::to_string(i));
  EXPECT_EQ(tree.name(tree.subkey_at(parent, 7)), "7");
  EXPECT_EQ(tree.name(tree.subkey_at(parent, 2)), "2");  // backwards after a forward walk
  EXPECT_EQ(tree.name(tree.subkey_at(parent, 9)), "9");
  EXPECT_EQ(tree.subkey_at(parent, 10), KeyTree::kNone);
  EXPECT_EQ(tree.subkey_at(kRoot, 1), KeyTree::kNone);
  EXPECT_EQ(tree.name(tree.subkey_at(parent, 0)), "0");  // another parent in between
}

TEST(KeyTree, NamesStayRightWhileRemovedNamesAreReclaimed) {
  KeyTree tree;
  const Id kept = tree.add_subkey(kRoot, "kept");
  const std::string long_name(ts::reg::kMaxKeyNameLength, 'x');
  for (int round = 0; round < 2000; ++round) {
    const Id key = tree.add_subkey(kRoot, long_name + std::to_string(round % 10));
    tree.remove_subkey(kRoot, key);
  }
  const Id last = tree.add_subkey(kRoot, "last");
  EXPECT_EQ(tree.name(kept), "kept");
  EXPECT_EQ(tree.name(last), "last");
  EXPECT_EQ(names_by_index(tree, kRoot), (std::vector<std::string>{"kept", "last"}));

  KeyTree copy;
  copy.add_subkey(kRoot, "kept");
  copy.add_subkey(kRoot, "last");
  EXPECT_TRUE(ts::reg::same_tree(tree, copy));
  copy.values(kRoot).push_back({"", 1, {0}});
  EXPECT_FALSE(ts::reg::same_tree(tree, copy));
}

}  // namespace
