// Shared by the component-data tests: a collector whose home holds the build's registrations
// (the data classes are created by CLSID), value makers, and wrappers made by CreateObject.
#pragma once

#include <string>
#include <vector>

#include "collector_fixture.h"
#include "lwfc/data_interfaces.h"
#include "lwfc/persist_stream.h"
#include "values/embedded.h"
#include "values/views.h"
#include "testsupport/value_makers.h"

class WrapperTest : public CollectorTest {
 protected:
  // A rows x cols matrix from its elements row by row (as [[a, b], [c, d]] reads); an empty
  // list leaves that plane absent. stride 0 means rows.
  sMatrix* matrix(int rows, int cols, const std::vector<double>& re,
                  const std::vector<double>& im = {}, int stride = 0) {
    aMatrix* m = ts::testing::matrix_from_rows(alloc(), rows, cols, re, im, stride);
    EXPECT_NE(m, nullptr);
    return static_cast<sMatrix*>(m);
  }

  sAnyval* text(const char* s) {
    sString* out = nullptr;
    EXPECT_EQ(alloc()->mkString(&out, s), S_OK);
    return reinterpret_cast<sAnyval*>(out);
  }

  sAnyval* number(double re, double im = 0) {
    sComplex* z = nullptr;
    EXPECT_EQ(alloc()->mkComplex(&z), S_OK);
    z->type = Num;
    z->data = {re, im};
    return reinterpret_cast<sAnyval*>(z);
  }

  // Puts a value into element (i, j) of m's real plane and marks m as holding such values.
  static void embed(sMatrix* m, int i, int j, sAnyval* v) {
    m->data.rvp[i + j * m->_anr] = make_embedded(v);
    m->_flags |= MATRIX_HAS_EMBEDDED;
  }

  static sAnyval* val(sMatrix* m) { return reinterpret_cast<sAnyval*>(m); }

  // CreateObject's object asked for I; null (and a failure) when there is none.
  template <class I>
  ts::ComPtr<I> object_of(sAnyval* v) {
    ts::ComPtr<IUnknown> unknown;
    EXPECT_EQ(gc()->CreateObject(v, unknown.ReleaseAndGetAddressOf()), S_OK);
    ts::ComPtr<I> out;
    if (unknown) {
      EXPECT_EQ(unknown.QueryInterface(out), S_OK);
    }
    return out;
  }

  template <class I, class From>
  static ts::ComPtr<I> as(const ts::ComPtr<From>& p) {
    ts::ComPtr<I> out;
    if (p) p.QueryInterface(out);
    return out;
  }

  // The locked real plane as rows x cols elements, column by column.
  static std::vector<double> locked_elements(ILWDataType* data) {
    tagLWDATABOUNDS b[2] = {};
    EXPECT_EQ(data->GetBounds(b), S_OK);
    double* p = nullptr;
    EXPECT_EQ(data->Lock(&p), S_OK);
    if (p == nullptr) return {};
    std::vector<double> out(p, p + (b[0].lUBound + 1) * (b[1].lUBound + 1));
    EXPECT_EQ(data->Unlock(), S_OK);
    return out;
  }

  // The text of a cell, or the failure's name.
  static std::string cell_text(ILWStringData* s, int32_t row, int32_t column) {
    char buffer[64] = {};
    const HRESULT hr = s->GetString(row, column, buffer, sizeof buffer);
    if (hr == S_OK) return buffer;
    const char* name = ts::hresult_name(hr);
    return std::string("failed ") + (name ? name : std::to_string(hr));
  }

  ts::testing::ScopedHome build_home_{TS_BUILD_HOME};
};
