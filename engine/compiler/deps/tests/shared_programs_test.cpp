// Definitions of one shape: which sides share a program, the numbered form and the way back to
// a definition's names and location codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "compiler/environments.h"
#include "deps_fixture.h"
#include "gcext/gc_containers.h"
#include "shared_programs.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"
#include "values/errors.h"

namespace {

using namespace deps_test;

Anyval* shape_read(const char* text) { return text != nullptr ? parseAnyval(gc(), text) : nullptr; }

class SharedProgramsTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  SharedShape* shape_of(const char* left, const char* right, ProgramShape* shape = nullptr) {
    ProgramShape own;
    ProgramShape* s = shape != nullptr ? shape : &own;
    return s->find(gc(), &table_, builtins_, shape_read(left), shape_read(right)) ? s->entry() : nullptr;
  }

  SharedPrograms table_;
  Environment* builtins_ =
      environment_of(make_table_env(gc(), Cons::mk(gc(), shape_read("(TOL 0.001)"), nullptr)));
};

TEST_F(SharedProgramsTest, DefinitionsOfOneShapeShareAnEntry) {
  struct Case {
    const char *left, *right, *other_left, *other_right;
    bool same;
  };
  const Case cases[] = {
      {"x2", "(f x1 1)", "x3", "(f x2 1)", true},
      {"x2", "(f x1 1)", "x3", "(f x2 2)", false},    // another number
      {"x", "(f a a)", "y", "(f b c)", false},        // a name used twice is not two names
      {"x", "(f x 1)", "y", "(f z 1)", false},        // the defined name read on the right
      {"x", "(f a b)", "y", "(f b a)", true},         // numbered by first use
      {nullptr, "(f a)", nullptr, "(g b)", true},     // evaluations
      {nullptr, "(f a)", "x", "(f a)", false},
      {"x", "(f a)", "x", "(f a 1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.right) + " / " + c.other_right);
    SharedShape* first = shape_of(c.left, c.right);
    SharedShape* second = shape_of(c.other_left, c.other_right);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first == second, c.same);
  }
}

// Sides whose meaning depends on a name's text, or that hold other values than numbers and
// names, are compiled as they come.
TEST_F(SharedProgramsTest, OnlyPlainSidesAreShared) {
  const char* const sides[][2] = {
      {"x", "(if c 1 2)"},           {"x", "(-SYMBOLIC_EVAL y)"}, {"x", "(-lambda (a) a)"},
      {"x", "\"text\""},             {"x", "(f TOL)"},            {"(-SUBSCRIPT v (i))", "i"},
      {"TOL", "1"},                  {"x", "(f ORIGIN)"},         {"x", "(f in0)"},
  };
  for (const auto& side : sides) {
    SCOPED_TRACE(std::string(side[0]) + " := " + side[1]);
    EXPECT_EQ(shape_of(side[0], side[1]), nullptr);
  }
  EXPECT_EQ(table_.size(), 0u);
}

TEST_F(SharedProgramsTest, NumberedFormAndBack) {
  // (f a 1) with its codes: the list 0x100010, f 0x100011, a 0x100012.
  Anyval* f = value_of(aIdentifier::mk(gc(), "f", 0x100011));
  Anyval* a = value_of(aIdentifier::mk(gc(), "a", 0x100012));
  Anyval* right = value_of(aList::mk(gc(), cons_list_of(gc(), 3, f, a, shape_read("1")), 0x100010));
  ProgramShape shape;
  ASSERT_TRUE(shape.find(gc(), &table_, builtins_, value_of(aIdentifier::mk(gc(), "x", 0x10000f)),
                         right));
  Anyval* numbered = shape.numbered(gc(), right);
  EXPECT_EQ(text(numbered), "(-shape-1 -shape-2 1)");
  const sList* list = as<sList>(numbered);
  EXPECT_NE(list->_error, 0x100010);
  EXPECT_NE(as<sIdentifier>(list->_list->_hd)->_error, 0x100011);
  // Back to the definition's names and codes; marks after a number stay after the name.
  Anyval* back = shape.named(gc(), numbered);
  EXPECT_EQ(text(back), "(f a 1)");
  EXPECT_EQ(as<sList>(back)->_error, 0x100010);
  EXPECT_EQ(as<sIdentifier>(as<sList>(back)->_list->_tl->_hd)->_error, 0x100012);
  EXPECT_STREQ(shape.name_of(gc(), "-shape-2-r-"), "a-r-");
  EXPECT_STREQ(shape.name_of(gc(), "-shape-0"), "x");
  EXPECT_STREQ(shape.name_of(gc(), "-shape-9"), "-shape-9");
  EXPECT_STREQ(shape.name_of(gc(), "-plus"), "-plus");

  // A program's parameters get the names; an error of its result gets the definition's code,
  // and an error from elsewhere keeps its own.
  Anyval* program = value_of(aLambda::mk(
      gc(), Cons::mk(gc(), static_cast<Anyval*>(as<sList>(numbered)->_list->_tl->_hd), nullptr), nullptr, nullptr,
      nullptr, 0, 0, 0u, nullptr));
  Anyval* named = shape.named_program(gc(), program);
  EXPECT_EQ(text(value_of(aList::mk(gc(), static_cast<Cons*>(as<sLambda>(named)->_bvs), 0))),
            "(a)");
  EXPECT_EQ(as<sIdentifier>(as<sLambda>(named)->_bvs->_hd)->_error, 0x100012);
  EXPECT_NE(as<sLambda>(program)->_bvs, as<sLambda>(named)->_bvs) << "the shared one untouched";
  const int32_t numbered_code = as<sIdentifier>(as<sList>(numbered)->_list->_hd)->_error;
  Anyval* result = value_of(aList::mk(
      gc(),
      cons_list_of(gc(), 3, value_of(mkError(gc(), "singularity", 0, numbered_code)),
                   value_of(mkError(gc(), "overflow", 0, 0x200001)), shape_read("2")),
      0));
  Anyval* located = shape.located_result(gc(), result);
  const sCons* c = as<sList>(located)->_list;
  EXPECT_EQ(as<sError>(c->_hd)->_error, 0x100011);
  EXPECT_EQ(as<sError>(c->_tl->_hd)->_error, 0x200001);
  Anyval* plain = shape_read("(1 2)");
  EXPECT_EQ(shape.located_result(gc(), plain), plain) << "nothing to put back: the same value";
}

}  // namespace

namespace {

// Input names are what sscanf("in%d%c") reads as one number alone, character for character.
TEST(SharedProgramsNames, InputNamesAsSscanfReadsThem) {
  for (const char* text : {"in1", "in0", "in42", "in", "in-3", "in+3", "in 3", "in\t7", "in3 ",
                           "in3x", "in3_", "inx", "x1", "In1", "in99999999999999", "i", "",
                           "in-", "in--1", "in007"}) {
    int index = 0;
    char rest = 0;
    EXPECT_EQ(is_input_name(text), std::sscanf(text, "in%d%c", &index, &rest) == 1)
        << '"' << text << '"';
  }
}

}  // namespace
