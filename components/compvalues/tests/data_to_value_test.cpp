// Component data objects read into engine values: numbers, texts, matrices, refusals, the
// raw-text pass, and units scaled and paired.
#include "compvalues/data_to_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "lwfc/text_cells.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_allocator.h"
#include "values/embedded.h"

namespace {

template <class I>
ts::ComPtr<I> as(IUnknown* object) {
  ts::ComPtr<I> out;
  if (object != nullptr) object->QueryInterface(I::iid, reinterpret_cast<void**>(&out));
  return out;
}

// A data object of the component data library, sized and filled.
ts::ComPtr<ILWDataType> data_object(bool complex, int32_t rows, int32_t columns,
                                    std::initializer_list<double> re = {},
                                    std::initializer_list<double> im = {}) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ts::ComPtr<ILW2DData> sized;
  EXPECT_EQ(CoCreateInstance(complex ? CLSID_CComplexMatrix : CLSID_CRealMatrix, nullptr,
                             CLSCTX_INPROC_SERVER, ILW2DData::iid,
                             reinterpret_cast<void**>(&sized)),
            S_OK);
  EXPECT_EQ(sized->Create(rows, columns), S_OK);
  auto data = as<ILWDataType>(sized.Get());
  double* plane = nullptr;
  EXPECT_EQ(data->Lock(&plane), S_OK);
  std::copy(re.begin(), re.end(), plane);
  data->Unlock();
  if (complex) {
    auto imag = as<ILWDataImag>(sized.Get());
    EXPECT_EQ(imag->Lock(&plane), S_OK);
    std::copy(im.begin(), im.end(), plane);
    imag->Unlock();
  }
  return data;
}

// A data object of another component: cells in its own plane, no ILWDataConv.
class PlainData final : public ILWDataType {
 public:
  PlainData(int32_t rows, int32_t columns) : rows(rows), columns(columns), cells(16, 0.0) {}
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid != IUnknown::iid && riid != ILWDataType::iid) return E_NOINTERFACE;
    *out = this;
    return S_OK;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetType(int32_t* type) override { return *type = 1, S_OK; }
  HRESULT GetDims(uint32_t* dims) override { return *dims = 2, S_OK; }
  HRESULT GetBounds(tagLWDATABOUNDS* b) override {
    b[0] = {0, columns - 1};
    b[1] = {0, rows - 1};
    return S_OK;
  }
  HRESULT GetElementSize(uint32_t* size) override { return *size = 8, S_OK; }
  HRESULT Lock(double** data) override { return *data = cells.data(), S_OK; }
  HRESULT Unlock() override { return S_OK; }
  HRESULT Clone(ILWDataType**) override { return E_NOTIMPL; }
  int32_t rows, columns;
  std::vector<double> cells;
};

class DataToValue : public ::testing::Test {
 protected:
  ts::testing::TestAllocator gc;
};

std::string string_of(const sAnyval* v) {
  if (v == nullptr || v->type != Str) return "<not a string>";
  return reinterpret_cast<const sString*>(v)->data.val;
}

TEST_F(DataToValue, OneByOneObjectsAreNumbersOrStrings) {
  sAnyval* v = compvalues::read_data_object(&gc, data_object(false, 1, 1, {2.5}).Get(), false);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->type, Num);
  EXPECT_EQ(reinterpret_cast<sComplex*>(v)->data.rp, 2.5);
  EXPECT_EQ(reinterpret_cast<sComplex*>(v)->data.ip, 0.0);

  v = compvalues::read_data_object(&gc, data_object(true, 1, 1, {1}, {2}).Get(), false);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(reinterpret_cast<sComplex*>(v)->data.rp, 1.0);
  EXPECT_EQ(reinterpret_cast<sComplex*>(v)->data.ip, 2.0);

  auto text = data_object(false, 1, 1);
  as<ILWStringData>(text.Get())->SetString(0, 0, std::string(1200, 'w').c_str());
  v = compvalues::read_data_object(&gc, text.Get(), false);
  EXPECT_EQ(string_of(v), std::string(999, 'w'));  // the text buffer's size
}

TEST_F(DataToValue, MatricesKeepColumnMajorOrderAndEmbedTexts) {
  auto data = data_object(true, 3, 2, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, -6});
  as<ILWStringData>(data.Get())->SetString(1, 1, "mid");  // cell 4
  sAnyval* v = compvalues::read_data_object(&gc, data.Get(), false);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->type, Mat);
  auto* m = reinterpret_cast<sMatrix*>(v);
  EXPECT_EQ(m->data.dims[0], 3);
  EXPECT_EQ(m->data.dims[1], 2);
  EXPECT_EQ(m->_flags & MATRIX_HAS_EMBEDDED, MATRIX_HAS_EMBEDDED);
  for (int k : {0, 1, 2, 3, 5}) EXPECT_EQ(m->data.rvp[k], k + 1.0);
  EXPECT_EQ(string_of(embedded_value(m->data.rvp[4])), "mid");
  ASSERT_NE(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.ivp[5], -6.0);

  // The object is unlocked again.
  double* plane = nullptr;
  EXPECT_EQ(data->Lock(&plane), S_OK);
  EXPECT_EQ(data->Unlock(), S_OK);
}

TEST_F(DataToValue, RawTextsOnlyFromTheSharedAllocator) {
  PlainData data(2, 1);
  const uint32_t handle = lwfc::text_alloc("raw");
  data.cells[0] = lwfc::make_text_cell(handle);
  // A forged pattern, and one that would be an engine reference.
  data.cells[1] = std::bit_cast<double>(uint64_t{0xFFFF'1234'5678'9ABC});
  sAnyval* v = compvalues::read_data_object(&gc, &data, true);
  ASSERT_NE(v, nullptr);
  auto* m = reinterpret_cast<sMatrix*>(v);
  EXPECT_EQ(string_of(embedded_value(m->data.rvp[0])), "raw");
  EXPECT_FALSE(is_embedded(m->data.rvp[1]));
  EXPECT_EQ(std::bit_cast<uint64_t>(m->data.rvp[1]), 0x7FF8000000000000u);

  // Without the pass (units evaluation) the text cell is no string either.
  v = compvalues::read_data_object(&gc, &data, false);
  m = reinterpret_cast<sMatrix*>(v);
  EXPECT_FALSE(is_embedded(m->data.rvp[0]));
  EXPECT_EQ(m->_flags & MATRIX_HAS_EMBEDDED, 0);
  lwfc::text_free(handle);
}

TEST_F(DataToValue, Refusals) {
  auto locked = data_object(false, 2, 2);
  double* plane = nullptr;
  ASSERT_EQ(locked->Lock(&plane), S_OK);
  EXPECT_EQ(compvalues::read_data_object(&gc, locked.Get(), false), nullptr);
  locked->Unlock();

  PlainData empty(0, 3);  // bounds that say 0 rows: never read past the cells
  EXPECT_EQ(compvalues::read_data_object(&gc, &empty, true), nullptr);

  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ts::ComPtr<ILWDataType> unsized;
  ASSERT_EQ(CoCreateInstance(CLSID_CRealMatrix, nullptr, CLSCTX_INPROC_SERVER, ILWDataType::iid,
                             reinterpret_cast<void**>(&unsized)),
            S_OK);
  EXPECT_EQ(compvalues::read_data_object(&gc, unsized.Get(), false), nullptr);
}

// Hand values of a few units: the base units' names per system and their size in SI.
class HandUnits final : public compvalues::UnitLookup {
 public:
  const char* base_unit_name(int32_t system, int32_t dimension) override {
    if (dimension == 1) return system == 2 ? "cm" : "m";  // length
    if (dimension == 6) return "mol";                     // amount
    return nullptr;
  }
  bool magnitude(int32_t, const char* name, double& out) override {
    asked.push_back(name);
    const auto it = sizes.find(name);
    if (it == sizes.end()) return false;
    out = it->second;
    return true;
  }
  std::map<std::string, double> sizes{{"cm", 0.01}, {"m", 1.0}, {"mole", 1.0}};
  std::vector<std::string> asked;
};

TEST_F(DataToValue, UnitsScaleToTheEnginesSystemAndPair) {
  HandUnits units;
  UnitPowers length{};
  length.dims[1] = 1;
  EXPECT_DOUBLE_EQ(compvalues::unit_factor(&units, 2, 4, length), 0.01);
  UnitPowers area{};
  area.dims[1] = 2;
  area.dims[4] = 3;  // never scaled
  EXPECT_DOUBLE_EQ(compvalues::unit_factor(&units, 2, 4, area), 1e-4);
  UnitPowers amount{};
  amount.dims[6] = 1;
  EXPECT_EQ(compvalues::unit_factor(&units, 4, 1, amount), 1.0);
  EXPECT_EQ(units.asked.back(), "mole");  // SI's "mol" under the units class's name

  // 100 in CGS length is 1 in SI; the only output comes back as ((value, unit), null).
  auto data = data_object(false, 1, 1, {100});
  as<ILWUnitData>(data.Get())->SetDim(1, 1.0);
  as<ILWUnitData>(data.Get())->SetExtra(2);
  sAnyval* v = compvalues::read_output_with_units(&gc, data.Get(), 4, &units, true);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->type, APair);
  auto* outer = reinterpret_cast<sPair*>(v);
  EXPECT_EQ(outer->_second, nullptr);
  auto* pair = reinterpret_cast<sPair*>(outer->_first);
  ASSERT_NE(pair, nullptr);
  EXPECT_DOUBLE_EQ(reinterpret_cast<sComplex*>(pair->_first)->data.rp, 1.0);
  auto* unit = reinterpret_cast<sUnit*>(pair->_second);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->_powers.dims[1], 1.0);

  // Several outputs: (value, unit); texts are not scaled.
  auto matrix = data_object(false, 2, 1, {300, 0});
  as<ILWStringData>(matrix.Get())->SetString(1, 0, "label");
  as<ILWUnitData>(matrix.Get())->SetDim(1, 1.0);
  as<ILWUnitData>(matrix.Get())->SetExtra(2);
  v = compvalues::read_output_with_units(&gc, matrix.Get(), 4, &units, false);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->type, APair);
  auto* m = reinterpret_cast<sMatrix*>(reinterpret_cast<sPair*>(v)->_first);
  EXPECT_DOUBLE_EQ(m->data.rvp[0], 3.0);
  EXPECT_EQ(string_of(embedded_value(m->data.rvp[1])), "label");

  // Without a system on either side: the plain value.
  auto plain = data_object(false, 1, 1, {100});
  v = compvalues::read_output_with_units(&gc, plain.Get(), 4, &units, true);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->type, Num);
}

TEST_F(DataToValue, InputsReceiveTheirUnit) {
  auto data = data_object(false, 1, 1);
  UnitPowers powers{};
  powers.dims[0] = 1;
  powers.dims[2] = -2;
  compvalues::give_input_unit(data.Get(), powers, 1);
  double e = 0;
  int32_t system = 0;
  as<ILWUnitData>(data.Get())->GetDim(2, &e);
  as<ILWUnitData>(data.Get())->GetExtra(&system);
  EXPECT_EQ(e, -2.0);
  EXPECT_EQ(system, 1);
}

}  // namespace
