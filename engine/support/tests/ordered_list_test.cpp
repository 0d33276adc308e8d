#include "enginesupport/ordered_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Node = OrdListNode;

std::vector<double> keys(const OrdList& list) {
  std::vector<double> out;
  for (const Node* n = list.first; n != nullptr; n = n->next()) out.push_back(n->key());
  return out;
}

TEST(OrderedList, KeysAtTheEndsAndAlone) {
  OrdList list;
  Node a(&list), b(&list), c(&list), d(&list);
  a.insert_after(nullptr);
  EXPECT_EQ(a.key(), 0);
  b.insert_after(&a);
  c.insert_after(&b);
  d.insert_before(&a);
  EXPECT_EQ(keys(list), (std::vector<double>{-1, 0, 1, 2}));
  EXPECT_EQ(list.first, &d);
  EXPECT_EQ(list.last, &c);
  EXPECT_TRUE(d.comes_before(&a));
  EXPECT_FALSE(a.comes_before(&a));
}

TEST(OrderedList, InsertingBetweenTakesTheMean) {
  OrdList list;
  Node a(&list), b(&list), c(&list);
  a.insert_after(nullptr);
  c.insert_after(&a);
  b.insert_before(&c);
  EXPECT_EQ(keys(list), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(b.previous(), &a);
  EXPECT_EQ(b.next(), &c);
  EXPECT_EQ(list.last, &c);
}

TEST(OrderedList, HalvedGapsEndInARenumbering) {
  OrdList list;
  Node first(&list), last(&list);
  first.insert_after(nullptr);
  last.insert_after(&first);
  std::vector<std::unique_ptr<Node>> added;
  Node* right = &last;
  int inserted = 0;
  // Each new node goes between the first node and the one added before it.
  while (true) {
    added.push_back(std::make_unique<Node>(&list));
    added.back()->insert_before(right);
    right = added.back().get();
    ++inserted;
    if (list.first->next()->key() >= 1.0) break;  // renumbered
    ASSERT_LT(inserted, 100) << "never renumbered";
  }
  EXPECT_GT(inserted, 30);
  const std::vector<double> k = keys(list);
  for (size_t i = 0; i < k.size(); ++i) EXPECT_EQ(k[i], static_cast<double>(i)) << i;
}

TEST(OrderedList, RemovalMovesTheEnds) {
  OrdList list;
  auto a = std::make_unique<Node>(&list);
  auto b = std::make_unique<Node>(&list);
  auto c = std::make_unique<Node>(&list);
  a->insert_after(nullptr);
  b->insert_after(a.get());
  c->insert_after(b.get());
  a.reset();  // the destructor unlinks
  EXPECT_EQ(list.first, b.get());
  EXPECT_EQ(b->previous(), nullptr);
  c->remove();
  EXPECT_EQ(list.last, b.get());
  EXPECT_EQ(b->next(), nullptr);
  EXPECT_EQ(c->previous(), nullptr);
  b.reset();
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
}

TEST(OrderedList, RenumberKeepsTheFirstKey) {
  OrdList list;
  Node a(&list), b(&list), c(&list);
  a.insert_after(nullptr);
  c.insert_before(&a);
  b.insert_after(&a);
  EXPECT_EQ(keys(list), (std::vector<double>{-1, 0, 1}));
  OrdListNode::renumber_following(&list);
  EXPECT_EQ(keys(list), (std::vector<double>{-1, 0, 1}));
  OrdListNode::renumber_following(nullptr);
}

}  // namespace
