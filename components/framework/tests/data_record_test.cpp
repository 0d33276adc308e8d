// The stored form of component data: the bytes written, what the reader refuses, and where
// it leaves the stream.
#include "lwfc/data_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "lwfc/text_cells.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void put64(Bytes& b, double d) {
  const uint64_t v = std::bit_cast<uint64_t>(d);
  for (int k = 0; k < 8; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void put_text(Bytes& b, const std::string& s) {
  const std::string p = lwfc::text_prefix(static_cast<uint32_t>(s.size()));
  b.insert(b.end(), p.begin(), p.end());
  b.insert(b.end(), s.begin(), s.end());
}
// The header of a record: version, type, element size, dims, bounds, count.
Bytes header(uint32_t type, uint32_t size, uint32_t dims, int32_t lc, int32_t lr, int32_t uc,
             int32_t ur, uint32_t count) {
  Bytes b;
  for (uint32_t v : {1u, type, size, dims, uint32_t(lc), uint32_t(lr), uint32_t(uc),
                     uint32_t(ur), count})
    put32(b, v);
  return b;
}

Bytes written(bool complex, const lwfc::DataRecord& record) {
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
  EXPECT_EQ(lwfc::write_data_record(stream.Get(), complex, record), S_OK);
  return ts::stream_bytes(stream.Get());
}

TEST(DataRecord, WrittenBytes) {
  lwfc::DataRecord one{1, 1, {2.5}, {}, {}};
  Bytes expected = header(1, 8, 1, 0, 0, 0, 0, 1);
  put64(expected, 2.5);
  EXPECT_EQ(written(false, one), expected);
  EXPECT_EQ(expected.size(), 44u);

  // A 2 x 1 object whose second cell is a text.
  lwfc::DataRecord texts{2, 1, {7.0, 0.0}, {{1, "abc"}}, {}};
  expected = header(1, 8, 2, 0, 0, 0, 1, 2);
  put64(expected, 7.0);
  put32(expected, 0);
  put32(expected, 0xFFFFFFFF);
  put_text(expected, "abc");
  EXPECT_EQ(written(false, texts), expected);
  EXPECT_EQ(expected[expected.size() - 4], 3);

  // A complex 1 x 2 object adds its version, count and parts.
  lwfc::DataRecord z{1, 2, {1.0, 2.0}, {}, {-1.0, -2.0}};
  expected = header(3, 8, 2, 0, 0, 1, 0, 2);
  put64(expected, 1.0);
  put64(expected, 2.0);
  put32(expected, 1);
  put32(expected, 2);
  put64(expected, -1.0);
  put64(expected, -2.0);
  EXPECT_EQ(written(true, z), expected);
}

TEST(DataRecord, TextPrefixes) {
  struct Case {
    uint32_t length;
    std::string prefix;
  };
  const Case cases[] = {
      {0, std::string(1, '\0')},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {300, "\xFF\x2C\x01"},
      {65533, "\xFF\xFD\xFF"},
      {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
      {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
  };
  for (const Case& c : cases) EXPECT_EQ(lwfc::text_prefix(c.length), c.prefix) << c.length;
}

HRESULT read(const Bytes& bytes, bool complex, lwfc::DataRecord& record,
             uint64_t* position = nullptr) {
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(bytes, &stream), S_OK);
  const HRESULT hr = lwfc::read_data_record(stream.Get(), complex, record);
  if (position != nullptr) {
    ULARGE_INTEGER at{};
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_CUR, &at);
    *position = at.QuadPart;
  }
  return hr;
}

TEST(DataRecord, ReadsBackWhatWasWrittenAndStopsBehindIt) {
  const std::string long_text(70000, 'x');
  lwfc::DataRecord record{3, 2, {1, 2, 3, 0, 5, 0}, {{3, "three"}, {5, long_text}}, {}};
  Bytes bytes = written(false, record);
  const size_t size = bytes.size();
  bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC});  // a following record
  lwfc::DataRecord back;
  uint64_t position = 0;
  ASSERT_EQ(read(bytes, false, back, &position), S_OK);
  EXPECT_EQ(position, size);
  EXPECT_EQ(back.rows, 3);
  EXPECT_EQ(back.columns, 2);
  EXPECT_EQ(back.texts, record.texts);
  for (size_t k : {0u, 1u, 2u, 4u}) EXPECT_EQ(back.cells[k], record.cells[k]);
  EXPECT_TRUE(lwfc::has_text_pattern(back.cells[3]));

  lwfc::DataRecord z{1, 2, {1.0, 2.0}, {}, {-1.0, -2.0}};
  ASSERT_EQ(read(written(true, z), true, back), S_OK);
  EXPECT_EQ(back.imaginary, z.imaginary);
}

TEST(DataRecord, WideTextsAndEmbeddedNuls) {
  Bytes bytes = header(1, 8, 2, 0, 0, 1, 0, 2);
  put32(bytes, 0);
  put32(bytes, 0xFFFFFFFF);
  bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, 2, 0xE9, 0x00, 0x41, 0x00});  // "éA" as UTF-16
  put32(bytes, 0);
  put32(bytes, 0xFFFFFFFF);
  put_text(bytes, std::string("ab\0cd", 5));
  lwfc::DataRecord back;
  ASSERT_EQ(read(bytes, false, back), S_OK);
  ASSERT_EQ(back.texts.size(), 2u);
  EXPECT_EQ(back.texts[0].second, "\xC3\xA9" "A");
  EXPECT_EQ(back.texts[1].second, "ab");
}

TEST(DataRecord, RefusesUnsoundRecordsAndKeepsTheTarget) {
  auto with_cells = [](Bytes b, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) put64(b, 1.0);
    return b;
  };
  Bytes text_past_end = header(1, 8, 1, 0, 0, 0, 0, 1);
  put32(text_past_end, 0);
  put32(text_past_end, 0xFFFFFFFF);
  text_past_end.insert(text_past_end.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'});
  Bytes imaginary_count = with_cells(header(3, 8, 2, 0, 0, 1, 0, 2), 2);
  put32(imaginary_count, 1);
  put32(imaginary_count, 3);
  struct Case {
    const char* what;
    Bytes bytes;
    bool complex;
  };
  const Case cases[] = {
      {"empty", {}, false},
      {"short header", Bytes(20, 0), false},
      {"count above extents", with_cells(header(1, 8, 2, 0, 0, 1, 0, 3), 3), false},
      {"count below extents", with_cells(header(1, 8, 2, 0, 0, 1, 1, 3), 3), false},
      {"three dimensions", with_cells(header(1, 8, 3, 0, 0, 1, 0, 2), 2), false},
      {"one dimension, two cells", with_cells(header(1, 8, 1, 0, 0, 1, 0, 2), 2), false},
      {"lower bound 1", with_cells(header(1, 8, 2, 1, 0, 1, 0, 1), 1), false},
      {"negative extent", header(1, 8, 2, 0, 0, -5, 0, 0), false},
      {"huge extents", header(1, 8, 2, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 1), false},
      {"element size 4", with_cells(header(1, 4, 1, 0, 0, 0, 0, 1), 1), false},
      {"complex record, real class", with_cells(header(3, 8, 1, 0, 0, 0, 0, 1), 1), false},
      {"cells missing", with_cells(header(1, 8, 2, 0, 0, 9, 9, 100), 99), false},
      {"text past the end", text_past_end, false},
      {"imaginary count", imaginary_count, true},
      {"imaginary part missing", with_cells(header(3, 8, 1, 0, 0, 0, 0, 1), 1), true},
  };
  for (const Case& c : cases) {
    lwfc::DataRecord target{1, 1, {42.0}, {}, {}};
    EXPECT_EQ(read(c.bytes, c.complex, target), E_FAIL) << c.what;
    EXPECT_EQ(target.rows, 1) << c.what;
    EXPECT_EQ(target.cells, std::vector<double>{42.0}) << c.what;
  }
}

}  // namespace
