#include "valueops/replacer.h"

#include <gtest/gtest.h>

#include "gcext/gc_containers.h"
#include "value_text_fixture.h"
#include "valueops/parse_anyval.h"

namespace {

using namespace value_text_test;

class ReplacerTest : public ValueTextTest {};

TEST_F(ReplacerTest, PlaceholdersTakeTheValuesInOrder) {
  Anyval* v = num(5);
  Anyval* once = tsReplacer(gc(), "(%EVAL %replace0)", 1, v);
  EXPECT_EQ(show(once), "(-EVAL 5)");
  EXPECT_EQ(items(once).at(1), v) << "values are used as they are";
  EXPECT_EQ(show(tsReplacer(gc(), "(%EVAL %replace0)", 0)), "(-EVAL null)");

  Anyval* a = id("a");
  Anyval* b = str("b");
  Anyval* r = tsReplacer(gc(), "(%lambda ( -LocalScoping ) %replace1 (%replace0 %replace1))",
                         list({a, b}));
  EXPECT_EQ(show(r), "(-lambda (-LocalScoping) \"b\" (a \"b\"))");
  EXPECT_EQ(items(r).at(2), b);
  EXPECT_EQ(items(items(r).at(3)).at(1), b) << "one value at several places";
}

TEST_F(ReplacerTest, PlaceholderIndices) {
  ts::gc_vector<Anyval*> values;
  for (int k = 0; k < 13; ++k) values.push_back(num(k));
  aList* all = list(values);
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"%replace12", "12"},
      {"%replace3", "3"},
      {"-replace007", "7"},
      {"%replace", "0"},          // no digits: index 0
      {"%replacex", "0"},
      {"%replace13", "null"},     // past the values
      {"%replace4294967296", "null"},  // no 32-bit wrap into a small index
      {"%replace99999999999999999999999", "null"},
      {"(%replace1 %Replace1 replace1)", "(1 -Replace1 replace1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(tsReplacer(gc(), c.text, all)), c.shown) << c.text;
}

TEST_F(ReplacerTest, SubstituteRebuildsListsAndChangedPairsOnly) {
  Anyval* x = num(1);
  Anyval* s = str("s");
  Anyval* unchanged_pair = parseAnyval(gc(), "(%pair a 2)");
  EXPECT_EQ(Substitute(gc(), unchanged_pair, list({x}), nullptr), unchanged_pair);
  Anyval* pair = parseAnyval(gc(), "(%pair %replace0 2)");
  Anyval* changed = Substitute(gc(), pair, list({x}), nullptr);
  EXPECT_NE(changed, pair);
  EXPECT_EQ(show(changed), "{1 . 2}");

  Anyval* plain_list = parseAnyval(gc(), "(a 1)");
  Anyval* rebuilt = Substitute(gc(), plain_list, nullptr, nullptr);
  EXPECT_NE(rebuilt, plain_list);
  EXPECT_EQ(show(rebuilt), "(a 1)");
  EXPECT_EQ(items(rebuilt).at(0), items(plain_list).at(0)) << "the identifier itself stays";

  for (Anyval* v : {x, s, static_cast<Anyval*>(nullptr)})
    EXPECT_EQ(Substitute(gc(), v, list({x}), nullptr), v);
}

TEST_F(ReplacerTest, SubstituteByNames) {
  Anyval* tree = parseAnyval(gc(), "(f x y %replace0 (z x))");
  aList* names = list({str("x"), id("z"), str("x"), num(3)});
  aList* values = list({num(1), num(2), num(9)});
  EXPECT_EQ(show(tsReplacer(gc(), tree, values, names)), "(f 1 y -replace0 (2 1))");
  // A name whose value is missing gives null.
  EXPECT_EQ(show(Substitute(gc(), tree, list({num(1)}), names)), "(f 1 y -replace0 (null 1))");
}

TEST_F(ReplacerTest, ChainAndReplacerForms) {
  Anyval* tree = parseAnyval(gc(), "(%DEFINE %replace0 %replace1)");
  EXPECT_EQ(show(tsReplacer(gc(), tree, chain({id("x"), num(3)}))), "(-DEFINE x 3)");

  Replacer replacer(gc());
  Replacer copy(replacer);
  Replacer assigned(nullptr);
  assigned = copy;
  EXPECT_EQ(show(assigned.Replace("(%DEFINE %replace0 %replace1)", 2, id("y"), num(4))),
            "(-DEFINE y 4)");
  EXPECT_EQ(show(replacer.Replace("%replace0", 1, str("only"))), "\"only\"");
}

TEST_F(ReplacerTest, MalformedTemplatesGiveNull) {
  EXPECT_EQ(tsReplacer(gc(), "(a b", list({})), nullptr);
  EXPECT_EQ(tsReplacer(gc(), "(a #)", 1, num(1)), nullptr);
  EXPECT_EQ(tsReplacer(gc(), "", 0), nullptr);
}

TEST_F(ReplacerTest, TableEntry) {
  Anyval* args[] = {str("(f %replace0 %replace1)"), num(1), id("g")};
  EXPECT_EQ(show(tsReplacer(&ctx_, 3, args)), "(f 1 g)");
  Anyval* only[] = {str("(f)")};
  EXPECT_EQ(show(tsReplacer(&ctx_, 1, only)), "(f)");

  Anyval* number_first[] = {num(5), str("x")};
  const Anyval* wrong = tsReplacer(&ctx_, 2, number_first);
  EXPECT_EQ(key_of(wrong), "must be string");
  EXPECT_EQ(argno_of(wrong), 1);
  EXPECT_EQ(key_of(tsReplacer(&ctx_, 0, nullptr)), "must be string");

  for (const char* text : {"(f", "", ")", "%replace3", "(1 #)"}) {
    Anyval* bad[] = {str(text)};
    const Anyval* e = tsReplacer(&ctx_, 1, bad);
    EXPECT_EQ(key_of(e), "invalid arguments") << text;
    EXPECT_EQ(argno_of(e), 0);
  }
}

// The matcher and the list helpers compare through the comparison family's equality.
class ReplacerMatching : public ValueTextTest {
 protected:
  std::string match(const char* pattern, const char* value) {
    return show(MatchesPattern(&engine_ctx_, gc(), pattern, parseAnyval(gc(), value)));
  }

  TestEngine engine_{gc()};
  XfnCallContext engine_ctx_{gc(), &engine_};
};

TEST_F(ReplacerMatching, MatchesPattern) {
  const struct {
    const char* pattern;
    const char* value;
    const char* result;
  } cases[] = {
      {"(f %replace 2)", "(f x 2)", "1"},
      {"(f %replace 2)", "(f x 3)", "0"},
      {"(f %replace 2)", "(f x)", "0"},
      {"(f %replace 2)", "(g x 2)", "0"},
      {"(f %replace 2)", "(f (a b) 2)", "1"},
      {"(f (%replace) 2)", "(f (a b) 2)", "0"},
      {"%replace", "\"s\"", "1"},
      {"x", "x", "1"},
      {"x", "\"x\"", "0"},
      {"2", "2", "1"},
      {"2", "(2)", "0"},
      {"\"s\"", "\"s\"", "0"},
      {"()", "()", "1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(match(c.pattern, c.value), c.result) << c.pattern << " ~ " << c.value;
}

TEST_F(ReplacerMatching, UniqueifyAndIsInList) {
  Anyval* a = id("a");
  Anyval* b = id("b");
  Cons* grown = UniqueifyList(gc(), chain({a, b, id("a")}), nullptr);
  EXPECT_EQ(show(aList::mk(gc(), grown, 0)), "(b a)");
  Cons* into = chain({num(1)});
  Cons* more = UniqueifyList(gc(), chain({num(1), num(2)}), into);
  EXPECT_EQ(show(aList::mk(gc(), more, 0)), "(2 1)");
  EXPECT_EQ(more->tl(), into) << "new cells go in front of the second chain itself";
  EXPECT_TRUE(IsInList(id("b"), chain({a, b})));
  EXPECT_FALSE(IsInList(str("b"), chain({a, b})));
  EXPECT_FALSE(IsInList(a, nullptr));
}

}  // namespace
