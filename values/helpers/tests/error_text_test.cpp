#include "valuehelpers/error_text.h"

#include <gtest/gtest.h>

#include "testsupport/test_allocator.h"
#include "valuehelpers/shown_names.h"
#include "values/message_keys.h"

namespace {

// The place each kind of error names, as the tools and the worksheet window show it after the
// message: at a name, at a call of a named function, with the extra text away from a name.
TEST(ErrorText, ThePlaceFollowsTheMessage) {
  ts::testing::TestAllocator alloc;
  struct Case {
    const char* key;
    const char* extra;
    int32_t argument;
    const char* name;
    const char* function;
    const char* shown;
  };
  const Case cases[] = {
      {keys::UNDEFINED_VARIABLE, "slop", 0, "", "", "undefined variable: slop"},
      {keys::UNDEFINED_VARIABLE, "f-f-", 0, "", "", "undefined variable: f"},
      {keys::UNDEFINED_VARIABLE, "\\p-s-", 0, "", "", "undefined variable: \xCF\x80"},
      {keys::INCOMPATIBLE_UNITS, "m and s", 0, "", "", "incompatible units: m and s"},
      {keys::DOMAIN_ERROR, nullptr, 1, "", "ln", "domain error (argument 1 of ln)"},
      {keys::DOMAIN_ERROR, nullptr, 2, "", "", "domain error (argument 2)"},
      {keys::MUST_BE_REAL, nullptr, 1, "x", "", "must be real: x (argument 1)"},
      // At a name the name is shown, not the extra text.
      {keys::INCOMPATIBLE_UNITS, "m and s", 0, "L", "", "incompatible units: L"},
      // A built-in whose pack could not be loaded names it and the reason wherever it is hung.
      {keys::PACK_NOT_LOADED, "brokenfn: no pack", 1, "x", "f", "function unavailable: brokenfn: no pack"},
      {keys::SINGULARITY, nullptr, 0, "", "", "singularity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const auto* error = reinterpret_cast<const sError*>(aError::mk(&alloc, c.key, 0, 0, nullptr, c.extra));
    EXPECT_EQ(ts::message_with_place(ts::error_key_of(error), ts::error_place_text(error, c.argument, c.name, c.function)),
              c.shown);
  }
}

// A message that is a sentence ends after its place; one without a place keeps its full stop.
TEST(ErrorText, ASentenceEndsAfterItsPlace) {
  EXPECT_EQ(ts::message_with_place("The argument is outside the range.", " (argument 1 of acos)"),
            "The argument is outside the range (argument 1 of acos).");
  EXPECT_EQ(ts::message_with_place("The argument is outside the range.", ""), "The argument is outside the range.");
  EXPECT_EQ(ts::message_with_place("domain error", ""), "domain error");
}

// Names are shown as their user wrote them: Symbol-font codes as their characters, nothing raw.
TEST(ErrorText, NamesShowTheirCharacters) {
  EXPECT_EQ(ts::display_name("\\a1"), "\xCE\xB1" "1");
  EXPECT_EQ(ts::display_name("a\nb"), "a\\x0ab");
  EXPECT_EQ(ts::written_name("gg-rf-"), "gg");
  EXPECT_EQ(ts::written_name("-s-"), "-s-");
}

}  // namespace
