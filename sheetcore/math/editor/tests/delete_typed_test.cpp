// The delete keys reached through the interpreter: typed lines with {Backspace} and {Delete}.
#include "editor_fixture.h"

namespace {

struct TypedCase {
  const char* line;
  const char* tree;
};

class DeleteTyped : public EditorTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(DeleteTyped, GivesTheTree) {
  type(GetParam().line);
  EXPECT_EQ(tree(), GetParam().tree) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, DeleteTyped,
                         ::testing::Values(TypedCase{"ab{Backspace}", "a"}, TypedCase{"x^{Backspace}", "x"},
                                           TypedCase{"a+b{Backspace}", "(PLUS a _)"},
                                           TypedCase{"a+b{Backspace}{Backspace}", "a"},
                                           TypedCase{"abc{Left}{Backspace}", "ac"},
                                           TypedCase{"abc{Left}{Left}{Delete}", "ac"},
                                           TypedCase{"a*b{Left}{Backspace}", "ab"},
                                           TypedCase{"a+b{Backspace}{Backspace}{Backspace}", "_"}));

}  // namespace
