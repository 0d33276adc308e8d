// Rewritings of value trees before translation, compared as texts.
#include <gtest/gtest.h>

#include "legacy/compiler.h"
#include "legacy/value_trees.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"

namespace {

ItsAllocator* gc() { return ts::testing::test_collector(); }
Anyval* read(const char* text) { return parseAnyval(gc(), text); }
std::string show(const sAnyval* v) { return ts::testing::show(v); }

struct Case {
  const char* in;
  const char* out;
};

TEST(ValueTrees, ReplaceNamedCalls) {
  const sCons* names = as<sList>(read("(f h)"))->_list;
  const Case cases[] = {
      {"(g (f x) 2)", "(-VDimless x)"},
      {"(f (f x))", "(-VDimless (-VDimless x))"},
      {"(h 1 (k (f 2)))", "(-VDimless 1 (k (-VDimless 2)))"},
  };
  EXPECT_EQ(show(legacy::replace_named_calls(gc(), read("(g (f x) 2)"), names)), "(g (-VDimless x) 2)");
  for (const Case& c : cases) {
    const std::string got = show(legacy::replace_named_calls(gc(), read(c.in), names));
    EXPECT_NE(got.find(c.out), std::string::npos) << c.in << " -> " << got;
  }
  // Nothing to replace: the very value comes back.
  Anyval* same = read("(g y 2)");
  EXPECT_EQ(legacy::replace_named_calls(gc(), same, names), same);
}

TEST(ValueTrees, FindSymbolicEval) {
  Anyval* first = value_of(aSymbolicEval::mk(gc(), read("1"), 0));
  Anyval* second = value_of(aSymbolicEval::mk(gc(), read("2"), 0));
  Anyval* list = value_of(aList::mk(gc(), Cons::mk(gc(), read("1"), Cons::mk(gc(), first, Cons::mk(gc(), second, nullptr))), 0));
  EXPECT_EQ(legacy::find_symbolic_eval(list, nullptr), first);
  EXPECT_EQ(legacy::find_symbolic_eval(value_of(aPair::mk(gc(), read("3"), second)), nullptr), second);
  EXPECT_EQ(legacy::find_symbolic_eval(read("(a (b c))"), gc()), nullptr);
  // Not inside applications or lambdas.
  Anyval* application = value_of(aApply::mk(gc(), read("f"), Cons::mk(gc(), first, nullptr), 0));
  EXPECT_EQ(legacy::find_symbolic_eval(application, gc()), nullptr);
}

TEST(ValueTrees, LowerLocalAssignments) {
  const Case cases[] = {
      {"(-localassign x 5)", "(-localassign x 5)"},
      {"(-localassign (-SUBSCRIPT M i) X)", "(-localassign (-SUBSCRIPT M i) (-stupid_idiot_untilcheck X))"},
      {"(-localassign (-mkMatrix 2 2 a b c d) X)",
       "(-sequence ((-sequence ((-localassign -tempforlocals X) (if (-Get_the_stupid_until_global 1) -break "
       "-not_available))) (-localassign a (-SUBSCRIPT -tempforlocals ((-plus 0 ORIGIN) (-plus 0 ORIGIN)))) "
       "(-localassign b (-SUBSCRIPT -tempforlocals ((-plus 0 ORIGIN) (-plus 1 ORIGIN)))) (-localassign c "
       "(-SUBSCRIPT -tempforlocals ((-plus 1 ORIGIN) (-plus 0 ORIGIN)))) (-localassign d (-SUBSCRIPT "
       "-tempforlocals ((-plus 1 ORIGIN) (-plus 1 ORIGIN)))) -tempforlocals))"},
      // Fewer elements than cells: only those are assigned.
      {"(-localassign (-mkMatrix 1 3 a) X)",
       "(-sequence ((-sequence ((-localassign -tempforlocals X) (if (-Get_the_stupid_until_global 1) -break "
       "-not_available))) (-localassign a (-SUBSCRIPT -tempforlocals ((-plus 0 ORIGIN) (-plus 0 ORIGIN)))) "
       "-tempforlocals))"},
      {"(-localassign (-mkMatrix n 2 a b) X)", "(-localassign (-mkMatrix n 2 a b) X)"},
      {"(-sequence ((-localassign x 1) (-localassign (-SUBSCRIPT v 0) 2)))",
       "(-sequence ((-localassign x 1) (-localassign (-SUBSCRIPT v 0) (-stupid_idiot_untilcheck 2))))"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(legacy::lower_local_assignments(gc(), read(c.in))), c.out) << c.in;
  Anyval* same = read("(-plus (-localassign x 1) 2)");
  EXPECT_EQ(legacy::lower_local_assignments(gc(), same), same);
}

TEST(ValueTrees, MatrixLiteralTargets) {
  EXPECT_EQ(show(legacy::matrix_literal_targets(gc(), read("(-mkMatrix 1 3 a (-SUBSCRIPT b 1) 5)")) != nullptr
                     ? value_of(aList::mk(gc(), legacy::matrix_literal_targets(gc(), read("(-mkMatrix 1 3 a (-SUBSCRIPT b 1) 5)")), 0))
                     : nullptr),
            "(a b)");
  EXPECT_EQ(legacy::matrix_literal_targets(gc(), read("(-plus 1 2)")), nullptr);
}

TEST(ValueTrees, FlattenSequences) {
  const Case cases[] = {
      {"(-sequence (-sequence (a b)))", "(-sequence (a b))"},
      {"(-sequence ((-sequence (a))))", "(-sequence (a))"},
      {"(f (-sequence (-sequence (-sequence (x)))))", "(f (-sequence (x)))"},
      {"(-sequence (a b))", "(-sequence (a b))"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(legacy::flatten_sequences(gc(), read(c.in))), c.out) << c.in;
}

// Every level of a nested target reads its element by reference; the value goes into the
// innermost element whatever the depth.
TEST(ValueTrees, NestedSubscriptAssignment) {
  Anyval* t = read("-templocal1");
  const Case cases[] = {
      {"(-SUBSCRIPT (-SUBSCRIPT M i) j)",
       "(-sequence ((-localassign -templocal1 (-SUBSCRIPT M i)) (-localassign (-SUBSCRIPT -templocal1 j) X)))"},
      {"(-SUBSCRIPT (-SUBSCRIPT (-SUBSCRIPT M a) b) c)",
       "(-sequence ((-localassign -templocal1 (-SUBSCRIPT M a)) (-localassign -templocal1 (-SUBSCRIPT -templocal1 b)) "
       "(-localassign (-SUBSCRIPT -templocal1 c) X)))"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(show(legacy::lower_nested_subscript_assignment(gc(), read(c.in), read("X"), t)), c.out) << c.in;
  for (const char* bad : {"(-SUBSCRIPT (-SUBSCRIPT (f 1) i) j)", "(-SUBSCRIPT M i)"}) {
    try {
      legacy::lower_nested_subscript_assignment(gc(), read(bad), read("X"), t);
      ADD_FAILURE() << bad;
    } catch (const legacy::CompileError& e) {
      EXPECT_STREQ(as<sError>(e.error)->description->data.val, "IllegalLValue");
    }
  }
}

// A destructuring target whose shape is no sensible count (huge, negative, not a number) is
// left for the translation to refuse.
TEST(ValueTrees, MatrixTargetsOfNoSensibleShapeStayAsTheyAre) {
  for (const char* text : {"(-localassign (-mkMatrix 2 1e31 a b) v)", "(-localassign (-mkMatrix -3 1 a b) v)",
                           "(-localassign (-mkMatrix 1 1e400 a b) v)"}) {
    Anyval* form = read(text);
    EXPECT_EQ(show(legacy::lower_local_assignments(gc(), form)), show(form)) << text;
  }
  int64_t r = 0, c = 0;
  EXPECT_TRUE(legacy::matrix_literal_shape(read("2"), read("3.4"), &r, &c));
  EXPECT_EQ(r * 10 + c, 23);
  EXPECT_FALSE(legacy::matrix_literal_shape(read("16000001"), read("1"), &r, &c));
}

}  // namespace
