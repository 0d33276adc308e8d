// A one-class COM module for the class-table tests.
#include "test_server.h"

#include <atomic>

#include "platform/com_server.h"

namespace {

std::atomic<int32_t> g_live{0};

class TestCounter : public ts::ComObject<TestCounter, ITestCounter> {
 public:
  TestCounter() { ++g_live; }
  ~TestCounter() override { --g_live; }

  HRESULT Increment() override {
    ++value_;
    return S_OK;
  }
  HRESULT Value(int32_t* value) override {
    if (!value) return E_POINTER;
    *value = value_;
    return S_OK;
  }

 private:
  int32_t value_ = 0;
};

const ts::ClassEntry kClasses[] = {
    {CLSID_TestCounter, kTestCounterProgId, "TestCounter Class", ts::create_instance<TestCounter>,
     kTestCounterIndependentProgId, "Apartment", true},
};

}  // namespace

TS_COM_SERVER(kClasses)

TS_COM_EXPORT int32_t TsComTestLiveCounters() { return g_live.load(); }
