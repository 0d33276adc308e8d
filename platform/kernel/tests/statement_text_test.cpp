// Maple text made readable for giac: names beginning with '_' quoted, comments dropped,
// quoted names and strings untouched.
#include <gtest/gtest.h>

#include "statement_text.h"

namespace tskernel {
namespace {

TEST(StatementText, UnderscoreNamesAreQuotedOutsideQuotesAndComments) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"_ts_negate(x);", "`_ts_negate`(x);"},
      {"f(_a,b_c,x_1);", "f(`_a`,b_c,x_1);"},
      {"`_ts_negate`(1);", "`_ts_negate`(1);"},
      {"\"_a\\\"_b\" + _c;", "\"_a\\\"_b\" + `_c`;"},
      {"1 # _not quoted, it's a comment\n+ _d;", "1 \n+ `_d`;"},
      {"a_ + _;", "a_ + _;"},
      {"`unclosed _x", "`unclosed _x"},
      {"int(f,x=0..infinity)+`infinity`+infinity_1", "int(f,x=0..(+infinity))+`infinity`+infinity_1"},
  };
  for (const Case& c : cases) EXPECT_EQ(giac_statement_text(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tskernel
