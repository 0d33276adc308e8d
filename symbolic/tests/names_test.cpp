// Worksheet names in kernel text: escaping into back-quoted names and back, the name-pair
// table, and names that try to close their quotes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "name_pairs.h"
#include "symbridge/names.h"

namespace {

struct NameCase {
  std::string worksheet;
  std::string kernel;
};

TEST(Names, FixedForTheKernelAndBack) {
  const NameCase cases[] = {
      {"x", "x"},
      {"x_1", "x_1"},
      {"x.1", "`%-x.1`"},
      {"a'", "`%-a-p%`"},
      {"\\a", "`%--m%a`"},
      {"Pi", "`%-Pi`"},
      {"D", "`%-D`"},
      {"I", "`%-I`"},
      {"E", "`%-E`"},
      {"in", "`%-in`"},
      {"plot", "`%-plot`"},
      {"arcsin", "`%-arcsin`"},  // a kernel name of the name-pair table
      {"limit", "`%-limit`"},
      {"gamma", "`%-gamma`"},
      {"caf\xE9", "`%-caf\xE9`"},
      // The procedure library's names: no worksheet name can become one of them.
      {"ts_eval", "`%-ts_eval`"},
      {"tsl_m", "`%-tsl_m`"},
      {"tsry_add2", "`%-tsry_add2`"},
      {"_ts_if2", "`%-_ts_if2`"},
      {"tsx", "tsx"},
      {"m", "m"},
      // Names the kernel gives a meaning: its commands, constants and keywords, and the
      // procedure library's globals.
      {"Digits", "`%-Digits`"},
      {"int", "`%-int`"},
      {"expr", "`%-expr`"},
      {"subs", "`%-subs`"},
      {"sin", "`%-sin`"},
      {"i", "`%-i`"},
      {"pi", "`%-pi`"},
      {"local", "`%-local`"},
      {"MATRIX", "`%-MATRIX`"},
      {"Open", "`%-Open`"},
      // Names the kernel would read as typed variables by their ending.
      {"a_d", "`%-a_d%-`"},
      {"a_f", "`%-a_f%-`"},
      {"n_i", "`%-n_i%-`"},
      {"n_l", "`%-n_l%-`"},
      {"t_s", "`%-t_s%-`"},
      {"x.a_i", "`%-x.a_i%-`"},
      {"a_x", "a_x"},
      {"a_id", "a_id"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(fix_name_for_maple(c.worksheet), c.kernel) << c.worksheet;
    EXPECT_EQ(unfix_name_from_maple(c.kernel), c.worksheet) << c.kernel;
  }
  EXPECT_EQ(unfix_name_from_maple("`%--abc`"), "-abc");
  // Removing "%-" can bring a new one together, which goes too.
  EXPECT_EQ(unfix_name_from_maple("%%--x"), "x");
}

TEST(Names, QuotedNamesPassUnchangedAndEmptyNamesAreRefused) {
  EXPECT_EQ(fix_name_for_maple("`%-x.1`"), "`%-x.1`");
  // Only names quoted as this coding quotes them: a back-quoted library name is coded.
  EXPECT_EQ(fix_name_for_maple("`ts_eval`"), "`%--b%ts_eval-b%`");
  EXPECT_EQ(unfix_name_from_maple(fix_name_for_maple("`ts_eval`")), "`ts_eval`");
  EXPECT_THROW(fix_name_for_maple(""), std::out_of_range);
}

// Text of a worksheet can never close the back quotes of its name: back quotes are coded,
// and a name that only begins with a back quote is escaped like any other.
TEST(Names, NoNameClosesItsQuotes) {
  const std::string hostile[] = {
      "a`;writergb(\"/tmp/x\",[[1]]);`",
      "`a`;system(1);`b`",
      "x\";read(1);\"",
      "x;\nls();",
      "`",
      "``",
  };
  for (const std::string& name : hostile) {
    const std::string fixed = fix_name_for_maple(name);
    ASSERT_GE(fixed.size(), 2u) << name;
    EXPECT_EQ(fixed.front(), '`') << name;
    EXPECT_EQ(fixed.back(), '`') << name;
    EXPECT_EQ(fixed.find('`', 1), fixed.size() - 1) << name;
    EXPECT_EQ(unfix_name_from_maple(fixed), name);
  }
}

TEST(NamePairs, BothDirectionsWithTheLaterPairWinning) {
  EXPECT_EQ(symbridge::kernel_name_of("-LIMIT"), "Limit");
  EXPECT_EQ(symbridge::worksheet_name_of("tsry_power"), "-better_POWER");
  EXPECT_EQ(symbridge::worksheet_name_of("limit"), "-LIMIT");
  EXPECT_EQ(symbridge::worksheet_name_of("Limit"), "-LIMIT");
  EXPECT_EQ(symbridge::worksheet_name_of("infinity"), "\\\xA5");
  EXPECT_FALSE(symbridge::kernel_name_of("sin").has_value());
  EXPECT_TRUE(symbridge::is_reserved_kernel_name("ts_ICFFT"));
  EXPECT_TRUE(symbridge::is_reserved_kernel_name("BesselJ"));
  EXPECT_FALSE(symbridge::is_reserved_kernel_name("sin"));
}

// A name applied to arguments calls the kernel's command of that name; statements, constants
// and the library's own names stay quoted there too.
TEST(Names, AppliedNamesCallTheKernelsCommands) {
  const NameCase cases[] = {
      {"int", "int"},         {"subs", "subs"},       {"sin", "sin"},       {"RealRange", "RealRange"},
      {"f", "f"},             {"if", "`%-if`"},       {"plot", "`%-plot`"}, {"ts_eval", "`%-ts_eval`"},
      {"x.1", "`%-x.1`"},     {"tsry_simplify", "tsry_simplify"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(symbridge::fix_applied_name_for_maple(c.worksheet), c.kernel) << c.worksheet;
}

// The symbolic menu calls the library's procedures by name; other library names stay quoted.
TEST(NamePairs, TheMenusProceduresAreWrittenByName) {
  for (const char* name : {"tsry_simplify", "tsry_menu_solve", "tsry_ilaplace", "ts_assume_positive", "tsry_optimize"}) {
    EXPECT_FALSE(symbridge::is_reserved_kernel_name(name)) << name;
    EXPECT_EQ(fix_name_for_maple(name), name);
  }
  EXPECT_EQ(fix_name_for_maple("tsry_simplify2"), "`%-tsry_simplify2`");
  EXPECT_EQ(fix_name_for_maple("tsl_ex"), "`%-tsl_ex`");
}

}  // namespace
