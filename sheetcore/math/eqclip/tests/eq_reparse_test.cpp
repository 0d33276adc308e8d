// The re-parse: a subtree written as a region of its own through the installed legacy body
// writer, read back through the reader and put in its place, under the re-parse's text
// version only; a body that does not read back leaves the tree as it was.
#include "sheetmath/eq_reparse.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "doc_fixture.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

enum class ReadMode { normal, refuse, raise };

// The body as one record of the tree's short text; the reader reads names "old" as "new".
struct TestBody {
  static inline ReadMode mode = ReadMode::normal;
  static inline std::vector<unsigned> versions;
  static inline std::vector<std::string> written, read_lines;
  static inline bool written_auto_filled = false;

  static int write(eqRegion& region, TSRY_FILE* file) {
    versions.push_back(legacy_body_version());
    written_auto_filled = region.topNode()->tstAttr(nattr::AUTO_FILLED);
    written.push_back(print_tree(region.topNode()));
    return wrtrec_cstring(file, written.back()) == 0 ? 1 : 0;
  }
  static int read(eqRegion& region, TSRY_FILE* file) {
    versions.push_back(legacy_body_version());
    std::string line;
    if (readrec_cstring(file, line) != 0) return 0;
    read_lines.push_back(line);
    if (mode == ReadMode::raise) throw std::runtime_error("unreadable body");
    if (mode == ReadMode::refuse) return 0;
    for (size_t at = line.find("old"); at != std::string::npos; at = line.find("old")) line.replace(at, 3, "new");
    tree* t = tree_text::parse_tree(line.c_str());
    if (t == nullptr) return 0;
    region.set_expression(t);
    return 1;
  }
};

class Reparse : public DocTest {
 protected:
  void SetUp() override {
    TestBody::mode = ReadMode::normal;
    TestBody::versions.clear();
    TestBody::written.clear();
    TestBody::read_lines.clear();
    set_equation_legacy_body({&TestBody::write, &TestBody::read});
    set_legacy_body_version(306000000);
  }
  void TearDown() override {
    reset_equation_legacy_body();
    reset_legacy_body_version();
  }
  eqRegion* region(const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
};

TEST_F(Reparse, WholeExpressionIsReadBackUnderTheReparseVersionOnly) {
  eqRegion* eq = region("(PLUS old (TIMES b c))");
  eq->FixUnaryParens();
  EXPECT_EQ(print_tree(eq->topNode()), "(PLUS new (TIMES b c))");
  EXPECT_EQ(eq->getCurrentNode(), eq->topNode());
  EXPECT_EQ(eq->topNode()->parent, eq->get_eqn());
  EXPECT_TRUE(eq->topNode()->tstAttr(nattr::RIGHT_CHILD));
  // The reader starts after the header line, at the body.
  ASSERT_EQ(TestBody::read_lines.size(), 1u);
  EXPECT_EQ(TestBody::read_lines[0], "(PLUS old (TIMES b c))");
  EXPECT_EQ(TestBody::versions, (std::vector<unsigned>{kReparseTextVersion, kReparseTextVersion}));
  EXPECT_EQ(legacy_body_version(), 306000000u);
  EXPECT_TRUE((eq->get_status() & eqRegion::CHANGED) != 0);
}

TEST_F(Reparse, LeftOperandKeepsItsSideAndLosesTheAutomaticMark) {
  eqRegion* eq = region("(PLUS (TIMES old b) c)");
  tree* plus = eq->topNode();
  plus->left->setAttr(nattr::AUTO_FILLED);
  myCutPasteCbe(*eq, plus->left, plus);
  EXPECT_FALSE(TestBody::written_auto_filled);
  EXPECT_EQ(print_tree(plus), "(PLUS (TIMES new b) c)");
  EXPECT_TRUE(plus->left->tstAttr(nattr::LEFT_CHILD));
  EXPECT_FALSE(plus->left->tstAttr(nattr::RIGHT_CHILD));
  EXPECT_EQ(plus->left->parent, plus);
  EXPECT_EQ(eq->getCurrentNode(), plus->left);
}

class ReparseFailure : public Reparse, public ::testing::WithParamInterface<ReadMode> {};

TEST_P(ReparseFailure, UnreadableBodyLeavesTheTreeAndVersionAsTheyWere) {
  TestBody::mode = GetParam();
  eqRegion* eq = region("(PLUS old (TIMES b c))");
  tree* plus = eq->topNode();
  myCutPasteCbe(*eq, plus->right, plus);
  EXPECT_EQ(print_tree(eq->topNode()), "(PLUS old (TIMES b c))");
  EXPECT_EQ(plus->right->parent, plus);
  EXPECT_TRUE(plus->right->tstAttr(nattr::RIGHT_CHILD));
  EXPECT_EQ(eq->getCurrentNode(), plus->right);
  EXPECT_EQ(legacy_body_version(), 306000000u);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReparseFailure, ::testing::Values(ReadMode::refuse, ReadMode::raise));

TEST_F(Reparse, WithoutAnInstalledBodyNothingChanges) {
  set_equation_legacy_body(EquationLegacyBody{});
  eqRegion* eq = region("(PLUS old b)");
  tree* top = eq->topNode();
  eq->FixUnaryParens();
  EXPECT_EQ(eq->topNode(), top);
  EXPECT_EQ(print_tree(top), "(PLUS old b)");
  EXPECT_TRUE(TestBody::versions.empty());
}

// Installed from the start: the equation's own legacy text body. A product grouped to the
// right is read as typing would group it, in its parenthesis; what typing gives stays.
TEST_F(Reparse, TheEquationsOwnBodyIsInstalledFromTheStart) {
  reset_equation_legacy_body();
  const EquationLegacyBody& body = equation_legacy_body();
  EXPECT_NE(body.write, nullptr);
  EXPECT_NE(body.read, nullptr);
  const std::pair<const char*, const char*> rows[] = {
      {"(TIMES v (TIMES 2 m))", "(TIMES v (PARENS - (TIMES 2 m)))"},
      {"(PLUS a (TIMES b c))", "(PLUS a (TIMES b c))"},
      {"(MINUS a (MINUS b c))", "(MINUS a (PARENS - (MINUS b c)))"},
  };
  for (const auto& [before, after] : rows) {
    SCOPED_TRACE(before);
    eqRegion* eq = region(before);
    eq->FixUnaryParens();
    EXPECT_EQ(print_tree(eq->topNode()), after);
    EXPECT_EQ(legacy_body_version(), 306000000u);
  }
}

TEST_F(Reparse, WrittenRecordsAreHeaderBodyAndAttributes) {
  eqRegion* eq = region("(PLUS a b)");
  eq->setCurrentNode(eq->topNode());
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_EQ(writeToReparse(*eq, file.get()), 1);
  // The current node went to the file; an empty placeholder stands in its place.
  EXPECT_EQ(print_tree(eq->topNode()), "_");
  EXPECT_EQ(eq->getCurrentNode(), eq->topNode());
  EXPECT_EQ(eq->cut_source(), eq->paste_source());
  ASSERT_EQ(begin_memory_record_file(file.get()), 1);
  std::string header, body;
  ASSERT_EQ(readrec_cstring(file.get(), header), 0);
  ASSERT_EQ(readrec_cstring(file.get(), body), 0);
  EXPECT_NE(header, body);
  EXPECT_EQ(body, "(PLUS a b)");
  tree* back = readParsedEqn(*eq, file.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(print_tree(back), "(PLUS a b)");
  EXPECT_EQ(back->parent, nullptr);
  selltree(back);
}

}  // namespace
