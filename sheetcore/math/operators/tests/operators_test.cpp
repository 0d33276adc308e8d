#include "sheetmath/node_kinds.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/operator_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OperatorNames, BothDirectionsAgree) {
  EXPECT_EQ(operator_name_count(), 75);
  int named = 0;
  for (int k = 0; k < NODE_KIND_COUNT; ++k) {
    const char* n = operator_name_of_kind(k);
    if (!n) continue;
    ++named;
    EXPECT_EQ(node_type_of_operator_name(n), static_cast<int32_t>(node_word_of_kind(k))) << n;
  }
  EXPECT_EQ(named, 75);
}

TEST(OperatorNames, Table) {
  struct Row {
    int kind;
    const char* name;  // null: none
  };
  const Row rows[] = {
      {0, "-NULLO"},           {9, "-PLUS"},       {47, "-SCLOSE"},
      {59, "-IMPORT_BITMAP"},  {60, "-GUI_THING"}, {61, "-IMPORT_TS_BITMAP"},
      {62, "-NTH_DERIV"},      {66, "-IMPORT_METAFILE"}, {77, "-BREAK"},
      {96, "-AND"},            {1, nullptr},       {28, nullptr},
      {71, nullptr},           {89, nullptr},      {95, nullptr},
      {99, nullptr},           {100, nullptr},     {101, nullptr},
  };
  for (const Row& r : rows) {
    const char* n = operator_name_of_kind(r.kind);
    if (!r.name) EXPECT_EQ(n, nullptr) << r.kind;
    else EXPECT_STREQ(n, r.name) << r.kind;
  }
  EXPECT_EQ(node_type_of_operator_name("-PLUS"), 0xC789);
  EXPECT_EQ(node_type_of_operator_name("-plus"), -1);
  EXPECT_EQ(node_type_of_operator_name("-SCLOSE "), -1);
  EXPECT_EQ(node_type_of_operator_name(nullptr), -1);
}

TEST(Behaviours, Registry) {
  struct Row {
    uint32_t word;
    const char* keyword;
    int sticky, initially, program;
  };
  const Row rows[] = {
      {0xC2C7, "PROGRAM", 1, 1, 1},  {0x0A4D, "BREAK", 0, 0, 1},
      {0xCEE4, "MIXEDNUM", 1, 0, 0}, {0xCA5F, "IDIVIDE", 0, 0, 0},
      {0x43DB, "RETURN", 0, 0, 1},   {0xCED9, "LIST", 1, 1, 0},
  };
  for (const Row& r : rows) {
    OpBehavior* b = op_behavior_for_kind(r.word);
    ASSERT_NE(b, nullptr) << r.keyword;
    EXPECT_EQ(b->word(), r.word);
    EXPECT_STREQ(b->keyword(), r.keyword);
    EXPECT_EQ(b->sticky(), r.sticky) << r.keyword;
    EXPECT_EQ(b->initially_sticky(), r.initially) << r.keyword;
    EXPECT_EQ(b->is_program_statement(), r.program) << r.keyword;
  }
  auto* idiv = dynamic_cast<BinOp*>(op_behavior_for_kind(0xCA5F));
  ASSERT_NE(idiv, nullptr);
  EXPECT_EQ(idiv->symbol(), 0xB8);
  EXPECT_EQ(op_behavior_for_kind(0x4A4B), nullptr);
  EXPECT_EQ(op_behavior_for_kind(0x4A4C), nullptr);
  EXPECT_STREQ(op_behavior_for_kind(0xC789)->keyword(), "PROGRAM");
  int statements = 0;
  for (int k = 71; k <= 100; ++k)
    if (OpBehavior* b = op_behavior_for_kind(k)) statements += b->is_program_statement();
  EXPECT_EQ(statements, 10);
}

TEST(Behaviours, Stickiness) {
  EXPECT_TRUE(op_is_sticky(nw::MIXEDNUM));
  EXPECT_FALSE(op_is_initially_sticky(nw::MIXEDNUM));
  EXPECT_FALSE(op_is_sticky(nw::BREAK));
  EXPECT_FALSE(op_is_initially_sticky(nw::BREAK));
  EXPECT_TRUE(op_is_sticky(nw::DIVIDE));
  EXPECT_TRUE(op_is_sticky(nw::POWER));
  EXPECT_FALSE(op_is_sticky(nw::PLUS));
  EXPECT_FALSE(op_is_sticky(nw::TIMES));
}

}  // namespace
