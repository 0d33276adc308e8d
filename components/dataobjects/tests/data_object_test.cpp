// CRealMatrix and CComplexMatrix: shape of 1 x 1 objects, text cells, units, ranges by name,
// the stored form through IPersistStream, and refusals while a client holds the cells.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "lwfc/text_cells.h"
#include "data_matrix.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "testsupport/scoped_home.h"

namespace {

template <class I>
ts::ComPtr<I> as(IUnknown* object) {
  ts::ComPtr<I> out;
  if (object != nullptr) object->QueryInterface(I::iid, reinterpret_cast<void**>(&out));
  return out;
}

ts::ComPtr<ILW2DData> make(bool complex, int32_t rows = 0, int32_t columns = 0) {
  void* object = nullptr;
  EXPECT_EQ((complex ? lwdata::create_complex_matrix : lwdata::create_real_matrix)(
                nullptr, ILW2DData::iid, &object),
            S_OK);
  ts::ComPtr<ILW2DData> out;
  out.Attach(static_cast<ILW2DData*>(object));
  if (rows > 0) {
    EXPECT_EQ(out->Create(rows, columns), S_OK);
  }
  return out;
}

std::string text_at(IUnknown* object, int32_t row, int32_t column) {
  char buffer[400] = {};
  const HRESULT hr = as<ILWStringData>(object)->GetString(row, column, buffer, sizeof buffer);
  return hr == S_OK ? buffer : "<" + std::to_string(hr) + ">";
}

std::vector<uint8_t> saved(IUnknown* object) {
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
  EXPECT_EQ(as<IPersistStream>(object)->Save(stream.Get(), 1), S_OK);
  return ts::stream_bytes(stream.Get());
}

TEST(DataObject, ProgIdsAndUnsizedState) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  for (const char* prog_id : {PROGID_CRealMatrix, PROGID_CComplexMatrix}) {
    void* object = nullptr;
    ASSERT_EQ(ts::create_object(prog_id, ILWDataType::iid, &object), S_OK) << prog_id;
    ts::ComPtr<ILWDataType> data;
    data.Attach(static_cast<ILWDataType*>(object));
    int32_t type = -1;
    uint32_t dims = 9;
    EXPECT_EQ(data->GetType(&type), S_OK);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(data->GetDims(&dims), S_OK);
    EXPECT_EQ(dims, 0u);
    EXPECT_EQ(as<IPersistStream>(data.Get())->IsDirty(), S_OK);
  }
}

TEST(DataObject, ShapesAndBounds) {
  struct Case {
    int32_t rows, columns;
    uint32_t dims;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{1, 5, 2}, Case{5, 1, 2}, Case{2, 3, 2}}) {
    ts::ComPtr<ILW2DData> object = make(false, c.rows, c.columns);
    auto data = as<ILWDataType>(object.Get());
    uint32_t dims = 0;
    EXPECT_EQ(data->GetDims(&dims), S_OK);
    EXPECT_EQ(dims, c.dims);
    tagLWDATABOUNDS bounds[3] = {{7, 7}, {7, 7}, {7, 7}};
    EXPECT_EQ(data->GetBounds(bounds), S_OK);
    EXPECT_EQ(bounds[0].lUBound, c.columns - 1);
    EXPECT_EQ(bounds[1].lUBound, c.dims == 1 ? 7 : c.rows - 1);  // one record for 1 x 1
    EXPECT_EQ(bounds[2].lLBound, 7);
    EXPECT_EQ(as<IPersistStream>(object.Get())->IsDirty(), S_FALSE);
  }
  // A refused Create keeps the object as it was.
  ts::ComPtr<ILW2DData> object = make(false, 2, 3);
  EXPECT_EQ(object->Create(0, 3), E_OUTOFMEMORY);
  tagLWDATABOUNDS bounds[2] = {};
  as<ILWDataType>(object.Get())->GetBounds(bounds);
  EXPECT_EQ(bounds[0].lUBound, 2);
  EXPECT_EQ(object->Reserved(), S_FALSE);
  ts::ComPtr<ILW2DData> fresh;
  ASSERT_EQ(object->CreateNew(&fresh), S_OK);
  int32_t type = -1;
  as<ILWDataType>(fresh.Get())->GetType(&type);
  EXPECT_EQ(type, 0);
}

TEST(DataObject, TextCellsAreOwnedCopies) {
  const size_t before = lwfc::live_texts();
  {
    ts::ComPtr<ILW2DData> object = make(false, 2, 3);
    auto strings = as<ILWStringData>(object.Get());
    ASSERT_EQ(strings->SetString(1, 2, "abc"), S_OK);
    ASSERT_EQ(strings->SetString(1, 2, "xyz"), S_OK);  // the old text is freed
    ASSERT_EQ(strings->SetString(0, 0, "first"), S_OK);
    int32_t is = 0;
    EXPECT_EQ(strings->IsString(1, 2, &is), S_OK);
    EXPECT_EQ(is, 1);
    EXPECT_EQ(strings->IsString(1, 1, &is), S_OK);
    EXPECT_EQ(is, 0);
    EXPECT_EQ(text_at(object.Get(), 1, 2), "xyz");
    EXPECT_EQ(lwfc::live_texts(), before + 2);
    int32_t type = 0;
    as<ILWDataType>(object.Get())->GetType(&type);
    EXPECT_EQ(type, 1);

    // Cell 5 is row 1, column 2; its text goes through ILWDataConv with a cut.
    double* cells = nullptr;
    auto data = as<ILWDataType>(object.Get());
    ASSERT_EQ(data->Lock(&cells), S_OK);
    const double cell = cells[5];
    EXPECT_EQ(data->Unlock(), S_OK);
    char small[3] = {};
    auto conv = as<ILWDataConv>(object.Get());
    EXPECT_EQ(conv->ElementText(cell, small, sizeof small), S_OK);
    EXPECT_STREQ(small, "xy");
    EXPECT_EQ(conv->ElementText(2.5, small, sizeof small), E_FAIL);
    ILWDataType* nested = nullptr;
    EXPECT_EQ(conv->ElementData(cell, &nested), E_NOTIMPL);

    // A clone holds its own copies, and no units.
    as<ILWUnitData>(object.Get())->SetDim(0, 1.0);
    ts::ComPtr<ILWDataType> copy;
    ASSERT_EQ(data->Clone(&copy), S_OK);
    EXPECT_EQ(lwfc::live_texts(), before + 4);
    object.Reset();
    EXPECT_EQ(text_at(copy.Get(), 1, 2), "xyz");
    double exponent = 9;
    as<ILWUnitData>(copy.Get())->GetDim(0, &exponent);
    EXPECT_EQ(exponent, 0.0);
  }
  EXPECT_EQ(lwfc::live_texts(), before);
}

TEST(DataObject, TextAccessOutsideOrOnNumbers) {
  ts::ComPtr<ILW2DData> object = make(false, 2, 2);
  auto strings = as<ILWStringData>(object.Get());
  char buffer[8];
  int32_t is = 0;
  for (const auto& [r, c] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0},
                             std::pair{0, 2}}) {
    EXPECT_EQ(strings->SetString(r, c, "a"), E_FAIL);
    EXPECT_EQ(strings->GetString(r, c, buffer, sizeof buffer), E_FAIL);
    EXPECT_EQ(strings->IsString(r, c, &is), E_FAIL);
  }
  EXPECT_EQ(strings->GetString(0, 0, buffer, sizeof buffer), E_FAIL);  // a number
  ASSERT_EQ(strings->SetString(0, 0, "longer text"), S_OK);
  EXPECT_EQ(strings->GetString(0, 0, buffer, sizeof buffer), lwfc::BUFFER_TOO_SMALL);

  // A text pattern written from outside names no text.
  double* cells = nullptr;
  auto data = as<ILWDataType>(object.Get());
  ASSERT_EQ(data->Lock(&cells), S_OK);
  cells[1] = std::bit_cast<double>(uint64_t{0xFFFFFFFF'7FFFFFF0});
  ASSERT_EQ(data->Unlock(), S_OK);
  EXPECT_EQ(strings->IsString(1, 0, &is), S_OK);
  EXPECT_EQ(is, 0);
}

TEST(DataObject, ChangesWaitForTheClientsUnlock) {
  ts::ComPtr<ILW2DData> object = make(true, 2, 2);
  auto data = as<ILWDataType>(object.Get());
  auto imag = as<ILWDataImag>(object.Get());
  double* cells = nullptr;
  ASSERT_EQ(data->Lock(&cells), S_OK);
  double* again = nullptr;
  EXPECT_EQ(data->Lock(&again), E_ACCESSDENIED);
  EXPECT_EQ(as<ILWStringData>(object.Get())->SetString(0, 0, "t"), E_ACCESSDENIED);
  EXPECT_EQ(object->Create(3, 3), E_ACCESSDENIED);
  ts::ComPtr<IStream> stream;
  ts::create_memory_stream(&stream);
  EXPECT_EQ(as<IPersistStream>(object.Get())->Load(stream.Get()), E_ACCESSDENIED);
  // Units are not the cells: they change, and the lock stays.
  EXPECT_EQ(as<ILWUnitData>(object.Get())->SetDim(8, 2.0), S_OK);
  EXPECT_EQ(data->Unlock(), S_OK);
  EXPECT_EQ(data->Unlock(), E_ACCESSDENIED);
  double* plane = nullptr;
  ASSERT_EQ(imag->Lock(&plane), S_OK);
  EXPECT_EQ(imag->Lock(&again), E_ACCESSDENIED);
  EXPECT_EQ(imag->Unlock(), S_OK);
  EXPECT_EQ(imag->Unlock(), E_ACCESSDENIED);
}

TEST(DataObject, UnitsAndTheirIndices) {
  ts::ComPtr<ILW2DData> object = make(false, 1, 1);
  auto units = as<ILWUnitData>(object.Get());
  int32_t count = 0;
  EXPECT_EQ(units->GetDimCount(&count), S_OK);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(units->SetDim(2, -1.5), S_OK);
  EXPECT_EQ(units->SetExtra(2), S_OK);
  double exponent = 0;
  int32_t system = 0;
  EXPECT_EQ(units->GetDim(2, &exponent), S_OK);
  EXPECT_EQ(exponent, -1.5);
  EXPECT_EQ(units->GetExtra(&system), S_OK);
  EXPECT_EQ(system, 2);
  for (int32_t bad : {-1, 9, 1000}) {
    EXPECT_EQ(units->SetDim(bad, 1.0), E_INVALIDARG);
    EXPECT_EQ(units->GetDim(bad, &exponent), E_INVALIDARG);
  }
  EXPECT_EQ(units->GetDim(0, nullptr), E_POINTER);
  // A new size keeps the unit.
  ASSERT_EQ(object->Create(2, 2), S_OK);
  EXPECT_EQ(units->GetDim(2, &exponent), S_OK);
  EXPECT_EQ(exponent, -1.5);
}

ts::ComPtr<ILWDataType> range_by_name(IUnknown* object, int32_t r0, int32_t r1, int32_t c0,
                                      int32_t c1) {
  auto disp = as<IDispatch>(object);
  EXPECT_TRUE(disp);
  VARIANT args[4];
  const int32_t values[4] = {c1, c0, r1, r0};  // right to left
  for (int k = 0; k < 4; ++k) {
    VariantInit(&args[k]);
    args[k].vt = VT_I4;
    args[k].lVal = values[k];
  }
  DISPPARAMS params{args, nullptr, 4, 0};
  ts::Variant result;
  const HRESULT hr = disp->Invoke(DISPID_LWDATA_GETDATATYPE, IID_NULL, 0, DISPATCH_METHOD,
                                  &params, &result, nullptr, nullptr);
  if (FAILED(hr) || result.vt != VT_UNKNOWN) return {};
  return as<ILWDataType>(result.punkVal);
}

TEST(DataObject, RangesByName) {
  ts::ComPtr<ILW2DData> object = make(true, 2, 2);
  auto data = as<ILWDataType>(object.Get());
  auto imag = as<ILWDataImag>(object.Get());
  double* re = nullptr;
  double* im = nullptr;
  ASSERT_EQ(data->Lock(&re), S_OK);
  ASSERT_EQ(imag->Lock(&im), S_OK);
  for (int k = 0; k < 4; ++k) re[k] = k, im[k] = -k;  // (r, c) at c * 2 + r
  imag->Unlock();
  data->Unlock();
  as<ILWStringData>(object.Get())->SetString(1, 0, "t");

  // Row 1, columns 0 and 1, of both planes.
  ts::ComPtr<ILWDataType> row = range_by_name(object.Get(), 1, 1, 0, 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(text_at(row.Get(), 0, 0), "t");
  ASSERT_EQ(row->Lock(&re), S_OK);
  ASSERT_EQ(as<ILWDataImag>(row.Get())->Lock(&im), S_OK);
  EXPECT_EQ(re[1], 3.0);
  EXPECT_EQ(im[0], -1.0);
  EXPECT_EQ(im[1], -3.0);

  // An end below its start: all rows.
  ts::ComPtr<ILWDataType> all_rows = range_by_name(object.Get(), 1, 0, 1, 1);
  ASSERT_TRUE(all_rows);
  tagLWDATABOUNDS bounds[2] = {};
  all_rows->GetBounds(bounds);
  EXPECT_EQ(bounds[0].lUBound, 0);
  EXPECT_EQ(bounds[1].lUBound, 1);

  // Ranges reaching outside the object are refused, not read.
  auto ranges = as<ILWDataDisp>(object.Get());
  ILWDataType* out = nullptr;
  EXPECT_EQ(ranges->GetDataType(0, 2, 0, 0, &out), E_INVALIDARG);
  EXPECT_EQ(ranges->GetDataType(-1, 0, 0, 0, &out), E_INVALIDARG);
  EXPECT_EQ(ranges->GetDataType(0, 0, 1, 5, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(range_by_name(object.Get(), 5, 6, 0, 0));
}

TEST(DataObject, StoredFormThroughPersistStream) {
  ts::ComPtr<ILW2DData> one = make(false, 1, 1);
  double* cells = nullptr;
  as<ILWDataType>(one.Get())->Lock(&cells);
  cells[0] = 2.5;
  as<ILWDataType>(one.Get())->Unlock();
  const std::vector<uint8_t> bytes = saved(one.Get());
  EXPECT_EQ(bytes.size(), 44u);

  // Two records in one stream load one after the other; saving gives the same bytes.
  ts::ComPtr<ILW2DData> texts = make(true, 3, 1);
  as<ILWStringData>(texts.Get())->SetString(2, 0, std::string(300, 'q').c_str());
  const std::vector<uint8_t> second = saved(texts.Get());
  std::vector<uint8_t> both = bytes;
  both.insert(both.end(), second.begin(), second.end());
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(both, &stream), S_OK);
  ts::ComPtr<ILW2DData> a = make(false);
  ts::ComPtr<ILW2DData> b = make(true);
  ASSERT_EQ(as<IPersistStream>(a.Get())->Load(stream.Get()), S_OK);
  ASSERT_EQ(as<IPersistStream>(b.Get())->Load(stream.Get()), S_OK);
  EXPECT_EQ(as<IPersistStream>(b.Get())->IsDirty(), S_FALSE);
  EXPECT_EQ(saved(a.Get()), bytes);
  EXPECT_EQ(saved(b.Get()), second);
  EXPECT_EQ(text_at(b.Get(), 2, 0).size(), 300u);
  CLSID clsid{};
  as<IPersistStream>(b.Get())->GetClassID(&clsid);
  EXPECT_EQ(clsid, CLSID_CComplexMatrix);
  ULARGE_INTEGER size{};
  EXPECT_EQ(as<IPersistStream>(b.Get())->GetSizeMax(&size), E_NOTIMPL);

  // A refused record changes nothing: a real record is no complex one.
  ts::ComPtr<IStream> wrong;
  ASSERT_EQ(ts::create_memory_stream(bytes, &wrong), S_OK);
  EXPECT_EQ(as<IPersistStream>(b.Get())->Load(wrong.Get()), E_FAIL);
  EXPECT_EQ(saved(b.Get()), second);
}

TEST(DataObject, OutsidePatternsAreStoredAsNaN) {
  ts::ComPtr<ILW2DData> object = make(false, 1, 1);
  double* cells = nullptr;
  as<ILWDataType>(object.Get())->Lock(&cells);
  cells[0] = std::bit_cast<double>(uint64_t{0xFFFFFFFF'00001234});
  as<ILWDataType>(object.Get())->Unlock();
  const std::vector<uint8_t> bytes = saved(object.Get());
  ASSERT_EQ(bytes.size(), 44u);
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + 36, 8);
  EXPECT_EQ(stored, 0x7FF8000000000000u);
}

}  // namespace
