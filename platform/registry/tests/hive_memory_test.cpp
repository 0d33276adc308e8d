// Hives of hostile shapes are read in memory in proportion to their text (allocations are
// counted, except under a sanitizer).
#include <gtest/gtest.h>

#include <string>

#include "platform/registry_hive.h"
#include "testsupport/counting_allocator.h"
#include "testsupport/hive_shapes.h"
#include "testsupport/skip.h"

namespace {

using ts::testing::allocation_peak_of;

TEST(HiveMemory, ParsingAndWritingTakeMemoryInProportionToTheText) {
  if (!ts::testing::allocations_counted()) TS_SKIP_WITHOUT("counted allocations (a sanitizer's allocator)");
  constexpr size_t kSize = 256 * 1024;
  constexpr size_t kBytesPerByte = 24;  // the tree with its index, at the peak
  for (const ts::testing::HiveShape& shape : ts::testing::hive_shapes()) {
    SCOPED_TRACE(shape.name);
    const std::string text = shape.text(kSize);
    ts::reg::ParseResult parsed;
    const size_t parse_peak = allocation_peak_of([&] { parsed = ts::reg::parse_hive(text); });
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_LE(parse_peak, kBytesPerByte * text.size());

    std::string written;
    const size_t write_peak = allocation_peak_of([&] { written = ts::reg::write_hive(parsed.tree, "H"); });
    EXPECT_LE(written.size(), 2 * text.size());
    EXPECT_LE(write_peak, 4 * written.size());  // the text while it grows
  }
}

}  // namespace
