// A small automation object for the bridge's tests: a named counter with children.
//   Name (get/put, text), Count (get), Item(i) (a child, from 0 as the worksheets collection counts), Add(a, b), Fail(),
//   Matrix (get: [[1, 2, 3], [4, 5, 6]]), Sum(array of numbers), Twice(number: a type check),
//   Recalculate() (counts its calls), Worksheets (get: the object itself).
#pragma once

#include <string>
#include <vector>

#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "platform/unknown.h"

namespace desk::testing {

class TestDispatch final : public ts::ComObject<TestDispatch, ts::DispatchImpl<TestDispatch>> {
 public:
  static const ts::DispatchTable<TestDispatch>& dispatch_table();
  std::string name = "root";
  int recalculations = 0;
  std::vector<ts::ComPtr<TestDispatch>> children;
};

}  // namespace desk::testing
