// The class registry: look-ups by unique name, derivation, schemas per generation, index
// assignment and the assertion reports of bad registrations.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "archive_fixture.h"
#include "sheetcore/geometry.h"

namespace {

std::vector<std::string> g_reports;
void record(const char* expression, const char*, int) { g_reports.emplace_back(expression); }

class RecordedAssertions : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    previous_ = set_assert_hook(record);
  }
  void TearDown() override { set_assert_hook(previous_); }
  ts_assert_hook previous_ = nullptr;
};

TEST(RuntimeClass, FindAndDerive) {
  EXPECT_EQ(_TSX_FindClass("shpBox", _TSX_FirstClass), &shpBox::tsclassshpBox);
  EXPECT_EQ(_TSX_FindClass("TestAbstract", _TSX_FirstClass), &TestAbstract::tsclassTestAbstract);
  EXPECT_EQ(_TSX_FindClass("shpbox", _TSX_FirstClass), nullptr);  // case-sensitive
  EXPECT_TRUE(shpBox::tsclassshpBox.IsDerivedFrom(&shpRect::tsclassshpRect));
  EXPECT_TRUE(shpBox::tsclassshpBox.IsDerivedFrom(&tsObject::tsclasstsObject));
  EXPECT_FALSE(shpRect::tsclassshpRect.IsDerivedFrom(&shpBox::tsclassshpBox));
  EXPECT_FALSE(shpRect::tsclassshpRect.IsDerivedFrom(nullptr));
  const TestLeaf leaf;
  EXPECT_TRUE(leaf.IsKindOf(&TestNode::tsclassTestNode));
  EXPECT_FALSE(leaf.IsKindOf(&TestSibling::tsclassTestSibling));
  EXPECT_EQ(TestAbstract::tsclassTestAbstract.CreateObject(), nullptr);
  std::unique_ptr<tsObject> made(TestLeaf::tsclassTestLeaf.CreateObject());
  EXPECT_TRUE(made->IsKindOf(&TestLeaf::tsclassTestLeaf));
}

TEST(RuntimeClass, SchemasPerGeneration) {
  const tsRuntimeClass* node = &TestNode::tsclassTestNode;
  EXPECT_EQ(node->m_wHighestVersion, 31005);
  EXPECT_NE(find_version_entry(node, 30600), nullptr);
  EXPECT_EQ(find_version_entry(node, 30601), nullptr);
  EXPECT_EQ(find_version_entry(node, 31100), nullptr);
  EXPECT_EQ(schema_for_writing(node, 31100), 3);
  EXPECT_EQ(schema_for_writing(&shpBox::tsclassshpBox, 30900), 0);
}

// Indexes follow the catalogue, then unique names, whatever order the classes registered in
// (the link order decides that one).
TEST(RuntimeClass, IndexesDoNotDependOnRegistrationOrder) {
  const int n = registered_classes();
  EXPECT_EQ(assign_class_indexes(2), n + 1);
  EXPECT_EQ(tsObject::tsclasstsObject.m_nIndex, 2);
  EXPECT_LT(shpRect::tsclassshpRect.m_nIndex, shpBox::tsclassshpBox.m_nIndex);
  // Test classes are not in the catalogue: after it, by name.
  EXPECT_GT(TestAbstract::tsclassTestAbstract.m_nIndex, shpBox::tsclassshpBox.m_nIndex);
  EXPECT_LT(TestAbstract::tsclassTestAbstract.m_nIndex, TestLeaf::tsclassTestLeaf.m_nIndex);
  EXPECT_LT(TestLeaf::tsclassTestLeaf.m_nIndex, TestNode::tsclassTestNode.m_nIndex);

  std::vector<std::pair<const tsRuntimeClass*, int32_t>> before;
  for (const tsRuntimeClass* c = _TSX_FirstClass; c != nullptr; c = c->m_pNextClass)
    before.emplace_back(c, c->m_nIndex);
  const auto relink = [](std::vector<tsRuntimeClass*> order) {
    for (size_t i = 0; i < order.size(); ++i)
      order[i]->m_pNextClass = i + 1 < order.size() ? order[i + 1] : nullptr;
    _TSX_FirstClass = order.front();
  };
  std::vector<tsRuntimeClass*> registry;
  for (tsRuntimeClass* c = _TSX_FirstClass; c != nullptr; c = c->m_pNextClass) registry.push_back(c);
  relink({registry.rbegin(), registry.rend()});
  EXPECT_EQ(assign_class_indexes(2), n + 1);
  relink(registry);
  for (const auto& [cls, index] : before) EXPECT_EQ(cls->m_nIndex, index) << cls->m_lpszUniqueName;
}

TEST_F(RecordedAssertions, BadRegistrations) {
  static tsRuntimeClass twin = {"TestNode", "Twin", 0, 0, 0, 0, nullptr, &tsObject::tsclasstsObject,
                                nullptr, 0, nullptr};
  {
    TSX_CLASSINIT init(&twin);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0], "_TSX_FindClass(pNewClass->m_lpszUniqueName, _TSX_FirstClass) == NULL");
    EXPECT_EQ(_TSX_FindClass("TestNode", _TSX_FirstClass), &twin);  // the later one is found
    TSX_SCHEMAINIT first(&twin, 30800, 4);
    TSX_SCHEMAINIT again(&twin, 30800, 5);
    ASSERT_EQ(g_reports.size(), 2u);
    EXPECT_EQ(g_reports[1], "pVF == NULL");
    EXPECT_EQ(schema_for_writing(&twin, 30800), 4);
  }
  EXPECT_EQ(_TSX_FindClass("TestNode", _TSX_FirstClass), &TestNode::tsclassTestNode);
  TSX_CLASSINIT null_class(nullptr);
  EXPECT_EQ(g_reports.back(), "pNewClass");
  EXPECT_EQ(_TSX_FindClass("x", nullptr), nullptr);
  EXPECT_EQ(g_reports.back(), "NULL != pFirst");
}

}  // namespace
