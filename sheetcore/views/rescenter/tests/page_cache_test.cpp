#include <gtest/gtest.h>

#include <string>

#include "rescenter/page_cache.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

TEST(PageCache, OneEntryPerAddressNewestFirstCaseSensitive) {
  rc::CBrowseEntryList cache;
  std::vector<uint8_t> first = bytes_of("old");
  ASSERT_TRUE(cache.Store("/b/a.tsd", "A", "a", std::move(first), "/b/a.tsd"));
  EXPECT_TRUE(first.empty());  // taken over
  cache.Store("/b/c.tsd", "C", "c", bytes_of("c"), "/b/c.tsd");
  cache.Store("/b/a.tsd", "A", "a", bytes_of("new"), "/b/a.tsd");
  ASSERT_EQ(cache.GetCount(), 2);
  EXPECT_EQ(cache.Newest()->address, "/b/a.tsd");
  EXPECT_EQ(*cache.GetContent("/b/a.tsd"), bytes_of("new"));
  EXPECT_EQ(cache.GetContent("/B/A.tsd"), nullptr);
  cache.Store("/B/A.tsd", "", "", bytes_of("x"), "");
  EXPECT_EQ(cache.GetCount(), 3);
  cache.Remove("/nothing");
  cache.RemoveNewest();
  EXPECT_EQ(cache.Newest()->address, "/b/a.tsd");
}

TEST(PageCache, TrimAsksOnlyForANewAddressAndKeepsNine) {
  rc::CBrowseEntryList cache;
  for (int i = 0; i < 10; ++i) cache.Store("/p" + std::to_string(i), "", "", bytes_of("x"), "");
  int asked = 0;
  auto refuse = [&] {
    ++asked;
    return false;
  };
  EXPECT_FALSE(cache.Trim("/p3", refuse));  // replaced, not added
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(cache.GetCount(), 10);
  EXPECT_TRUE(cache.Trim("/new", refuse));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(cache.GetCount(), 10);
  EXPECT_FALSE(cache.Trim("/new", [] { return true; }));
  EXPECT_EQ(cache.GetCount(), 9);
  EXPECT_EQ(cache.FindEntry("/p0"), nullptr);  // the oldest went
  EXPECT_NE(cache.FindEntry("/p9"), nullptr);
  EXPECT_FALSE(cache.Trim("/other", nullptr));
}

}  // namespace
