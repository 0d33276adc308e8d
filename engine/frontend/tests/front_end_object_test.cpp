// The front-end object: creation of its core, the getters' answers before and after, the
// built-in variables passed on, notifications of requests being removed.
#include "front_end_fixture.h"
#include "testsupport/scoped_home.h"

namespace frontend_test {
namespace {

class FrontEndObject : public ::testing::Test {
 protected:
  void SetUp() override {
    ts::register_class(CLSID_Core, PROGID_Core, &ts::create_instance<FakeCore>);
    void* made = nullptr;
    ASSERT_EQ(ts::testing::test_collector()->QueryInterface(IGarbageCollector::iid, &made), S_OK);
    collector.Attach(static_cast<IGarbageCollector*>(made));
  }
  void TearDown() override { ts::unregister_class(CLSID_Core); }
  ts::ComPtr<IGarbageCollector> collector;
};

TEST_F(FrontEndObject, GettersBeforeInitialize) {
  auto front = ts::make_com<CCalcFrontEnd>();
  EXPECT_EQ(front->GetGarbageCollector(nullptr), E_POINTER);
  EXPECT_EQ(front->GetAllocator(nullptr), E_POINTER);
  IGarbageCollector* gc = nullptr;
  EXPECT_EQ(front->GetGarbageCollector(&gc), E_FAIL);
  ItsAllocator* allocator = nullptr;
  EXPECT_EQ(front->GetAllocator(&allocator), E_FAIL);
  void* bag = nullptr;
  EXPECT_EQ(front->QueryInterface(ts::make_guid("37D84F60-42CB-11CE-8135-00AA004BB851"), &bag),
            E_NOINTERFACE);
  int32_t h = -9;
  EXPECT_EQ(front->addAfter(-1, nullptr, &h), S_OK);
  EXPECT_EQ(h, -9);  // nothing placed without a core
}

TEST_F(FrontEndObject, ACoreThatFailsLeavesNoCoreBehind) {
  // The stand-in refuses to initialise when made by this factory.
  ts::register_class(CLSID_Core, PROGID_Core, [](IUnknown* outer, REFIID riid, void** out) {
    HRESULT hr = ts::create_instance<FakeCore>(outer, riid, out);
    if (SUCCEEDED(hr)) FakeCore::last()->fail_initialize = true;
    return hr;
  });
  auto front = ts::make_com<CCalcFrontEnd>();
  EXPECT_EQ(front->Initialize(10, 1, collector.Get(), nullptr, nullptr, nullptr), E_FAIL);
  ItsAllocator* allocator = nullptr;
  EXPECT_EQ(front->GetAllocator(&allocator), E_FAIL);
}

TEST_F(FrontEndObject, AMissingCoreClassIsReported) {
  ts::unregister_class(CLSID_Core);
  ts::testing::ScopedHome empty;  // a registry without the core
  auto front = ts::make_com<CCalcFrontEnd>();
  EXPECT_TRUE(FAILED(front->Initialize(10, 1, collector.Get(), nullptr, nullptr, nullptr)));
}

TEST_F(FrontEndObject, ComIsInitialisedOncePerModule) {
  reset_front_end_com_flag();
  auto first = ts::make_com<CCalcFrontEnd>();
  auto second = ts::make_com<CCalcFrontEnd>();
  ASSERT_EQ(first->Initialize(10, 1, collector.Get(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(second->Initialize(10, 1, collector.Get(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(front_end_com_initializations(), 1);
  EXPECT_EQ(second->Initialize(10, 1, collector.Get(), nullptr, nullptr, nullptr), E_UNEXPECTED);
  first->Unload();
  second->Unload();
}

TEST_F(FrontEndObject, BuiltInVariablesArePassedOnUnchanged) {
  auto front = ts::make_com<CCalcFrontEnd>();
  ASSERT_EQ(front->Initialize(11, 1, collector.Get(), nullptr, nullptr, nullptr), S_OK);
  FakeCore* core = FakeCore::last();
  front->SetVariable("TOL", nullptr);
  front->put_TOL(0.125);
  EXPECT_EQ(front->get_CTOL(nullptr), E_NOTIMPL);  // the core's own answer
  EXPECT_EQ(core->log, (std::vector<std::string>{"Initialize 11", "SetVariable TOL",
                                                 "put_TOL 0.125000"}));
  EXPECT_EQ(front->cectl(5), 5);
  front->Unload();
}

using Removal = FrontEndTest;

TEST_F(Removal, ARequestBeingRemovedReportsErrorsButNoChanges) {
  const int32_t h = add("(-EVAL 1)");
  core->notify_on_remove = true;
  client->events.clear();
  remove(h);
  EXPECT_EQ(client->events, (std::vector<std::string>{"error " + std::to_string(h)}));
}

}  // namespace
}  // namespace frontend_test
