// The shared text allocator and the text-cell pattern.
#include "lwfc/text_cells.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

namespace {

TEST(TextCells, HandlesNameTextsUntilFreed) {
  const size_t before = lwfc::live_texts();
  const uint32_t h = lwfc::text_alloc("hello");
  ASSERT_NE(h, 0u);
  const double cell = lwfc::make_text_cell(h);
  EXPECT_EQ(std::bit_cast<uint64_t>(cell) >> 32, 0xFFFFFFFFu);
  EXPECT_TRUE(lwfc::is_text_cell(cell));
  std::string text;
  EXPECT_TRUE(lwfc::text_of(cell, text));
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(lwfc::live_texts(), before + 1);
  lwfc::text_free(h);
  lwfc::text_free(h);  // a second free is harmless
  EXPECT_FALSE(lwfc::is_text_cell(cell));
  EXPECT_FALSE(lwfc::text_of(cell, text));
  EXPECT_TRUE(std::isnan(lwfc::canonical_number(cell)));
  EXPECT_EQ(std::bit_cast<uint64_t>(lwfc::canonical_number(cell)), 0x7FF8000000000000u);
  EXPECT_EQ(lwfc::live_texts(), before);
}

TEST(TextCells, CopiesCutOnCharacterBoundaries) {
  const uint32_t h = lwfc::text_alloc(std::string("ab\xC3\xA9z"));  // "abéz"
  const double cell = lwfc::make_text_cell(h);
  struct Case {
    uint32_t size;
    HRESULT hr;
    std::string text;
  };
  for (const Case& c : {Case{6, S_OK, "ab\xC3\xA9z"}, Case{5, S_FALSE, "ab\xC3\xA9"},
                        Case{4, S_FALSE, "ab"}, Case{3, S_FALSE, "ab"}, Case{1, S_FALSE, ""}}) {
    char buffer[8] = {};
    EXPECT_EQ(lwfc::copy_text_of(cell, buffer, c.size), c.hr) << c.size;
    EXPECT_EQ(std::string(buffer), c.text) << c.size;
  }
  char buffer[4];
  EXPECT_EQ(lwfc::copy_text_of(2.5, buffer, 4), E_FAIL);
  EXPECT_EQ(lwfc::copy_text_of(cell, nullptr, 4), E_POINTER);
  lwfc::text_free(h);
}

TEST(TextCells, NumbersStayNumbers) {
  for (double d : {0.0, -1.5, HUGE_VAL}) {
    EXPECT_FALSE(lwfc::is_text_cell(d));
    EXPECT_EQ(lwfc::canonical_number(d), d);
  }
  EXPECT_EQ(std::bit_cast<uint64_t>(lwfc::canonical_number(-std::nan(""))), 0x7FF8000000000000u);
}

}  // namespace
