// Table components made by the tests, a queue slot for their ports, and cell readers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "compbase/data_value.h"
#include "gridctrl/grid_data.h"
#include "lwfc/exec_interfaces.h"
#include "testsupport/exec_fakes.h"

// Holds one data object at most.
class Slot final : public ts::testing::Uncounted<ILWQueueInput, ILWQueueOutput> {
 public:
  HRESULT IsReady() override { return held ? (input ? S_OK : S_FALSE) : (input ? S_FALSE : S_OK); }
  HRESULT Get(ILWDataType** value) override {
    *value = held.Get();
    if (*value != nullptr) (*value)->AddRef();
    held.Reset();
    return S_OK;
  }
  HRESULT Put(ILWDataType* value) override {
    if (held) return S_FALSE;
    held = value;
    return S_OK;
  }
  ts::ComPtr<ILWDataType> held;
  bool input = false;
};

template <class T>
struct Made {
  Made() : p(new T) { p->AddRef(); }
  ~Made() { p->Release(); }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  T* p;
};

inline double cell_re(const CLWDataValue& v, int32_t r, int32_t c) {
  GridCell cell;
  EXPECT_TRUE(grid_get_cell(v, r, c, cell)) << r << "," << c;
  return cell.re;
}

inline double cell_im(const CLWDataValue& v, int32_t r, int32_t c) {
  GridCell cell;
  EXPECT_TRUE(grid_get_cell(v, r, c, cell));
  return cell.im;
}

// The rows of a value as "a b; c d" from the edit texts of a real matrix.
inline std::string rows_text(const CLWDataValue& v) {
  std::string out;
  int32_t rows = 0, columns = 0;
  if (!v.GetRowCol(rows, columns)) return "(none)";
  for (int32_t r = 0; r < rows; ++r) {
    if (r > 0) out += "; ";
    for (int32_t c = 0; c < columns; ++c) {
      if (c > 0) out += " ";
      GridCell cell;
      grid_get_cell(v, r, c, cell);
      char text[64];
      std::snprintf(text, sizeof text, "%g", cell.re);
      out += cell.is_string ? "\"" + cell.text + "\"" : text;
    }
  }
  return out;
}
