// The shared identifier tables and the array origin.
#include "values/identifier_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct Entry {
  const char* key;
  const char* text;
  const char* exported_text;
  aString* string;
  aIdentifier* identifier;
};

std::vector<Entry> all_entries() {
  std::vector<Entry> out;
#define TS_ENTRY(key, text) \
  out.push_back({#key, text, key##_STRING, key##_sString, key##_sUnIdent});
  TS_IDENTIFIER_TABLE(TS_ENTRY)
#undef TS_ENTRY
  return out;
}

TEST(IdentifierTables, PlusIsAnUnboundIdentifierNamingItsString) {
  ASSERT_NE(plus_sString, nullptr);
  EXPECT_EQ(plus_sString->type, Str);
  EXPECT_STREQ(plus_sString->text(), "-plus");
  EXPECT_EQ(plus_sString->data.len, 6);
  EXPECT_EQ(plus_STRING, plus_sString->text());
  ASSERT_NE(plus_sUnIdent, nullptr);
  EXPECT_EQ(plus_sUnIdent->type, Id);
  EXPECT_EQ(plus_sUnIdent->_error, 0);
  EXPECT_EQ(plus_sUnIdent->_name, plus_sString);
  EXPECT_EQ(plus_sUnIdent->_idtype, IDTYPE_UNBOUND);
  EXPECT_STREQ(plus_sUnIdent->name(), "-plus");
}

TEST(IdentifierTables, KeywordKeysAndOddTexts) {
  EXPECT_STREQ(continue_STRING, "-continue");
  EXPECT_STREQ(for_sString->text(), "-for");
  EXPECT_STREQ(if_sUnIdent->name(), "if");
  EXPECT_STREQ(and_STRING, "-and");
  EXPECT_STREQ(not_sString->text(), "-not");
  EXPECT_STREQ(dotdot_STRING, "..");
  EXPECT_STREQ(def_integral_op_STRING, "SmartInteg");
  EXPECT_STREQ(nth_derivative_STRING, "NthDerivative");
  EXPECT_STREQ(ORIGIN_sUnIdent->name(), "ORIGIN");
}

TEST(IdentifierTables, TwoFactorialObjectsDistinctByAddressEqualByText) {
  EXPECT_NE(factorial_sString, factorial_op_sString);
  EXPECT_NE(factorial_sUnIdent, factorial_op_sUnIdent);
  EXPECT_NE(factorial_STRING, factorial_op_STRING);
  EXPECT_STREQ(factorial_STRING, "-FACTORIAL");
  EXPECT_STREQ(factorial_op_STRING, "-FACTORIAL");
  EXPECT_EQ(factorial_sUnIdent->_name, factorial_sString);
  EXPECT_EQ(factorial_op_sUnIdent->_name, factorial_op_sString);
}

TEST(IdentifierTables, EveryEntryIsCompleteAndDistinct) {
  const std::vector<Entry> entries = all_entries();
  ASSERT_EQ(entries.size(), 159u);
  EXPECT_STREQ(entries.front().key, "BREAK");
  EXPECT_STREQ(entries.back().key, "matrix_def");
  std::set<const void*> strings, identifiers;
  std::set<std::string> keys;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.key);
    keys.insert(e.key);
    strings.insert(e.string);
    identifiers.insert(e.identifier);
    EXPECT_STREQ(e.exported_text, e.text);
    EXPECT_EQ(e.string->type, Str);
    EXPECT_EQ(e.string->text(), e.exported_text);
    EXPECT_EQ(e.string->data.len, static_cast<int32_t>(std::strlen(e.text) + 1));
    EXPECT_EQ(e.identifier->type, Id);
    EXPECT_EQ(e.identifier->_error, 0);
    EXPECT_EQ(e.identifier->_name, e.string);
    EXPECT_EQ(e.identifier->_idtype, IDTYPE_UNBOUND);
    EXPECT_EQ(e.identifier->_global, nullptr);
    EXPECT_EQ(e.identifier->_defn, nullptr);
    EXPECT_EQ(e.identifier->_symbolic_defn, nullptr);
  }
  EXPECT_EQ(keys.size(), 159u);
  EXPECT_EQ(strings.size(), 159u);
  EXPECT_EQ(identifiers.size(), 159u);
}

TEST(ArrayOrigin, SetOriginStoresTheValue) {
  EXPECT_EQ(array_origin, 0.0);
  set_origin(1.0);
  EXPECT_EQ(array_origin, 1.0);
  set_origin(-3.5);
  EXPECT_EQ(array_origin, -3.5);
  set_origin(0.0);
}

}  // namespace
