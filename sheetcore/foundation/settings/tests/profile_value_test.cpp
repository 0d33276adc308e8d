#include "settings/profile_value.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Stored texts in memory; names listed in `refuse` fail to write.
class MemoryEnv : public ExternalEnv {
 public:
  bool Read(std::string& text, const std::string& section, const std::string& name) override {
    ++reads;
    auto it = stored.find({section, name});
    text = it == stored.end() ? std::string() : it->second;
    return !text.empty();
  }
  bool Write(const std::string& text, const std::string& section, const std::string& name) override {
    if (refuse.count(name)) return false;
    stored[{section, name}] = text;
    return true;
  }
  bool GetExeLocator(Locator& out) override {
    out = Locator("C:\\prog\\tessary");
    return true;
  }
  std::string at(const std::string& name) const {
    auto it = stored.find({"S", name});
    return it == stored.end() ? "<none>" : it->second;
  }

  std::map<std::pair<std::string, std::string>, std::string> stored;
  std::set<std::string> refuse;
  int reads = 0;
};

template <class T>
tsArray<T> list_of(std::initializer_list<T> items) {
  tsArray<T> list;
  list.resize(static_cast<int32_t>(items.size()));
  int32_t i = 0;
  for (const T& item : items) list[i++] = item;
  return list;
}

tsArray<std::string> texts(std::initializer_list<const char*> items) {
  tsArray<std::string> list;
  for (const char* item : items) {
    list.resize(list.count() + 1);
    list[list.count() - 1] = item;
  }
  return list;
}

std::string joined(const tsArray<std::string>& list) {
  std::string all;
  for (int32_t i = 0; i < list.count(); ++i) all += (i ? "," : "") + list[i];
  return all;
}

class ProfileValues : public ::testing::Test {
 protected:
  void store(const std::string& name, const std::string& text) { env.stored[{"S", name}] = text; }
  ProfileV single(int kind) { return ProfileV(&env, kind, "", "S", "V"); }
  ProfileV list(int kind, const std::string& prefix = "") { return ProfileV(&env, kind, "", "S", "N", prefix); }

  MemoryEnv env;
};

TEST_F(ProfileValues, IntegerTextsReadAsTheCLibraryReadsThem) {
  const struct {
    const char* stored;
    int ok;
    int value;
  } cases[] = {
      {"0", 1, 0},          {"12", 1, 12},   {"-7", 1, -7},       {"12abc", 1, 12},
      {"abc", 1, 0},        {"  42", 1, 42}, {"99999999999", 1, 2147483647},
      {"-99999999999", 1, -2147483647 - 1}, {"", 0, 555},
  };
  for (const auto& c : cases) {
    store("V", c.stored);
    int out = 555;
    EXPECT_EQ(single(PK_INT).Get(out), c.ok) << c.stored;
    EXPECT_EQ(out, c.value) << c.stored;
  }
}

TEST_F(ProfileValues, SingleValuesRoundTrip) {
  ProfileV t = single(PK_TEXT);
  EXPECT_EQ(t.Set(std::string("hello world")), 1);
  std::string text;
  EXPECT_EQ(t.Get(text), 1);
  EXPECT_EQ(text, "hello world");

  ProfileV n = single(PK_INT);
  EXPECT_EQ(n.Set(-12), 1);
  EXPECT_EQ(env.at("V"), "-12");

  ProfileV l = single(PK_LOCATOR);
  EXPECT_EQ(l.Set(Locator("C:\\w\\a.tsd")), 1);
  Locator back;
  EXPECT_EQ(l.Get(back), 1);
  EXPECT_EQ(profile_text(back), "C:\\w\\a.tsd");
}

TEST_F(ProfileValues, MissingOrEmptyLeavesTheOutputAlone) {
  std::string text = "kept";
  EXPECT_EQ(single(PK_TEXT).Get(text), 0);
  EXPECT_EQ(text, "kept");
  store("V", "");
  EXPECT_EQ(single(PK_TEXT).Get(text), 0);
  EXPECT_EQ(text, "kept");
}

TEST_F(ProfileValues, ListCountsZeroOrBelowGiveAnEmptyList) {
  for (const char* count : {"0", "-1", "-2147483648"}) {
    store("N", count);
    tsArray<std::string> out = texts({"old"});
    EXPECT_EQ(list(PK_TEXT).Get(out), 1) << count;
    EXPECT_EQ(out.count(), 0) << count;
  }
}

TEST_F(ProfileValues, AListWithAMissingItemFailsAndTheDefaultStandsIn) {
  store("N", "3");
  store("0", "a");
  store("1", "b");
  tsArray<std::string> out;
  EXPECT_EQ(list(PK_TEXT).Get(out), 0);
  EXPECT_EQ(joined(out), "a,b");

  DPV with_default(&env, PK_TEXT, "", "S", "N", "", ProfileValue(texts({"x", "y", "z", "w"})));
  EXPECT_EQ(with_default.Get(out), 1);
  EXPECT_EQ(joined(out), "x,y,z,w");
}

TEST_F(ProfileValues, HostileCountsStopAtTheFirstMissingItem) {
  store("N", "2147483647");
  store("0", "a");
  tsArray<std::string> out;
  EXPECT_EQ(list(PK_TEXT).Get(out), 0);
  EXPECT_EQ(out.count(), 1);
}

TEST_F(ProfileValues, ListWritesStoreItemsUnderPrefixAndIndex) {
  ProfileV files = list(PK_TEXT, "File");
  EXPECT_EQ(files.Set(texts({"a", "b"})), 1);
  EXPECT_EQ(env.at("N"), "2");
  EXPECT_EQ(env.at("File0"), "a");
  EXPECT_EQ(env.at("File1"), "b");

  ProfileV bare = list(PK_TEXT);
  EXPECT_EQ(bare.Set(tsArray<std::string>()), 1);
  EXPECT_EQ(env.at("N"), "0");
  EXPECT_EQ(env.stored.size(), 3u);  // an empty list stores only its count

  ProfileV numbers = list(PK_INT);
  EXPECT_EQ(numbers.Set(list_of<int>({3, -4})), 1);
  tsArray<int> back;
  EXPECT_EQ(numbers.Get(back), 1);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back[1], -4);
}

TEST_F(ProfileValues, AShorterListLeavesLaterItemsStoredButUnread) {
  ProfileV l = list(PK_TEXT);
  ASSERT_EQ(l.Set(texts({"1", "2", "3", "4", "5"})), 1);
  ASSERT_EQ(l.Set(texts({"a", "b"})), 1);
  EXPECT_EQ(env.at("N"), "2");
  EXPECT_EQ(env.at("4"), "5");
  tsArray<std::string> out;
  EXPECT_EQ(l.Get(out), 1);
  EXPECT_EQ(joined(out), "a,b");
}

// A list write that fails part-way keeps the stored count, so the stored list still reads
// whole rather than as the default.
TEST_F(ProfileValues, AFailedListWriteKeepsTheStoredListReadable) {
  DPV l(&env, PK_TEXT, "", "S", "N", "", ProfileValue(tsArray<std::string>()));
  ASSERT_EQ(l.Set(texts({"a", "b", "c"})), 1);
  env.refuse = {"3"};
  EXPECT_EQ(l.Set(texts({"p", "q", "r", "s", "t"})), 0);
  EXPECT_EQ(env.at("N"), "3");
  tsArray<std::string> out;
  EXPECT_EQ(l.Get(out), 1);
  EXPECT_EQ(out.count(), 3);

  env.refuse = {"N"};
  EXPECT_EQ(l.Set(texts({"only"})), 0);
  EXPECT_EQ(env.at("N"), "3");
}

TEST_F(ProfileValues, DefaultsStandInOnlyWhenNothingUsableIsStored) {
  DPV empty_default(&env, PK_LOCATOR, "", "S", "N", "", ProfileValue(tsArray<Locator>()));
  tsArray<Locator> locators;
  locators.resize(1);
  EXPECT_EQ(empty_default.Get(locators), 1);
  EXPECT_EQ(locators.count(), 0);

  DPV none(&env, PK_TEXT, "", "S", "V", ProfileValue());
  std::string text = "as it was";
  EXPECT_EQ(none.Get(text), 0);
  EXPECT_EQ(text, "as it was");

  DPV number(&env, PK_INT, "", "S", "V", ProfileValue(40));
  int n = 0;
  EXPECT_EQ(number.Get(n), 1);
  EXPECT_EQ(n, 40);
  store("V", "0");
  EXPECT_EQ(number.Get(n), 1);
  EXPECT_EQ(n, 0);  // a stored 0 is a value
}

TEST_F(ProfileValues, ValuesKeepTheirKindAndListFlag) {
  EXPECT_EQ(ProfileValue().kind(), PK_NONE);
  EXPECT_EQ(ProfileValue(1).kind(), PK_INT);
  EXPECT_EQ(ProfileValue(std::string("x")).kind(), PK_TEXT);
  EXPECT_EQ(ProfileValue(Locator("C:\\a")).kind(), PK_LOCATOR);
  EXPECT_TRUE(ProfileValue(tsArray<Locator>()).is_list());
  EXPECT_FALSE(ProfileValue(2).is_list());
  ProfileValue v(std::string("text"));
  v = ProfileValue(texts({"a"}));
  tsArray<std::string> out;
  EXPECT_TRUE(v.get(out));
  std::string single;
  EXPECT_FALSE(v.get(single));

  ProfileV copy = ProfileV(&env, PK_TEXT, "info", "S", "N", "P");
  ProfileV assigned;
  assigned = copy;
  EXPECT_TRUE(assigned.is_list());
  EXPECT_EQ(assigned.item_prefix(), "P");
  EXPECT_EQ(assigned.count_key(), "N");
}

}  // namespace
