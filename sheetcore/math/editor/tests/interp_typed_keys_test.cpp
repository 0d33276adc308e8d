#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sheetcore/key_entry.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/typed_keys.h"

namespace {

TypedKey k(int code, const char* arg = NO_MODIFIERS) { return {code, arg, 0}; }
TypedKey command(int id) { return {0, NO_MODIFIERS, id}; }

TEST(TypedKeys, LinesBecomeKeys) {
  const struct {
    const char* line;
    std::vector<TypedKey> keys;
  } cases[] = {
      {"", {}},
      {"x:2", {k('x'), k(':'), k('2')}},
      {"a{Left}b", {k('a'), k(CMD_LEFT), k('b')}},
      {"{Left 1 0 0}", {k(CMD_LEFT, "1 0 0")}},
      {"{Matrix 2 3}", {k(CMD_MATRIX, "2 3")}},
      {"{Space}{Backspace}{Delete}{Tab}", {k(' '), k(CMD_DELETE), k(CMD_FDELETE), k(CMD_TAB)}},
      {"{{x}", {k('{'), k('x'), k('}')}},
      {"a{Greek}{Pi}", {k('a'), k(CMD_APPLY_GREEK_FONT), k(CMD_PI)}},
      {"{Word float}", {k('f'), k('l'), k('o'), k('a'), k('t')}},
      {"{ArithSin}{GreekCapEta}", {command(727), command(800)}},
      {"\xe9", {k(0xe9)}},
      // UTF-8: Latin-1 characters as their codes, letters of the Symbol font marked Greek.
      {"\xc3\xa9", {k(0xe9)}},
      {"x:\xe2\x88\x9e", {k('x'), k(':'), k(0xA5), k(CMD_APPLY_GREEK_FONT)}},
      {"\xce\xb1+\xcf\x80", {k('a'), k(CMD_APPLY_GREEK_FONT), k('+'), k('p'), k(CMD_APPLY_GREEK_FONT)}},
      {"\xe2\x88", {k(0xe2), k(0x88)}},
  };
  for (const auto& c : cases) {
    std::vector<TypedKey> keys;
    std::string error;
    EXPECT_TRUE(parse_typed_line(c.line, keys, &error)) << c.line << ": " << error;
    EXPECT_EQ(keys, c.keys) << c.line;
  }
}

TEST(TypedKeys, MalformedLinesAreRefusedWhole) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"x{Left", "unclosed '{' at column 2"},
      {"{NoSuchKey}", "unknown command {NoSuchKey}"},
      {"{left}", "unknown command {left}"},
      {"{ArithSin 2}", "{ArithSin} takes no argument"},
      {"{Word}", "{Word} needs a keyword"},
      {"x:\xe4\xb8\xad", "U+4E2D at column 3 cannot be typed"},
      // The Symbol font's "for all" is its code of '"', which would start a string.
      {"\xe2\x88\x80", "U+2200 at column 1 cannot be typed"},
  };
  for (const auto& c : cases) {
    std::vector<TypedKey> keys{k('z')};
    std::string error;
    EXPECT_FALSE(parse_typed_line(c.line, keys, &error)) << c.line;
    EXPECT_TRUE(keys.empty()) << c.line;
    EXPECT_EQ(error, c.error);
  }
}

// A key target that keeps what it is sent.
struct Recorder : KeyTarget {
  bool knows_key(int) const override { return true; }
  void key(int code, const char* arg) override { sent.push_back({code, arg, 0}); }
  bool handle_arrow(int, shpPoint&) override { return false; }
  std::vector<TypedKey> sent;
};

TEST(TypedKeys, KeysReachATargetInOrderAndNothingOfABadLine) {
  Recorder r;
  EXPECT_TRUE(type_keys(r, "y{Right 1 0 0}{ArithAdd}"));
  // Outside a region a palette command of one key is sent as that key.
  EXPECT_EQ(r.sent, (std::vector<TypedKey>{k('y'), k(CMD_RIGHT, "1 0 0"), k('+')}));
  r.sent.clear();
  std::string error;
  EXPECT_FALSE(type_keys(r, "ab{Oops}", &error));
  EXPECT_TRUE(r.sent.empty());
}

TEST(CommandTable, NamesAndIdentifiersAreUniqueAndFindTheirRows) {
  std::set<std::string> names;
  std::set<int> ids;
  for (const EquationCommand& c : equation_commands()) {
    EXPECT_TRUE(names.insert(c.name).second) << "name twice: " << c.name;
    EXPECT_EQ(command_by_name(c.name), &c);
    EXPECT_FALSE(c.text_key.empty()) << c.name;
    if (c.id != 0) {
      EXPECT_TRUE(ids.insert(c.id).second) << "identifier twice: " << c.id;
      EXPECT_EQ(command_by_id(c.id), &c);
      // Every palette and menu command of the region lies in its range, or is the solver's.
      EXPECT_TRUE((c.id >= 700 && c.id <= 999) || c.id == 10000 || c.group == CommandGroup::solver) << c.id;
    }
    // Grouped feeds are themselves valid typed lines.
    if (c.feed == Feed::grouped) {
      std::vector<TypedKey> keys;
      EXPECT_TRUE(parse_typed_line(c.keys, keys)) << c.name << ": " << c.keys;
      EXPECT_FALSE(keys.empty()) << c.name;
    }
  }
  EXPECT_EQ(command_by_id(0), nullptr);
  EXPECT_EQ(command_by_id(721), nullptr);
  EXPECT_EQ(command_by_name("Nothing"), nullptr);
}

TEST(CommandTable, RowsOfTheDesign) {
  const struct {
    int id;
    Feed feed;
    int code;
    const char* keys;
    CommandGroup group;
  } cases[] = {
      {700, Feed::key, '=', "", CommandGroup::arithmetic},
      {729, Feed::key, '2', "", CommandGroup::arithmetic},
      {825, Feed::key, '*', "", CommandGroup::matrix},
      {726, Feed::key, '*', "", CommandGroup::arithmetic},
      {823, Feed::key, '|', "", CommandGroup::matrix},
      {705, Feed::key, '|', "", CommandGroup::arithmetic},
      {727, Feed::function, 0, "sin", CommandGroup::arithmetic},
      {712, Feed::grouped, 0, "p{Greek}", CommandGroup::arithmetic},
      {776, Feed::grouped, 'e', "e{Greek}", CommandGroup::greek},
      {778, Feed::grouped, 'h', "h{Greek}", CommandGroup::greek},
      {800, Feed::grouped, 'H', "H{Greek}", CommandGroup::greek},
      {802, Feed::grouped, 'E', "E{Greek}", CommandGroup::greek},
      {851, Feed::grouped, 0, "{KeywordEvaluate}{Word complex}", CommandGroup::keyword},
      {855, Feed::grouped, 0, "{KeywordEvaluate}{Word substitute},{Equal}", CommandGroup::keyword},
      {857, Feed::grouped, 0, "{KeywordEvaluate}{Word series},,", CommandGroup::keyword},
      {841, Feed::grouped, 0, "{Equal}{Tab}{Word real}", CommandGroup::modifier},
      {848, Feed::key, CMD_EVALU, "", CommandGroup::keyword},
      {10000, Feed::key, '\'', "", CommandGroup::calculus},
      {32924, Feed::method, 4, "", CommandGroup::solver},
      {32998, Feed::method, 2, "", CommandGroup::solver},
  };
  for (const auto& c : cases) {
    const EquationCommand* row = command_by_id(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->feed, c.feed) << c.id;
    EXPECT_EQ(row->code, c.code) << c.id;
    EXPECT_EQ(row->keys, c.keys) << c.id;
    EXPECT_EQ(row->group, c.group) << c.id;
  }
  EXPECT_EQ(commands_of_group(CommandGroup::greek).size(), 48u);
  EXPECT_EQ(name_of_code(CMD_LEFT), "Left");
  EXPECT_EQ(name_of_code(12345), "");
}

}  // namespace
