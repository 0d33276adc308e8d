#include "names/local_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/message_texts.h"

namespace {

class LocalNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // A small language: a function, a unit, a symbolic keyword and a name that is both.
    add_name_translation(NAME_FUNCTIONS, "sin", "Sinus");
    add_name_translation(NAME_UNIT, "m", "Meter");
    add_name_translation(NAME_UNIT_2, "simplify", "vereinfachen");
    add_name_translation(NAME_FUNCTIONS, "min", "Kleinster");
    add_name_translation(NAME_UNIT, "min", "Minute");
  }
  void TearDown() override { reset_name_translations(); }
};

struct NameCase {
  bool to_local;
  const char* name;
  uint32_t category;
  const char* expected;
  uint32_t result;
};

TEST_F(LocalNames, TranslatesByCategoryInEitherDirection) {
  const NameCase cases[] = {
      {true, "sin", NAME_FUNCTIONS, "Sinus", NAME_TRANSLATED},
      {false, "Sinus", NAME_FUNCTIONS, "sin", NAME_TRANSLATED},
      {true, "sin", 0x001, "Sinus", NAME_TRANSLATED},  // any function bit
      {true, "sin", NAME_UNIT, "sin", NAME_UNCHANGED},
      {true, "m", NAME_UNIT, "Meter", NAME_TRANSLATED},
      {false, "Meter", 0x2800, "m", NAME_TRANSLATED},
      {true, "m", NAME_FUNCTIONS, "m", NAME_UNCHANGED},
      {true, "simplify", NAME_UNIT_2, "vereinfachen", NAME_TRANSLATED},
      {false, "vereinfachen", 0x6000, "simplify", NAME_TRANSLATED},
      // A name that is both a function and a unit translates as a function.
      {true, "min", 0x0FFF, "Kleinster", NAME_TRANSLATED},
      {true, "min", NAME_UNIT, "Minute", NAME_TRANSLATED},
      // Dimension names never translate.
      {true, "m", NAME_DIMENSION, "m", NAME_UNCHANGED},
      {false, "Meter", NAME_DIMENSION, "Meter", NAME_UNCHANGED},
      {true, "unknown", 0x4FFF, "unknown", NAME_UNCHANGED},
      {true, "Sin", NAME_FUNCTIONS, "Sin", NAME_UNCHANGED},  // catalogues match exactly
      // Solve-block keywords through the message texts.
      {false, "find", 0x47FF, "Find", NAME_TRANSLATED},
      {false, "FIND", NAME_SOLVE_KEYWORD, "Find", NAME_TRANSLATED},
      {false, "gIvEn", NAME_SOLVE_KEYWORD, "Given", NAME_TRANSLATED},
      {false, "odesolve", NAME_SOLVE_KEYWORD, "Odesolve", NAME_TRANSLATED},
      {false, "find", NAME_FUNCTIONS, "find", NAME_UNCHANGED},
      {true, "Minerr", NAME_SOLVE_KEYWORD, Msg("minerr"), NAME_TRANSLATED},
      {true, "finder", NAME_SOLVE_KEYWORD, "finder", NAME_UNCHANGED},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(std::string(c.to_local ? "to local " : "to canonical ") + c.name);
    const char* out = nullptr;
    const uint32_t r = c.to_local ? to_local_name(&out, c.name, c.category)
                                  : to_english_name(&out, c.name, c.category);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, c.expected);
    EXPECT_EQ(r, c.result);
    uint32_t copy_result = 0;
    const std::string copy = c.to_local ? to_local_name(c.name, c.category, &copy_result)
                                        : to_english_name(c.name, c.category, &copy_result);
    EXPECT_EQ(copy, c.expected);
    EXPECT_EQ(copy_result, c.result);
  }
}

TEST_F(LocalNames, SolveKeywordsToLocalNeedTheirMessageKeys) {
  for (const char* key : {"given", "find", "minerr", "maximize", "minimize", "odesolve", "pdesolve"})
    EXPECT_TRUE(InTable(key)) << key;
  const char* out = nullptr;
  EXPECT_EQ(to_local_name(&out, "GIVEN", NAME_SOLVE_KEYWORD), NAME_TRANSLATED);
  EXPECT_EQ(out, Msg("given"));  // the message library's own text
  // The local text of "find" in any letter case comes back canonical.
  std::string upper = Msg("find");
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_EQ(to_english_name(upper.c_str(), NAME_SOLVE_KEYWORD), "Find");
}

TEST_F(LocalNames, UnknownAndNullNamesComeBackUnchanged) {
  const char* out = reinterpret_cast<const char*>(1);
  EXPECT_EQ(to_local_name(&out, nullptr, 0x4FFF), NAME_UNCHANGED);
  EXPECT_EQ(out, nullptr);
  const char name[] = "nothing";
  EXPECT_EQ(to_english_name(&out, name, 0x4FFF), NAME_UNCHANGED);
  EXPECT_EQ(out, name);  // the name itself, not a copy
  uint32_t result = 0;
  EXPECT_EQ(to_local_name(nullptr, 0x7FF, &result), "");
  EXPECT_EQ(result, NAME_UNCHANGED);
}

TEST_F(LocalNames, ResetEmptiesBothCataloguesAndTheyFillAgain) {
  EXPECT_EQ(to_local_name("sin", NAME_FUNCTIONS), "Sinus");
  EXPECT_EQ(to_english_name("Meter", NAME_UNIT), "m");
  reset_name_translations();
  EXPECT_EQ(to_local_name("sin", NAME_FUNCTIONS), "sin");
  EXPECT_EQ(to_english_name("Meter", NAME_UNIT), "Meter");
  add_name_translation(NAME_FUNCTIONS, "cos", "Kosinus");
  EXPECT_EQ(to_local_name("cos", NAME_FUNCTIONS), "Kosinus");
  EXPECT_EQ(to_local_name("cos", NAME_UNIT), "cos") << "a function's name is not a unit's";
}

}  // namespace
