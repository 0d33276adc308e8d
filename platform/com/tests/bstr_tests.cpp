#include <gtest/gtest.h>

#include <cstring>

#include "platform/bstr.h"

namespace {

TEST(Bstr, LengthsCountEmbeddedNuls) {
  const OLECHAR text[] = {u'a', 0, u'b', u'c'};
  BSTR b = SysAllocStringLen(text, 4);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 4u);
  EXPECT_EQ(SysStringByteLen(b), 8u);
  EXPECT_EQ(b[4], 0);  // NUL after the characters
  uint32_t prefix;
  std::memcpy(&prefix, reinterpret_cast<char*>(b) - 4, 4);
  EXPECT_EQ(prefix, 8u);  // the byte count sits before the text
  EXPECT_EQ(ts::utf8_from_bstr(b), std::string("a\0bc", 4));
  SysFreeString(b);
}

TEST(Bstr, AllocationForms) {
  BSTR s = SysAllocString(u"héllo");
  EXPECT_EQ(SysStringLen(s), 5u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  BSTR zeros = SysAllocStringLen(nullptr, 3);
  EXPECT_EQ(SysStringLen(zeros), 3u);
  EXPECT_EQ(zeros[0], 0);
  BSTR odd = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(odd), 3u);
  EXPECT_EQ(SysStringLen(odd), 1u);
  EXPECT_EQ(std::memcmp(odd, "abc", 3), 0);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  for (BSTR b : {s, zeros, odd}) SysFreeString(b);
  SysFreeString(nullptr);
}

TEST(Bstr, ReallocationMayReadFromItself) {
  BSTR b = SysAllocString(u"abcdef");
  ASSERT_TRUE(SysReAllocString(&b, b + 3));
  EXPECT_EQ(ts::bstr_view(b), u"def");
  ASSERT_TRUE(SysReAllocStringLen(&b, b, 2));
  EXPECT_EQ(ts::bstr_view(b), u"de");
  SysFreeString(b);
}

TEST(Bstr, Utf8RoundTripAndOwner) {
  const std::string text = "x = 3·10⁻³ m, 😀";
  ts::Bstr b(text);
  EXPECT_EQ(b.utf8(), text);
  EXPECT_EQ(b.length(), 16u);  // 14 characters, and a surrogate pair for the emoji
  ts::Bstr copy = b;
  EXPECT_NE(copy.get(), b.get());
  EXPECT_EQ(copy.view(), b.view());
  BSTR* slot = &copy;  // frees the old text
  EXPECT_EQ(*slot, nullptr);
  *slot = SysAllocString(u"new");
  EXPECT_EQ(copy.utf8(), "new");
  EXPECT_EQ(ts::utf8_from_bstr(nullptr), "");
  BSTR empty = ts::bstr_from_utf8("");
  ASSERT_NE(empty, nullptr);  // empty text, not a null BSTR
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

}  // namespace
