// Load, the look-ups by generation, the walks and Unload.
#include <string>
#include <vector>

#include "manager_fixture.h"

namespace {

class LoadedManagerTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    int32_t count = -1;
    ASSERT_EQ(fm()->Load(TEST_PACK_A, &count), S_OK);
    ASSERT_EQ(count, kRecordsOfA);
  }

  // Names of the records a walk visits, with the last answer.
  template <class First, class Next>
  std::vector<std::string> walk(First first, Next next, HRESULT* last) {
    std::vector<std::string> names;
    sXfnFuncInfo* record = nullptr;
    HRESULT hr = (fm()->*first)(&record);
    for (; hr == S_OK && names.size() < 100; hr = (fm()->*next)(&record))
      names.push_back(record->english_name->data.val);
    *last = hr;
    EXPECT_EQ(record, nullptr);
    return names;
  }
};

TEST_F(LoadedManagerTest, RepeatedNameInOneTableGivesTheLaterRecord) {
  EXPECT_EQ(find("dup", 9), entry_of(TEST_PACK_A, "theXfn", 4));
  EXPECT_EQ(find("dup", 10), entry_of(TEST_PACK_A, "theXfn", 4));
}

TEST_F(LoadedManagerTest, SecondTableOnlyForNewerGenerations) {
  sXfnFuncInfo* record = reinterpret_cast<sXfnFuncInfo*>(1);
  EXPECT_EQ(fm()->Lookup("nuonly", &record), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(fm()->LookupV("nuonly", &record, 9), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(fm()->LookupN("nuonly", &record), S_OK);
  EXPECT_EQ(record, entry_of(TEST_PACK_A, "theNuXfn", 1));
  EXPECT_EQ(find("nuonly", 11), record);

  EXPECT_EQ(find("both", 9), entry_of(TEST_PACK_A, "theXfn", 3));
  EXPECT_EQ(find("both", 10), entry_of(TEST_PACK_A, "theNuXfn", 0));
  EXPECT_EQ(fm()->Lookup("both", &record), S_OK);
  EXPECT_EQ(record, entry_of(TEST_PACK_A, "theXfn", 3));
}

TEST_F(LoadedManagerTest, NamesAreCaseSensitive) {
  EXPECT_EQ(find("add"), entry_of(TEST_PACK_A, "theXfn", 0));
  EXPECT_EQ(find("Add"), entry_of(TEST_PACK_A, "theXfn", 11));
  EXPECT_EQ(find("ADD"), nullptr);
  EXPECT_EQ(find("ad"), nullptr);
  EXPECT_EQ(find(""), nullptr);
}

TEST_F(LoadedManagerTest, LookupStringGivesThePacksOwnName) {
  sString* name = nullptr;
  EXPECT_EQ(fm()->LookupString("add", &name), S_OK);
  EXPECT_EQ(name, entry_of(TEST_PACK_A, "theXfn", 0)->english_name);

  sString* untouched = reinterpret_cast<sString*>(8);
  EXPECT_EQ(fm()->LookupString("nuonly", &untouched), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(untouched, reinterpret_cast<sString*>(8));

  char text[] = "count";
  sString key = {Str, {text, sizeof text}};
  EXPECT_EQ(fm()->LookupsString(&key, &name), S_OK);
  EXPECT_EQ(name, entry_of(TEST_PACK_A, "theXfn", 5)->english_name);
  EXPECT_NE(name, &key);
}

TEST_F(LoadedManagerTest, ClassicWalkVisitsEachNameOnceInByteOrder) {
  HRESULT last = S_OK;
  const std::vector<std::string> names =
      walk(&packbroker::CFunctionManager::GetFirst, &packbroker::CFunctionManager::GetNext, &last);
  EXPECT_EQ(last, S_FALSE);
  EXPECT_EQ(names, (std::vector<std::string>{"Add", "add", "both", "count", "cwd", "dup", "echo",
                                             "fail", "plustol", "shared", "throws"}));
  sXfnFuncInfo* record = reinterpret_cast<sXfnFuncInfo*>(1);
  EXPECT_EQ(fm()->GetNext(&record), S_FALSE);  // stays at the end
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(fm()->GetFirst(&record), S_OK);  // and starts again
  EXPECT_STREQ(record->english_name->data.val, "Add");
}

TEST_F(LoadedManagerTest, FullWalkIncludesTheSecondTable) {
  HRESULT last = S_OK;
  const std::vector<std::string> names = walk(&packbroker::CFunctionManager::GetFirstN,
                                              &packbroker::CFunctionManager::GetNextN, &last);
  EXPECT_EQ(last, S_FALSE);
  EXPECT_EQ(names, (std::vector<std::string>{"Add", "add", "both", "count", "cwd", "dup", "echo",
                                             "fail", "nuonly", "plustol", "shared", "throws"}));
  sXfnFuncInfo* record = nullptr;
  EXPECT_EQ(fm()->GetFirstN(&record), S_OK);
  EXPECT_EQ(fm()->GetNextN(&record), S_OK);
  EXPECT_EQ(fm()->GetNextN(&record), S_OK);
  EXPECT_EQ(record, entry_of(TEST_PACK_A, "theNuXfn", 0));  // "both"
}

TEST_F(LoadedManagerTest, LoadingAgainCountsAgainAndLaterPackWins) {
  int32_t count = -1;
  EXPECT_EQ(fm()->Load(TEST_PACK_B, &count), S_OK);
  EXPECT_EQ(count, kRecordsOfB);
  EXPECT_EQ(pack_of(find("shared")), "libpackbroker_testpack_b.so");
  EXPECT_EQ(fm()->Load(TEST_PACK_A, &count), S_OK);
  EXPECT_EQ(count, kRecordsOfA);
  EXPECT_EQ(pack_of(find("shared")), "libpackbroker_testpack_a.so");
}

TEST_F(LoadedManagerTest, UnloadReleasesModulesAndForgetsRecords) {
  sXfnFuncInfo* record = nullptr;
  ASSERT_EQ(fm()->GetFirst(&record), S_OK);
  EXPECT_EQ(fm()->Unload(), S_OK);
  EXPECT_FALSE(resident(TEST_PACK_A));
  EXPECT_EQ(find("add"), nullptr);
  EXPECT_EQ(find("nuonly"), nullptr);
  EXPECT_EQ(fm()->GetNext(&record), S_FALSE);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(fm()->GetFirst(&record), S_FALSE);

  int32_t count = -1;  // usable again
  EXPECT_EQ(fm()->Load(TEST_PACK_A, &count), S_OK);
  EXPECT_NE(find("add"), nullptr);
}

TEST_F(ManagerTest, EmptyManagerWalksNothing) {
  sXfnFuncInfo* record = reinterpret_cast<sXfnFuncInfo*>(1);
  EXPECT_EQ(fm()->GetNext(&record), S_FALSE);  // before any GetFirst
  EXPECT_EQ(record, nullptr);
  record = reinterpret_cast<sXfnFuncInfo*>(1);
  EXPECT_EQ(fm()->GetFirst(&record), S_FALSE);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(fm()->GetNext(&record), S_FALSE);
  EXPECT_EQ(fm()->GetFirstN(&record), S_FALSE);
}

TEST_F(ManagerTest, ModuleWithoutCountIsReleasedWithNothingLeft) {
  int32_t count = -1;
  EXPECT_EQ(fm()->Load(TEST_PACK_NO_COUNT, &count), S_FALSE);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(resident(TEST_PACK_NO_COUNT));
  EXPECT_EQ(find("ghost"), nullptr);
  EXPECT_EQ(find("phantom"), nullptr);
  sXfnFuncInfo* record = nullptr;
  EXPECT_EQ(fm()->GetFirstN(&record), S_FALSE);
}

TEST_F(ManagerTest, UnloadableModuleIsReportedAndNotCounted) {
  int32_t count = -7;
  testing::internal::CaptureStderr();
  EXPECT_EQ(fm()->Load("/nonexistent/libnothing.so", &count), S_OK);
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count, -7);
  EXPECT_NE(report.find("libnothing.so"), std::string::npos);
  EXPECT_EQ(find("add"), nullptr);
}

TEST_F(ManagerTest, NullArgumentsAreRefused) {
  int32_t count = 0;
  sXfnFuncInfo* record = nullptr;
  EXPECT_EQ(fm()->Load(nullptr, &count), E_POINTER);
  EXPECT_EQ(fm()->Load(TEST_PACK_A, nullptr), E_POINTER);
  EXPECT_EQ(fm()->LoadAllFunctions(nullptr), E_POINTER);
  EXPECT_EQ(fm()->LookupN("add", nullptr), E_POINTER);
  EXPECT_EQ(fm()->LookupN(nullptr, &record), TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(fm()->GetFirst(nullptr), E_POINTER);
}

}  // namespace
