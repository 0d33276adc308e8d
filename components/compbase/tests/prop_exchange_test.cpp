// The property exchange and its stored form.
#include "compbase/prop_exchange.h"

#include <gtest/gtest.h>

namespace {

TEST(PropExchange, SavedPropertiesLoadBack) {
  CPropExchange out(false, 0x10002);
  std::string text("a;b\0c", 5);
  int32_t n = -42;
  bool flag = true;
  out.PX_String("text", text);
  out.PX_Long("n", n);
  out.PX_Bool("flag", flag);
  const std::vector<uint8_t> bytes = out.Save();

  CPropExchange in(false);
  ASSERT_TRUE(CPropExchange::Load(bytes, in));
  EXPECT_TRUE(in.IsLoading());
  EXPECT_EQ(in.GetVersion(), 0x10002u);
  std::string t2;
  int32_t n2 = 0;
  bool f2 = false;
  EXPECT_TRUE(in.PX_String("text", t2));
  EXPECT_TRUE(in.PX_Long("n", n2));
  EXPECT_TRUE(in.PX_Bool("flag", f2));
  EXPECT_EQ(t2, text);
  EXPECT_EQ(n2, -42);
  EXPECT_TRUE(f2);
  // A missing property leaves the value as it is.
  int32_t kept = 5;
  EXPECT_FALSE(in.PX_Long("absent", kept));
  EXPECT_EQ(kept, 5);
}

TEST(PropExchange, LongRefusesWhatIsNotANumber) {
  CPropExchange out(false);
  std::string bad[] = {"", "12x", "99999999999", " 1"};
  for (size_t i = 0; i < std::size(bad); ++i) out.PX_String(std::to_string(i).c_str(), bad[i]);
  CPropExchange in(false);
  ASSERT_TRUE(CPropExchange::Load(out.Save(), in));
  for (size_t i = 0; i < std::size(bad); ++i) {
    int32_t v = 3;
    EXPECT_FALSE(in.PX_Long(std::to_string(i).c_str(), v)) << bad[i];
    EXPECT_EQ(v, 3);
  }
}

TEST(PropExchange, DamagedStoredFormsAreRefused) {
  CPropExchange out(false, 7);
  std::string v = "value";
  out.PX_String("name", v);
  const std::vector<uint8_t> good = out.Save();

  std::vector<std::vector<uint8_t>> bad;
  bad.emplace_back(good.begin(), good.end() - 1);  // short
  bad.push_back(good);
  bad.back().push_back(0);  // trailing byte
  bad.push_back(good);
  bad.back()[4] = 0xFF;  // count beyond the bytes
  bad.push_back(good);
  bad.back()[8] = 0xF0;  // name length beyond the bytes
  bad.emplace_back(good.begin(), good.begin() + 3);
  for (size_t i = 0; i < bad.size(); ++i) {
    CPropExchange in(false, 99);
    EXPECT_FALSE(CPropExchange::Load(bad[i], in)) << i;
    EXPECT_FALSE(in.IsLoading()) << i;  // unchanged
    EXPECT_EQ(in.GetVersion(), 99u) << i;
  }
}

}  // namespace
