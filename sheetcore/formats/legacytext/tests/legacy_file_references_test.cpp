#include "legacytext/legacy_file_references.h"

#include <gtest/gtest.h>

#include <string>

#include "sheetcore/file_table.h"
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
