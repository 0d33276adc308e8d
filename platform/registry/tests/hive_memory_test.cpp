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

// However large a hive of short keys or values is, reading it stops at the entry limit: a
// program start pays for that many entries at most, in time and in memory.
TEST(HiveMemory, DenseHivesAreReadUpToTheEntryLimitOnly) {
  constexpr size_t kLimit = ts::reg::kMaxHiveEntries;
  constexpr size_t kBytesPerEntry = 160;  // record, name, index and values at the peak
  std::string exact;
  for (size_t i = 0; i < kLimit; ++i) exact += "[" + std::to_string(i) + "]\n";
  EXPECT_TRUE(ts::reg::parse_hive(exact).ok());
  const std::string values = "[k]\n" + [] {
    std::string text;
    for (size_t i = 0; i < kLimit; ++i) text += "\"" + std::to_string(i) + "\"=hex:\n";
    return text;
  }();
  const auto past = ts::reg::parse_hive(values);
  ASSERT_FALSE(past.ok());
  EXPECT_EQ(past.error_line, kLimit + 1);  // the key and all values but the last
  EXPECT_NE(past.error.find("keys and values"), std::string::npos) << past.error;

  for (const char* shape : {"many keys of the root", "many empty values of one key", "deep paths of new keys"}) {
    SCOPED_TRACE(shape);
    const std::string text = [&] {
      for (const ts::testing::HiveShape& s : ts::testing::hive_shapes())
        if (std::string(s.name) == shape) return s.text(size_t{24} << 20);
      return std::string();
    }();
    ts::reg::ParseResult parsed;
    const size_t peak = allocation_peak_of([&] { parsed = ts::reg::parse_hive(text); });
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find("keys and values"), std::string::npos) << parsed.error;
    if (ts::testing::allocations_counted()) {
      EXPECT_LE(peak, kBytesPerEntry * kLimit);
    }
  }
}

}  // namespace
