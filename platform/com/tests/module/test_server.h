// The interface and class of the test COM module (libtscomtest.so).
#pragma once

#include <cstdint>

#include "platform/unknown.h"

struct ITestCounter : IUnknown {
  static constexpr IID iid = ts::make_guid("D1DE701B-FD1E-4AB9-A92A-1EFABC40CEB2");

  virtual HRESULT Increment() = 0;
  virtual HRESULT Value(int32_t* value) = 0;
};

inline constexpr CLSID CLSID_TestCounter = ts::make_guid("A7A8B9CC-FDAA-4B39-9F0A-648C6236225A");
inline constexpr const char* kTestCounterProgId = "Tessary.TestCounter.1";
inline constexpr const char* kTestCounterIndependentProgId = "Tessary.TestCounter";

// Exported by the module: the number of its counter objects alive now.
using TestLiveCountFn = int32_t (*)();
inline constexpr const char* kTestLiveCountSymbol = "TsComTestLiveCounters";
