#include "legacytext/legacy_file_references.h"

#include <gtest/gtest.h>

#include <string>

#include "legacy_fixture.h"
#include "legacytext/legacy_file_variables.h"
#include "sheetcore/file_table.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

tree* node(uint32_t type, tree* left, tree* right) {
  tree* t = buynode(type);
  t->hangLeft(left);
  t->hangRight(right);
  return t;
}

tree* call(const char* function, tree* argument) { return node(nw::FUNC, buyname(function), argument); }

// The text of the argument after the conversion.
std::string converted(tree* root, tree* (*argument)(tree*), const docFileTable& files, int expected_count) {
  EXPECT_EQ(convert_file_references(root, files), expected_count);
  const std::string text = argument(root)->text_or_empty();
  selltree(root);
  return text;
}

tree* right_of(tree* t) { return t->right; }

TEST(FileReferences, FileVariablesBecomeFileNames) {
  docFileTable files;
  ASSERT_GE(files.add("known", "measured.csv"), 0);
  struct Case {
    const char* function;
    const char* argument;
    const char* result;
  };
  const Case cases[] = {
      {"READ", "data", "\"data.dat\""},       {"WRITE", "data", "\"data.dat\""},
      {"APPEND", "data", "\"data.dat\""},     {"READPRN", "data", "\"data.prn\""},
      {"WRITEPRN", "data", "\"data.prn\""},   {"APPENDPRN", "data", "\"data.prn\""},
      {"READBMP", "pic", "\"pic\""},          {"VIEW", "movie", "\"movie\""},
      {"READ", "my.file", "\"my.file\""},     {"READ", "known", "known"},
      {"f", "data", "data"},                  {"VIEWER_X", "data", "\"data\""},
  };
  for (const Case& c : cases) {
    const bool changes = std::string(c.result) != c.argument;
    EXPECT_EQ(converted(call(c.function, buyname(c.argument)), &right_of, files, changes ? 1 : 0), c.result)
        << c.function << "(" << c.argument << ")";
  }
  // Only a plain name is a file variable.
  tree* sum = call("READ", node(nw::SEQUENCE, buyname("a"), buyname("b")));
  EXPECT_EQ(convert_file_references(sum, files), 0);
  EXPECT_EQ(sum->right->NTYPE(), nw::SEQUENCE);
  selltree(sum);
}

TEST(FileReferences, ViewPseudoQuotesItsFirstOperandAndNestedCallsAreFound) {
  docFileTable files;
  tree* pseudo = call("VIEW_PSEUDO", node(nw::SEQUENCE, buyname("clip"), buyname("3")));
  EXPECT_EQ(converted(pseudo, [](tree* t) { return t->right->left; }, files, 1), "\"clip\"");

  // x := READ(a) + WRITEPRN(b): both calls, wherever they stand.
  tree* both = node(nw::SEQUENCE, call("READ", buyname("a")), call("WRITEPRN", buyname("b")));
  EXPECT_EQ(convert_file_references(both, files), 2);
  EXPECT_STREQ(both->left->right->text_or_empty(), "\"a.dat\"");
  EXPECT_STREQ(both->right->right->text_or_empty(), "\"b.prn\"");
  EXPECT_EQ(both->left->right->NTYPE(), nw::STRING);
  EXPECT_EQ(both->left->right->parent, both->left);
  selltree(both);
  EXPECT_EQ(convert_file_references(nullptr, files), 0);
}

}  // namespace

namespace {

using FileVariables = LegacyTest;

TEST_F(FileVariables, EachTableEntryIsDefinedBelowTheLastRegion) {
  ASSERT_NE(doc->file_table().add("data", "measured.csv"), 0);
  ASSERT_NE(doc->file_table().add("out", "results.prn"), 0);
  ASSERT_EQ(read(".TSRY 30402 1 90\n.EQN 2 2 4 0 0 0\na:=1\n").code, 0);
  const auto all = regions();
  ASSERT_EQ(all.size(), 3u);
  const int bottom = all[0]->getBox().bottom();
  const struct {
    const char* name;
    const char* file;
  } expected[] = {{"data", "\"measured.csv\""}, {"out", "\"results.prn\""}};
  for (int i = 0; i < 2; ++i) {
    eqRegion* eq = all[1 + i]->castToEq();
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->getBox().left(), 10);
    EXPECT_EQ(eq->getBox().top(), bottom + 100 + i * 2 * kDefinitionTextHeight);
    EXPECT_NE(eq->get_region_tag(), 0u);
    tree* definition = eq->expression();
    ASSERT_NE(definition, nullptr);
    ASSERT_EQ(definition->NTYPE(), nw::GLOBEQ);
    EXPECT_STREQ(definition->left->text_or_empty(), expected[i].name);
    EXPECT_STREQ(definition->right->text_or_empty(), expected[i].file);
  }
  // A body without regions: from the top of the worksheet.
  doc = std::make_unique<docDocument>(false, &framework);
  ASSERT_NE(doc->file_table().add("data", "measured.csv"), 0);
  ASSERT_EQ(read(".TSRY 30402 1 90\n").code, 0);
  ASSERT_EQ(regions().size(), 1u);
  EXPECT_EQ(regions()[0]->getBox().top(), 100);
}

}  // namespace
