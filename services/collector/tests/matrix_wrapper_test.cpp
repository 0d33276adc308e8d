// The matrix wrapper: locks, the imaginary part, text cells, embedded elements, forged
// references, unit data, ranges (directly and by IDispatch), clones, persistence round trips
// and the refusals.
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/bstr.h"

#include "collector/matrix_stream.h"
#include "matrix_wrapper.h"
#include "platform/variant.h"
#include "wrapper_fixture.h"

using gctest::collect;

namespace {

class MatrixWrapperTest : public WrapperTest {
 protected:
  // [[1, "ab"], [3, "cd"], [5, nested 2 x 1 [7; 8]]]
  sMatrix* mixed() {
    sMatrix* m = matrix(3, 2, {1, 0, 3, 0, 5, 0});
    embed(m, 0, 1, text("ab"));
    embed(m, 1, 1, text("cd"));
    embed(m, 2, 1, val(matrix(2, 1, {7, 8})));
    return m;
  }

  // A wrapper over mixed(), made where no pointer to the engine's matrix outlives the call.
  __attribute__((noinline)) ts::ComPtr<ILWDataType> wrapped_mixed() {
    return object_of<ILWDataType>(val(mixed()));
  }

  ts::ComPtr<IStream> saved(IPersistStream* p) {
    ts::ComPtr<IStream> stream;
    EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
    EXPECT_EQ(p->Save(stream.Get(), 1), S_OK);
    LARGE_INTEGER start{};
    EXPECT_EQ(stream->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
    return stream;
  }
};

TEST_F(MatrixWrapperTest, LockTwiceWithoutUnlock) {
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(val(matrix(2, 2, {1, 2, 3, 4})));
  ASSERT_TRUE(data);
  double* p = nullptr;
  ASSERT_EQ(data->Lock(&p), S_OK);
  double* again = p;
  EXPECT_EQ(data->Lock(&again), S_FALSE);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(data->Unlock(), S_OK);
  EXPECT_EQ(data->Lock(&again), S_OK);
  EXPECT_EQ(again, p);
  EXPECT_EQ(data->Unlock(), S_OK);
}

TEST_F(MatrixWrapperTest, ImaginaryPartOnlyWithAnImaginaryPlane) {
  ts::ComPtr<ILWDataType> real = object_of<ILWDataType>(val(matrix(3, 2, {1, 2, 3, 4, 5, 6})));
  ASSERT_TRUE(real);
  EXPECT_FALSE(as<ILWDataImag>(real));

  ts::ComPtr<ILWDataType> data =
      object_of<ILWDataType>(val(matrix(1, 2, {1, 2}, {-1, -2})));
  ASSERT_TRUE(data);
  int32_t type = 0;
  EXPECT_EQ(data->GetType(&type), S_OK);
  EXPECT_EQ(type, 3);
  ts::ComPtr<ILWDataImag> imag = as<ILWDataImag>(data);
  ASSERT_TRUE(imag);
  double* re = nullptr;
  double* im = nullptr;
  ASSERT_EQ(data->Lock(&re), S_OK);
  ASSERT_EQ(imag->Lock(&im), S_OK);  // a lock of its own
  EXPECT_EQ(im[1], -2.0);
  double* again = im;
  EXPECT_EQ(imag->Lock(&again), S_FALSE);
  EXPECT_EQ(imag->Unlock(), S_OK);
  EXPECT_EQ(data->Unlock(), S_OK);

  // Only the real plane: GetType 2 and a zero real plane once locked.
  ts::ComPtr<ILWDataType> pure = object_of<ILWDataType>(val(matrix(2, 1, {}, {5, 6})));
  ASSERT_TRUE(pure);
  EXPECT_EQ(pure->GetType(&type), S_OK);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(locked_elements(pure.Get()), (std::vector<double>{0, 0}));
}

TEST_F(MatrixWrapperTest, AllZeroMatrixLocksAsZeros) {
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(val(matrix(2, 3, {})));
  ASSERT_TRUE(data);
  int32_t type = -1;
  EXPECT_EQ(data->GetType(&type), S_OK);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(locked_elements(data.Get()), std::vector<double>(6, 0.0));
}

TEST_F(MatrixWrapperTest, TextCells) {
  ts::ComPtr<ILWStringData> s = object_of<ILWStringData>(val(mixed()));
  ASSERT_TRUE(s);
  EXPECT_EQ(cell_text(s.Get(), 0, 1), "ab");
  EXPECT_EQ(cell_text(s.Get(), 1, 1), "cd");
  int32_t is_string = -1;
  struct Cell {
    int32_t row, column, expected;
  };
  for (const Cell& c : {Cell{0, 0, 0}, Cell{0, 1, 1}, Cell{2, 1, 0}}) {
    EXPECT_EQ(s->IsString(c.row, c.column, &is_string), S_OK);
    EXPECT_EQ(is_string, c.expected) << c.row << ", " << c.column;
  }
  // Out of range, a number, a nested matrix.
  for (const Cell& c : {Cell{3, 0, 0}, Cell{-1, 1, 0}, Cell{0, 2, 0}, Cell{0, -1, 0}}) {
    EXPECT_EQ(cell_text(s.Get(), c.row, c.column), "failed E_FAIL");
    EXPECT_EQ(s->IsString(c.row, c.column, &is_string), E_FAIL);
    EXPECT_EQ(s->SetString(c.row, c.column, "x"), E_FAIL);
  }
  EXPECT_EQ(cell_text(s.Get(), 0, 0), "failed E_FAIL");
  EXPECT_EQ(cell_text(s.Get(), 2, 1), "failed E_FAIL");

  // The caller's buffer size is respected.
  char small[2] = {'#', '#'};
  EXPECT_EQ(s->GetString(0, 1, small, sizeof small), lwfc::BUFFER_TOO_SMALL);
  EXPECT_STREQ(small, "a");
  EXPECT_EQ(s->GetString(0, 1, small, 0), E_INVALIDARG);
  EXPECT_EQ(s->GetString(0, 1, nullptr, 8), E_POINTER);

  ASSERT_EQ(s->SetString(0, 0, "new"), S_OK);
  EXPECT_EQ(cell_text(s.Get(), 0, 0), "new");
  EXPECT_EQ(s->SetString(0, 0, nullptr), E_POINTER);
}

TEST_F(MatrixWrapperTest, TextIntoAMatrixWithoutRealPlaneIsKept) {
  ts::ComPtr<ILWStringData> s = object_of<ILWStringData>(val(matrix(2, 2, {})));
  ASSERT_TRUE(s);
  ASSERT_EQ(s->SetString(1, 0, "kept"), S_OK);
  EXPECT_EQ(cell_text(s.Get(), 1, 0), "kept");
  int32_t type = 0;
  EXPECT_EQ(as<ILWDataType>(s)->GetType(&type), S_OK);
  EXPECT_EQ(type, 1);
}

TEST_F(MatrixWrapperTest, EmbeddedElementsAsDataOrText) {
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(val(mixed()));
  ts::ComPtr<ILWDataConv> conv = as<ILWDataConv>(data);
  ASSERT_TRUE(conv);
  double* p = nullptr;
  ASSERT_EQ(data->Lock(&p), S_OK);
  const double number = p[0];
  const double ab = p[3];
  const double nested = p[5];
  EXPECT_EQ(data->Unlock(), S_OK);

  char buffer[8] = {};
  EXPECT_EQ(conv->ElementText(ab, buffer, sizeof buffer), S_OK);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(conv->ElementText(ab, buffer, 2), S_OK);  // cut to size - 1 characters
  EXPECT_STREQ(buffer, "a");
  EXPECT_EQ(conv->ElementText(ab, buffer, 0), E_INVALIDARG);
  EXPECT_EQ(conv->ElementText(number, buffer, sizeof buffer), E_FAIL);
  EXPECT_EQ(conv->ElementText(nested, buffer, sizeof buffer), E_FAIL);

  ts::ComPtr<ILWDataType> inner;
  ASSERT_EQ(conv->ElementData(nested, inner.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(inner);
  EXPECT_EQ(locked_elements(inner.Get()), (std::vector<double>{7, 8}));
  ILWDataType* none = reinterpret_cast<ILWDataType*>(0x1);
  EXPECT_EQ(conv->ElementData(ab, &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  none = reinterpret_cast<ILWDataType*>(0x1);
  EXPECT_EQ(conv->ElementData(number, &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

TEST_F(MatrixWrapperTest, ForgedReferencesAreNeverFollowed) {
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(val(mixed()));
  ts::ComPtr<ILWStringData> s = as<ILWStringData>(data);
  ts::ComPtr<ILWDataConv> conv = as<ILWDataConv>(data);
  // A live string the wrapper never held, and an address that is no value at all.
  const double foreign = make_embedded(text("forged"));
  const double wild = make_embedded(reinterpret_cast<sAnyval*>(uintptr_t{0x123456789ab8}));
  double* p = nullptr;
  ASSERT_EQ(data->Lock(&p), S_OK);
  const double ab = p[3];
  p[0] = foreign;
  p[1] = wild;
  p[2] = ab;  // a copy of a reference the wrapper made is still one
  EXPECT_EQ(data->Unlock(), S_OK);

  int32_t is_string = -1;
  EXPECT_EQ(s->IsString(0, 0, &is_string), S_OK);
  EXPECT_EQ(is_string, 0);
  EXPECT_EQ(cell_text(s.Get(), 1, 0), "failed E_FAIL");
  EXPECT_EQ(cell_text(s.Get(), 2, 0), "ab");
  char buffer[8] = {};
  EXPECT_EQ(conv->ElementText(foreign, buffer, sizeof buffer), E_FAIL);
  ILWDataType* none = nullptr;
  EXPECT_EQ(conv->ElementData(wild, &none), E_FAIL);

  // Saving turns the forged elements into NaNs; the copied reference survives.
  ts::ComPtr<IStream> stream = saved(as<IPersistStream>(data).Get());
  sAnyval* back = nullptr;
  ASSERT_EQ(collector::read_matrix_stream(alloc(), stream.Get(), &back), S_OK);
  const auto* m = reinterpret_cast<const sMatrix*>(back);
  EXPECT_TRUE(std::isnan(m->data.rvp[0]));
  EXPECT_FALSE(is_embedded(m->data.rvp[0]));
  EXPECT_TRUE(std::isnan(m->data.rvp[1]));
  EXPECT_STREQ(reinterpret_cast<const sString*>(embedded_value(m->data.rvp[2]))->data.val, "ab");
}

TEST_F(MatrixWrapperTest, WrappedValuesOutliveCollections) {
  ts::ComPtr<ILWDataType> data = wrapped_mixed();
  ts::ComPtr<ILWStringData> s = as<ILWStringData>(data);
  ASSERT_TRUE(s);
  // The component overwrites a text cell and later puts the reference back: meanwhile the
  // string lives on in the wrapper alone.
  double* p = nullptr;
  ASSERT_EQ(data->Lock(&p), S_OK);
  const double ab = p[3];
  gctest::WeakRef string_block(embedded_value(ab));
  p[3] = 0;
  for (int k = 0; k < 3; ++k) {
    collect();
    gctest::churn();
  }
  EXPECT_TRUE(string_block.alive());
  p[3] = ab;
  EXPECT_EQ(data->Unlock(), S_OK);
  EXPECT_EQ(cell_text(s.Get(), 0, 1), "ab");
  EXPECT_EQ(cell_text(s.Get(), 1, 1), "cd");
}

TEST_F(MatrixWrapperTest, UnitData) {
  ts::ComPtr<ILWUnitData> u = object_of<ILWUnitData>(val(matrix(1, 1, {1})));
  ASSERT_TRUE(u);
  int32_t count = 0;
  EXPECT_EQ(u->GetDimCount(&count), S_OK);
  EXPECT_EQ(count, 9);
  double exponent = -1;
  EXPECT_EQ(u->GetDim(8, &exponent), S_OK);
  EXPECT_EQ(exponent, 0.0);  // not taken from the engine value
  EXPECT_EQ(u->SetDim(2, -1.5), S_OK);
  EXPECT_EQ(u->GetDim(2, &exponent), S_OK);
  EXPECT_EQ(exponent, -1.5);
  for (int32_t bad : {-1, 9, 1000}) {
    EXPECT_EQ(u->SetDim(bad, 1), E_INVALIDARG);
    EXPECT_EQ(u->GetDim(bad, &exponent), E_INVALIDARG);
  }
  const double all[9] = {};
  EXPECT_EQ(u->SetDims(all, 9), E_NOTIMPL);
  int32_t extra = -1;
  EXPECT_EQ(u->GetExtra(&extra), S_OK);
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(u->SetExtra(42), S_OK);
  EXPECT_EQ(u->GetExtra(&extra), S_OK);
  EXPECT_EQ(extra, 42);
}

TEST_F(MatrixWrapperTest, RangesAsDataObjects) {
  ts::ComPtr<ILWDataDisp> disp = object_of<ILWDataDisp>(val(matrix(3, 2, {1, 2, 3, 4, 5, 6})));
  ASSERT_TRUE(disp);
  ts::ComPtr<ILWDataType> range;
  ASSERT_EQ(disp->GetDataType(0, 1, 0, 0, range.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(locked_elements(range.Get()), (std::vector<double>{1, 3}));
  ASSERT_EQ(disp->GetDataType(2, 0, 1, 1, range.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(locked_elements(range.Get()), (std::vector<double>{6, 4, 2}));
  for (const auto& [r0, r1, c0, c1] : {std::tuple{0, 5, 0, 0}, std::tuple{-1, 0, 0, 0},
                                       std::tuple{0, 0, 0, 2}, std::tuple{3, 0, 0, 0}}) {
    ILWDataType* none = reinterpret_cast<ILWDataType*>(0x1);
    EXPECT_EQ(disp->GetDataType(r0, r1, c0, c1, &none), E_FAIL);
    EXPECT_EQ(none, nullptr);
  }

  // By name through IDispatch.
  ts::ComPtr<IDispatch> dispatch = as<IDispatch>(disp);
  ASSERT_TRUE(dispatch);
  ts::Bstr name(std::string_view("GetDataType"));
  OLECHAR* names[] = {name.get()};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  // Arguments last one first.
  ts::Variant args[4] = {ts::Variant(int32_t{0}), ts::Variant(int32_t{0}), ts::Variant(int32_t{2}),
                         ts::Variant(int32_t{1})};
  DISPPARAMS params{args, nullptr, 4, 0};
  ts::Variant result;
  ASSERT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result.out(), nullptr,
                             nullptr),
            S_OK);
  ASSERT_EQ(result.vt, VT_UNKNOWN);
  ts::ComPtr<ILWDataType> by_name;
  ASSERT_EQ(result.punkVal->QueryInterface(ILWDataType::iid,
                                           reinterpret_cast<void**>(by_name.ReleaseAndGetAddressOf())),
            S_OK);
  EXPECT_EQ(locked_elements(by_name.Get()), (std::vector<double>{3, 5}));

  ts::ComPtr<ISupportErrorInfo> errors = as<ISupportErrorInfo>(disp);
  ASSERT_TRUE(errors);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(ILWDataDisp::iid), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(ILWDataType::iid), S_FALSE);
}

TEST_F(MatrixWrapperTest, CloneIsANewWrapperOverANewCopy) {
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(val(mixed()));
  ASSERT_TRUE(data);
  ts::ComPtr<ILWDataType> copy;
  ASSERT_EQ(data->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(copy);
  EXPECT_NE(as<IUnknown>(copy).Get(), as<IUnknown>(data).Get());
  double* p = nullptr;
  ASSERT_EQ(data->Lock(&p), S_OK);
  double* q = nullptr;
  ASSERT_EQ(copy->Lock(&q), S_OK);  // the copy's own lock
  EXPECT_NE(p, q);
  p[0] = 99;
  EXPECT_EQ(q[0], 1.0);
  EXPECT_EQ(cell_text(as<ILWStringData>(copy).Get(), 1, 1), "cd");
  EXPECT_EQ(data->Clone(nullptr), E_POINTER);
}

TEST_F(MatrixWrapperTest, PersistenceRoundTrip) {
  sMatrix* source = mixed();
  source->data.ivp = plane(6);
  source->data.ivp[2] = -3;
  ts::ComPtr<IPersistStream> p = object_of<IPersistStream>(val(source));
  ASSERT_TRUE(p);
  CLSID clsid{};
  EXPECT_EQ(p->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, ts::make_guid("0BC14A18-92B6-11D1-B186-0060971E2EC7"));
  EXPECT_EQ(p->IsDirty(), S_OK);
  ULARGE_INTEGER size{};
  ASSERT_EQ(p->GetSizeMax(&size), S_OK);
  ts::ComPtr<IStream> stream = saved(p.Get());
  EXPECT_EQ(ts::stream_bytes(stream.Get()).size(), size.QuadPart);

  // Into a fresh wrapper of another shape.
  ts::ComPtr<IPersistStream> fresh = object_of<IPersistStream>(val(matrix(1, 1, {0})));
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(as<ILWDataImag>(fresh));
  ASSERT_EQ(fresh->Load(stream.Get()), S_OK);
  ts::ComPtr<ILWDataType> data = as<ILWDataType>(fresh);
  tagLWDATABOUNDS b[2] = {};
  ASSERT_EQ(data->GetBounds(b), S_OK);
  EXPECT_EQ(b[0].lUBound, 1);
  EXPECT_EQ(b[1].lUBound, 2);
  const std::vector<double> re = locked_elements(data.Get());
  ASSERT_EQ(re.size(), 6u);
  EXPECT_EQ(re[0], 1.0);
  EXPECT_EQ(re[1], 3.0);
  EXPECT_EQ(re[2], 5.0);
  ts::ComPtr<ILWStringData> s = as<ILWStringData>(fresh);
  EXPECT_EQ(cell_text(s.Get(), 0, 1), "ab");
  EXPECT_EQ(cell_text(s.Get(), 1, 1), "cd");
  ts::ComPtr<ILWDataType> nested;
  ASSERT_EQ(as<ILWDataConv>(fresh)->ElementData(re[5], nested.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(locked_elements(nested.Get()), (std::vector<double>{7, 8}));
  ts::ComPtr<ILWDataImag> imag = as<ILWDataImag>(fresh);
  ASSERT_TRUE(imag);
  double* im = nullptr;
  ASSERT_EQ(imag->Lock(&im), S_OK);
  EXPECT_EQ(im[2], -3.0);
  EXPECT_EQ(imag->Unlock(), S_OK);
}

TEST_F(MatrixWrapperTest, LoadRefusals) {
  ts::ComPtr<IPersistStream> p = object_of<IPersistStream>(val(matrix(1, 2, {4, 5})));
  ASSERT_TRUE(p);
  ts::ComPtr<ILWDataType> data = as<ILWDataType>(p);

  // Bytes no writer produces: the reader's answer, the matrix kept.
  const uint8_t junk[] = {1, 0, 0, 0, 9, 0, 0, 0, 1, 2, 3, 4};
  ts::ComPtr<IStream> bad;
  ASSERT_EQ(ts::create_memory_stream(junk, &bad), S_OK);
  EXPECT_EQ(p->Load(bad.Get()), E_FAIL);
  EXPECT_EQ(locked_elements(data.Get()), (std::vector<double>{4, 5}));

  // A stream whose root is a string.
  ts::ComPtr<IStream> string_stream;
  ASSERT_EQ(ts::create_memory_stream(&string_stream), S_OK);
  ASSERT_EQ(collector::write_matrix_stream(string_stream.Get(), text("abc")), S_OK);
  ASSERT_EQ(string_stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(p->Load(string_stream.Get()), E_FAIL);
  EXPECT_EQ(locked_elements(data.Get()), (std::vector<double>{4, 5}));

  // No replacement under a lock.
  ts::ComPtr<IStream> good = saved(p.Get());
  double* locked = nullptr;
  ASSERT_EQ(data->Lock(&locked), S_OK);
  EXPECT_EQ(p->Load(good.Get()), E_ACCESSDENIED);
  EXPECT_EQ(data->Unlock(), S_OK);
  EXPECT_EQ(p->Load(good.Get()), S_OK);
  EXPECT_EQ(p->Load(nullptr), E_POINTER);
  EXPECT_EQ(p->Save(nullptr, 1), E_POINTER);
}

TEST_F(MatrixWrapperTest, InterfaceMap) {
  ts::ComPtr<IUnknown> object;
  ASSERT_EQ(gc()->CreateObject(val(matrix(1, 1, {1})), object.ReleaseAndGetAddressOf()), S_OK);
  // Every part answers for the one object.
  const IID parts[] = {ILWDataType::iid,    ILWDataConv::iid,       IPersistStream::iid,
                       ILWDataDisp::iid,    IDispatch::iid,         ISupportErrorInfo::iid,
                       ILWUnitData::iid,    ILWStringData::iid};
  for (const IID& iid : parts) {
    void* part = nullptr;
    ASSERT_EQ(object->QueryInterface(iid, &part), S_OK) << ts::format_guid(iid);
    IUnknown* identity = nullptr;
    ASSERT_EQ(static_cast<IUnknown*>(part)->QueryInterface(IUnknown::iid,
                                                           reinterpret_cast<void**>(&identity)),
              S_OK);
    EXPECT_EQ(identity, object.Get());
    identity->Release();
    static_cast<IUnknown*>(part)->Release();
  }
  for (const IID& iid : {IPersist::iid, ILWDataImag::iid, ILW2DData::iid, IStream::iid}) {
    void* none = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(object->QueryInterface(iid, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
  }
  uint32_t count = 0;
  EXPECT_EQ(as<IDispatch>(object)->GetTypeInfoCount(&count), S_OK);
}

}  // namespace
