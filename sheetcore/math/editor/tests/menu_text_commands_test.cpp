// The commands a text region answers: Greek letters typed as an equation types them and the
// line break inside a paragraph; everything else (and every enabling query) is left to the
// document.
#include <gtest/gtest.h>

#include "sheetmath/equation_commands.h"
#include "text_fixture.h"

namespace {

using TextCommands = TextEditing;

TEST_F(TextCommands, GreekLettersAreTypedInTheSymbolFamily) {
  const struct {
    unsigned id;
    const char* text;
  } cases[] = {{772, "a"}, {795, "w"}, {796, "A"}, {800, "H"}, {802, "E"}, {819, "W"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string before = region->text();
    EXPECT_EQ(region->OnCmdMsg(c.id, 0, nullptr), 1);
    ASSERT_EQ(region->text(), before + c.text);
    const int32_t at = region->get_size() - 1;
    const int family = chr(at, at + 1)[0];
    std::string name;
    int pitch = 0, charset = 0;
    region->pGUIService()->get_curr_fmly(family, name, pitch, charset);
    EXPECT_EQ(name, "Symbol");
  }
  expect_maps_consistent();
}

TEST_F(TextCommands, EveryGreekCommandTypesTheLetterAnEquationTypes) {
  for (const EquationCommand* command : commands_of_group(CommandGroup::greek)) {
    SCOPED_TRACE(command->id);
    const std::string before = region->text();
    ASSERT_EQ(region->OnCmdMsg(static_cast<unsigned>(command->id), 0, nullptr), 1);
    EXPECT_EQ(region->text(), before + static_cast<char>(command->code));
  }
  EXPECT_EQ(region->get_size(), 48);
}

TEST_F(TextCommands, TheLineBreakKeepsTheParagraph) {
  type("ab");
  EXPECT_EQ(region->OnCmdMsg(642, 0, nullptr), 1);
  type("c");
  EXPECT_EQ(region->text(), std::string("ab\nc"));
  expect_maps_consistent();
}

TEST_F(TextCommands, OnlyExecutionOfItsOwnCommandsIsAnswered) {
  type("x");
  const struct {
    unsigned id;
    int code;
  } refused[] = {{772, -1}, {642, -1}, {772, 3}, {771, 0}, {820, 0}, {57634, 0}, {0, 0}};
  for (const auto& c : refused) EXPECT_EQ(region->OnCmdMsg(c.id, c.code, nullptr), 0) << c.id << " " << c.code;
  EXPECT_EQ(region->text(), "x");
}

}  // namespace
