// Matrix streams: the byte layout, round trips, and a reader that refuses every stream it
// cannot trust.
#include <gc/gc.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "collector/matrix_stream.h"
#include "collector_fixture.h"
#include "platform/registry.h"
#include "platform/stream.h"
#include "testsupport/gc_stress.h"
#include "values/embedded.h"
#include "values/views.h"

using collector::count_matrix_stream;
using collector::read_matrix_stream;
using collector::write_matrix_stream;
using gctest::collect;

namespace {

using ByteVector = std::vector<uint8_t>;

template <class R>
Anyval* val(R* record) {
  return reinterpret_cast<Anyval*>(const_cast<std::remove_const_t<R>*>(record));
}

// Stream bytes, little-endian.
struct Bytes {
  ByteVector b;
  Bytes& u32(uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    return *this;
  }
  Bytes& bits(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
  Bytes& f64(double d) { return bits(std::bit_cast<uint64_t>(d)); }
  Bytes& text(std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& ref(uint32_t identity) { return bits(uint64_t{0xFFFFFFFFu} << 32 | identity); }
};

// A stream over bytes for the cases a memory stream cannot show: writes that stop after a
// budget, a length it will not tell, a collection before every read.
class ScriptedStream : public ts::ComObject<ScriptedStream, IStream> {
 public:
  ByteVector bytes;
  size_t position = 0;
  size_t write_budget = SIZE_MAX;
  bool failing_write = false;  // past the budget: a failure code, else a short write
  bool knows_length = true;
  bool collect_on_read = false;

  HRESULT Read(void* buffer, uint32_t size, uint32_t* read) override {
    if (collect_on_read) {
      collect();
      gctest::churn();
    }
    const size_t n = std::min<size_t>(size, bytes.size() - position);
    if (n) std::memcpy(buffer, bytes.data() + position, n);
    position += n;
    if (read) *read = static_cast<uint32_t>(n);
    return n < size ? S_FALSE : S_OK;
  }
  HRESULT Write(const void* buffer, uint32_t size, uint32_t* written) override {
    const size_t n = std::min<size_t>(size, write_budget);
    write_budget -= n;
    const auto* p = static_cast<const uint8_t*>(buffer);
    bytes.insert(bytes.end(), p, p + n);
    if (written) *written = static_cast<uint32_t>(n);
    if (n < size && failing_write) return STG_E_MEDIUMFULL;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER move, uint32_t origin, ULARGE_INTEGER* at) override {
    if (!knows_length || origin != STREAM_SEEK_CUR || move.QuadPart != 0) return E_NOTIMPL;
    if (at) at->QuadPart = position;
    return S_OK;
  }
  HRESULT Stat(STATSTG* stat, uint32_t) override {
    if (!knows_length) return E_NOTIMPL;
    *stat = STATSTG{};
    stat->cbSize.QuadPart = bytes.size();
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT Commit(uint32_t) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }
};

sAnyval* const UNTOUCHED = reinterpret_cast<sAnyval*>(0x1);

class MatrixStreamTest : public CollectorTest {
 protected:
  // The bytes written for v; the counting form must agree.
  ByteVector written(sAnyval* v) {
    ts::ComPtr<IStream> stream;
    EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
    EXPECT_EQ(write_matrix_stream(stream.Get(), v), S_OK);
    ByteVector bytes = ts::stream_bytes(stream.Get());
    uint64_t counted = 0;
    EXPECT_EQ(count_matrix_stream(v, &counted), S_OK);
    EXPECT_EQ(counted, bytes.size());
    return bytes;
  }

  HRESULT read(const ByteVector& bytes, sAnyval** out) {
    ts::ComPtr<IStream> stream;
    EXPECT_EQ(ts::create_memory_stream(bytes, &stream), S_OK);
    return read_matrix_stream(alloc(), stream.Get(), out);
  }

  HRESULT read_unknown_length(const ByteVector& bytes, sAnyval** out) {
    auto stream = ts::make_com<ScriptedStream>();
    stream->bytes = bytes;
    stream->knows_length = false;
    return read_matrix_stream(alloc(), stream.Get(), out);
  }

  sAnyval* read_ok(const ByteVector& bytes) {
    sAnyval* out = nullptr;
    EXPECT_EQ(read(bytes, &out), S_OK);
    return out;
  }

  // Refused by both kinds of stream, *out left alone.
  void expect_refused(const ByteVector& bytes, const std::string& what) {
    sAnyval* out = UNTOUCHED;
    EXPECT_EQ(read(bytes, &out), E_FAIL) << what;
    EXPECT_EQ(out, UNTOUCHED) << what;
    EXPECT_EQ(read_unknown_length(bytes, &out), E_FAIL) << what << " (length unknown)";
    EXPECT_EQ(out, UNTOUCHED) << what;
  }

  aString* str(const char* text) { return aString::mk(alloc(), text); }

  // rows x cols from row-major values; an imaginary plane when `im` is given.
  aMatrix* matrix(int rows, int cols, std::vector<double> re, std::vector<double> im = {}) {
    double* ip = im.empty() ? nullptr : aMatrix::mkDbl(alloc(), rows * cols);
    aMatrix* m = aMatrix::mk(alloc(), rows, cols, nullptr, ip);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) {
        const size_t k = static_cast<size_t>(i * cols + j);
        m->data.rvp[i + j * m->_anr] = re.at(k);
        if (ip) ip[i + j * m->_anr] = im.at(k);
      }
    return m;
  }

  // Stores v at (i, j) as the engine does: flag 2, and a nested matrix becomes shared.
  static void embed(sMatrix* m, int i, int j, sAnyval* v) {
    m->data.rvp[i + j * m->_anr] = make_embedded(v);
    m->_flags |= MATRIX_HAS_EMBEDDED;
    if (v->type == Mat) {
      ++reinterpret_cast<sMatrix*>(v)->_copy_on_write_info;
      reinterpret_cast<sMatrix*>(v)->_flags |= MATRIX_SHARED;
    }
  }

  static sMatrix* as_matrix(sAnyval* v) {
    EXPECT_EQ(v->type, Mat);
    return reinterpret_cast<sMatrix*>(v);
  }
  static double re(const sMatrix* m, int i, int j) { return m->data.rvp[i + j * m->_anr]; }
  static double im(const sMatrix* m, int i, int j) { return m->data.ivp[i + j * m->_anr]; }
  static sAnyval* element(const sMatrix* m, int i, int j) { return embedded_value(re(m, i, j)); }
  static std::string text(const sAnyval* s) {
    EXPECT_EQ(s->type, Str);
    return reinterpret_cast<const sString*>(s)->data.val;
  }

  // A 2 x 2 complex matrix holding one nested matrix twice and a string that the nested
  // matrix also holds.
  aMatrix* shared_structure() {
    aString* s = str("shared text");
    aMatrix* nested = matrix(1, 2, {5, 6});
    embed(nested, 0, 1, val(s));
    aMatrix* outer = matrix(2, 2, {0, 0, -1.5, 0}, {7, 8, 9, 10});
    embed(outer, 0, 0, val(nested));
    embed(outer, 1, 1, val(nested));
    embed(outer, 0, 1, val(s));
    return outer;
  }
};

TEST_F(MatrixStreamTest, TwoByTwoRealMatrixIsSixtyBytes) {
  aMatrix* m = matrix(2, 2, {1, 2, 3, 4});
  const ByteVector expected =
      Bytes{}.u32(1).u32(5).u32(1).u32(0).u32(1).u32(2).u32(2).f64(1).f64(2).f64(3).f64(4).b;
  ASSERT_EQ(expected.size(), 60u);
  EXPECT_EQ(written(val(m)), expected);

  sMatrix* back = as_matrix(read_ok(expected));
  EXPECT_EQ(back->data.dims[0], 2);
  EXPECT_EQ(back->data.dims[1], 2);
  EXPECT_EQ(back->_anr, 2);
  EXPECT_EQ(back->data.allocSize, 32u);
  EXPECT_EQ(back->data.ivp, nullptr);
  const double column_major[] = {1, 3, 2, 4};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(back->data.rvp[k], column_major[k]);
  EXPECT_EQ(back->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(MatrixStreamTest, OneByOneHoldingAStringStreamsBothEntries) {
  aMatrix* m = matrix(1, 1, {0});
  embed(m, 0, 0, val(str("ab")));
  const ByteVector expected = Bytes{}
                                  .u32(2)
                                  .u32(5).u32(1)
                                  .u32(3).u32(2)
                                  .u32(0).u32(1).u32(1).u32(1).ref(2)
                                  .u32(2).text("ab")
                                  .b;
  EXPECT_EQ(written(val(m)), expected);

  sMatrix* back = as_matrix(read_ok(expected));
  EXPECT_TRUE(back->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(text(element(back, 0, 0)), "ab");
}

TEST_F(MatrixStreamTest, RoundTripKeepsSharingNestingAndComplexPlanes) {
  const ByteVector first = written(val(shared_structure()));
  sMatrix* outer = as_matrix(read_ok(first));
  EXPECT_TRUE(outer->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(outer->_copy_on_write_info, 0);
  EXPECT_EQ(re(outer, 1, 0), -1.5);
  EXPECT_EQ(im(outer, 0, 0), 7);
  EXPECT_EQ(im(outer, 0, 1), 8);
  EXPECT_EQ(im(outer, 1, 0), 9);
  EXPECT_EQ(im(outer, 1, 1), 10);

  // One nested matrix, referred to twice, so shared twice; one string for both holders.
  sAnyval* nested = element(outer, 0, 0);
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(element(outer, 1, 1), nested);
  const sMatrix* n = as_matrix(nested);
  EXPECT_EQ(n->_copy_on_write_info, 2);
  EXPECT_TRUE(n->_flags & MATRIX_SHARED);
  EXPECT_EQ(re(n, 0, 0), 5);
  EXPECT_EQ(element(n, 0, 1), element(outer, 0, 1));
  EXPECT_EQ(text(element(outer, 0, 1)), "shared text");

  EXPECT_EQ(written(val(outer)), first);
}

TEST_F(MatrixStreamTest, StridedMatrixReadsBackDense) {
  sMatrix* source = numbered(2, 3, 5, true);  // element (i, j) = i + 5 j + 1
  sMatrix* back = as_matrix(read_ok(written(val(source))));
  EXPECT_EQ(back->_anr, 2);
  EXPECT_EQ(back->data.allocSize, 48u);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(re(back, i, j), i + 5 * j + 1);
      EXPECT_EQ(im(back, i, j), -(i + 5 * j + 1));
    }
}

TEST_F(MatrixStreamTest, AbsentPlanesStayAbsent) {
  const ByteVector planeless = Bytes{}.u32(1).u32(5).u32(1).u32(0).u32(0).u32(3).u32(2).b;
  sMatrix* m = as_matrix(read_ok(planeless));
  EXPECT_EQ(m->data.rvp, nullptr);
  EXPECT_EQ(m->data.ivp, nullptr);
  EXPECT_EQ(m->data.dims[0], 3);
  EXPECT_EQ(m->data.dims[1], 2);
  EXPECT_EQ(written(val(m)), planeless);

  const ByteVector imaginary_only =
      Bytes{}.u32(1).u32(5).u32(1).u32(1).u32(0).u32(1).u32(2).f64(3).f64(4).b;
  m = as_matrix(read_ok(imaginary_only));
  EXPECT_EQ(m->data.rvp, nullptr);
  EXPECT_EQ(im(m, 0, 1), 4);
  EXPECT_EQ(written(val(m)), imaginary_only);
}

TEST_F(MatrixStreamTest, ReadDoublesNeverBecomeReferences) {
  const double qnan = std::numeric_limits<double>::quiet_NaN();
  const uint64_t canonical = std::bit_cast<uint64_t>(qnan);
  // Real: top 16 bits set (a reference inside the engine), a NaN with payload, -0, infinity.
  // Imaginary: the stream's reference pattern, which means nothing there.
  const ByteVector bytes = Bytes{}
                               .u32(1).u32(5).u32(1).u32(1).u32(1).u32(4).u32(1)
                               .bits(0xFFFF00000000ABCDull).ref(1)
                               .bits(0x7FF0000000000001ull).f64(1)
                               .f64(-0.0).f64(2)
                               .f64(HUGE_VAL).f64(3)
                               .b;
  sMatrix* m = as_matrix(read_ok(bytes));
  EXPECT_EQ(std::bit_cast<uint64_t>(re(m, 0, 0)), canonical);
  EXPECT_EQ(std::bit_cast<uint64_t>(im(m, 0, 0)), canonical);
  EXPECT_EQ(std::bit_cast<uint64_t>(re(m, 1, 0)), canonical);
  EXPECT_TRUE(std::signbit(re(m, 2, 0)));
  EXPECT_EQ(re(m, 3, 0), HUGE_VAL);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(is_embedded(re(m, i, 0)));
  EXPECT_EQ(m->_flags & MATRIX_HAS_EMBEDDED, 0);
}

TEST_F(MatrixStreamTest, MatrixContainingItselfReadsOnce) {
  const ByteVector bytes = Bytes{}.u32(1).u32(5).u32(77).u32(0).u32(1).u32(1).u32(2).ref(77).f64(9).b;
  sMatrix* m = as_matrix(read_ok(bytes));
  EXPECT_EQ(element(m, 0, 0), reinterpret_cast<sAnyval*>(m));
  EXPECT_EQ(re(m, 0, 1), 9);
  EXPECT_EQ(m->_copy_on_write_info, 1);
  EXPECT_EQ(m->_flags & (MATRIX_HAS_EMBEDDED | MATRIX_SHARED), MATRIX_HAS_EMBEDDED | MATRIX_SHARED);
  // Written back with identities numbered from 1.
  EXPECT_EQ(written(val(m)),
            Bytes{}.u32(1).u32(5).u32(1).u32(0).u32(1).u32(1).u32(2).ref(1).f64(9).b);
}

TEST_F(MatrixStreamTest, DeepNestingNeedsNoDeepStack) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(10000));  // many values
  constexpr int DEPTH = 100000;
  sAnyval* v = val(str("core"));
  for (int k = 0; k < DEPTH; ++k) {
    aMatrix* m = matrix(1, 1, {0});
    embed(m, 0, 0, v);
    v = val(m);
  }
  const ByteVector bytes = written(v);
  sAnyval* back = read_ok(bytes);
  int depth = 0;
  for (; back->type == Mat; ++depth) back = element(as_matrix(back), 0, 0);
  EXPECT_EQ(depth, DEPTH);
  EXPECT_EQ(text(back), "core");
}

TEST_F(MatrixStreamTest, StringRootRoundTrips) {
  const ByteVector bytes = written(val(str("hello")));
  EXPECT_EQ(bytes, Bytes{}.u32(1).u32(3).u32(1).u32(5).text("hello").b);
  EXPECT_EQ(text(read_ok(bytes)), "hello");
}

TEST_F(MatrixStreamTest, StreamCutShortAnywhereIsRefused) {
  const ByteVector whole = written(val(shared_structure()));
  for (size_t cut = 0; cut < whole.size(); ++cut)
    expect_refused(ByteVector(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut)),
                   "cut at " + std::to_string(cut));
}

TEST_F(MatrixStreamTest, InconsistentStreamsAreRefused) {
  const auto one_matrix = [] { return Bytes{}.u32(1).u32(5).u32(1); };
  const struct {
    const char* what;
    ByteVector bytes;
  } cases[] = {
      {"no entries", Bytes{}.u32(0).b},
      {"kind 2", Bytes{}.u32(1).u32(2).u32(1).u32(0).u32(0).u32(1).u32(1).b},
      {"kind 6", Bytes{}.u32(1).u32(6).u32(1).u32(0).u32(0).u32(1).u32(1).b},
      {"unknown identity", one_matrix().u32(0).u32(1).u32(1).u32(1).ref(2).b},
      {"duplicate identity",
       Bytes{}.u32(2).u32(5).u32(4).u32(3).u32(4).u32(0).u32(1).u32(1).u32(1).f64(0).u32(1).text("x").b},
      {"huge N", Bytes{}.u32(0xFFFFFFFFu).u32(5).u32(1).u32(0).u32(0).u32(1).u32(1).b},
      {"N past the bytes", Bytes{}.u32(1000).u32(3).u32(1).u32(3).u32(2).u32(0).u32(0).b},
      {"huge L", Bytes{}.u32(1).u32(3).u32(1).u32(0xFFFFFFF0u).text("ab").b},
      {"L past the bytes", Bytes{}.u32(1).u32(3).u32(1).u32(100).text("abc").b},
      {"NUL inside a text", Bytes{}.u32(1).u32(3).u32(1).u32(3).text(std::string_view("a\0b", 3)).b},
      {"huge R x C", one_matrix().u32(0).u32(1).u32(0x7FFFFFFF).u32(0x7FFFFFFF).f64(1).b},
      {"R x C past the bytes", one_matrix().u32(1).u32(1).u32(1000).u32(1000).f64(1).f64(2).b},
      {"R x C past 32-bit sizes", one_matrix().u32(0).u32(0).u32(0x10000).u32(0x10000).b},
      {"negative rows", one_matrix().u32(0).u32(1).u32(0xFFFFFFFFu).u32(1).f64(1).b},
      {"no columns", one_matrix().u32(0).u32(1).u32(1).u32(0).f64(1).b},
  };
  for (const auto& c : cases) expect_refused(c.bytes, c.what);
}

void write_limit(uint32_t units) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0,
                            nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "MaxArraySize", 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&units), sizeof units),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(MatrixStreamTest, PlanePastTheArraySizeLimitIsRefused) {
  write_limit(1);  // 1,048,576 elements
  Bytes over = Bytes{}.u32(1).u32(5).u32(1).u32(0).u32(1).u32(1024).u32(1025);
  over.b.resize(over.b.size() + 1024 * 1025 * 8);
  sAnyval* out = UNTOUCHED;
  EXPECT_EQ(read(over.b, &out), E_FAIL);
  EXPECT_EQ(out, UNTOUCHED);

  Bytes at = Bytes{}.u32(1).u32(5).u32(1).u32(0).u32(1).u32(1024).u32(1024);
  at.b.resize(at.b.size() + 1024 * 1024 * 8);
  EXPECT_EQ(as_matrix(read_ok(at.b))->data.dims[1], 1024);
}

TEST_F(MatrixStreamTest, ReaderStopsAtTheEndOfItsStream) {
  ByteVector bytes = written(val(matrix(1, 1, {3})));
  const size_t length = bytes.size();
  bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC});
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(bytes, &stream), S_OK);
  sAnyval* out = nullptr;
  ASSERT_EQ(read_matrix_stream(alloc(), stream.Get(), &out), S_OK);
  ULARGE_INTEGER at{};
  ASSERT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at), S_OK);
  EXPECT_EQ(at.QuadPart, length);
}

TEST_F(MatrixStreamTest, FailedOrShortWritesGiveCantSave) {
  // Large enough that the writer writes before its end.
  std::vector<double> values(20000, 1.25);
  aMatrix* m = matrix(100, 200, values);
  embed(m, 3, 4, val(str("tail")));
  const ByteVector whole = written(val(m));
  for (bool failing : {false, true}) {
    for (size_t budget : {size_t{0}, size_t{3}, size_t{70000}, whole.size() - 1}) {
      auto stream = ts::make_com<ScriptedStream>();
      stream->write_budget = budget;
      stream->failing_write = failing;
      EXPECT_EQ(write_matrix_stream(stream.Get(), val(m)), STG_E_CANTSAVE)
          << budget << (failing ? " failing" : " short");
      EXPECT_LE(stream->bytes.size(), budget);
      EXPECT_TRUE(std::equal(stream->bytes.begin(), stream->bytes.end(), whole.begin()));
    }
  }
}

TEST_F(MatrixStreamTest, WriterRefusesWhatItCannotWrite) {
  aString* s = str("x");
  Cons* cell = Cons::mk(alloc(), val(s), nullptr);
  aList* list = aList::mk(alloc(), cell, 0);
  sMatrix* short_planes = numbered(2, 2, 2, false);
  short_planes->data.dims[1] = 3;  // its planes hold two columns
  sMatrix* no_columns = numbered(2, 1, 2, false);
  no_columns->data.dims[1] = 0;  // no reader would take it back
  for (sAnyval* v : {static_cast<sAnyval*>(val(list)), static_cast<sAnyval*>(nullptr),
                     static_cast<sAnyval*>(val(short_planes)),
                     static_cast<sAnyval*>(val(no_columns))}) {
    ts::ComPtr<IStream> stream;
    ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
    EXPECT_EQ(write_matrix_stream(stream.Get(), v), E_INVALIDARG);
    uint64_t size = 1;
    EXPECT_EQ(count_matrix_stream(v, &size), E_INVALIDARG);
  }
}

TEST_F(MatrixStreamTest, OtherEmbeddedValuesAreWrittenAsNaNNotAddresses) {
  Cons* cell = Cons::mk(alloc(), val(str("x")), nullptr);
  aMatrix* m = matrix(1, 2, {0, 4});
  m->data.rvp[0] = make_embedded(val(aList::mk(alloc(), cell, 0)));
  m->data.rvp[m->_anr] = make_embedded(nullptr);  // the tagged null reads as 0
  const ByteVector expected = Bytes{}
                                  .u32(1).u32(5).u32(1).u32(0).u32(1).u32(1).u32(2)
                                  .f64(std::numeric_limits<double>::quiet_NaN())
                                  .f64(0)
                                  .b;
  EXPECT_EQ(written(val(m)), expected);
}

// Values read so far live only in the reader until the end: a collection before every read
// of the stream must not lose any of them.
__attribute__((noinline)) sAnyval* read_while_collecting(ItsAllocator* a, const ByteVector& b) {
  auto stream = ts::make_com<ScriptedStream>();
  stream->bytes = b;
  stream->collect_on_read = true;
  sAnyval* out = nullptr;
  EXPECT_EQ(read_matrix_stream(a, stream.Get(), &out), S_OK);
  return out;
}

TEST_F(MatrixStreamTest, ValuesReadSurviveCollections) {
  constexpr uint32_t ROWS = 60;
  Bytes b;
  b.u32(ROWS + 1).u32(5).u32(1000);
  for (uint32_t k = 0; k < ROWS; ++k) b.u32(3).u32(k);
  b.u32(0).u32(1).u32(ROWS).u32(1);
  for (uint32_t k = 0; k < ROWS; ++k) b.ref(k);
  for (uint32_t k = 0; k < ROWS; ++k) {
    const std::string t = "string number " + std::to_string(k);
    b.u32(static_cast<uint32_t>(t.size())).text(t);
  }
  sAnyval* root = read_while_collecting(alloc(), b.b);
  collect();
  gctest::churn();
  sMatrix* m = as_matrix(root);
  for (uint32_t k = 0; k < ROWS; ++k)
    ASSERT_EQ(text(element(m, static_cast<int>(k), 0)), "string number " + std::to_string(k));
}

}  // namespace
