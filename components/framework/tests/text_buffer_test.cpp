// Texts copied into buffers of the caller's size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lwfc/data_interfaces.h"

namespace {

TEST(CopyTextToBuffer, WholeOrCut) {
  struct Case {
    const char* text;
    uint32_t size;
    HRESULT hr;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", 4, S_OK, "abc"},   {"abc", 10, S_OK, "abc"}, {"abc", 3, S_FALSE, "ab"},
      {"abc", 1, S_FALSE, ""},   {"", 1, S_OK, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.size));
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(lwfc::copy_text_to_buffer(c.text, buffer, c.size), c.hr);
    EXPECT_EQ(std::string(buffer), c.expected);
    // Nothing past the given size.
    for (uint32_t k = c.size; k < sizeof buffer; ++k) EXPECT_EQ(buffer[k], '#') << k;
  }
}

TEST(CopyTextToBuffer, Refusals) {
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(lwfc::copy_text_to_buffer("abc", buffer, 0), E_INVALIDARG);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(lwfc::copy_text_to_buffer(nullptr, buffer, 4), E_POINTER);
  EXPECT_EQ(lwfc::copy_text_to_buffer("abc", nullptr, 4), E_POINTER);
}

}  // namespace
