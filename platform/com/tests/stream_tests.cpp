#include <gtest/gtest.h>

#include <cstring>

#include "platform/stream.h"

namespace {

LARGE_INTEGER offset(int64_t n) {
  LARGE_INTEGER li;
  li.QuadPart = n;
  return li;
}

class MemoryStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ts::create_memory_stream(&stream), S_OK); }
  uint64_t size() {
    STATSTG stat{};
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    return stat.cbSize.QuadPart;
  }
  uint64_t seek(int64_t n, uint32_t origin) {
    ULARGE_INTEGER pos{};
    EXPECT_EQ(stream->Seek(offset(n), origin, &pos), S_OK);
    return pos.QuadPart;
  }
  ts::ComPtr<IStream> stream;
};

TEST_F(MemoryStreamTest, WriteSeekReadAndStat) {
  uint32_t written = 0;
  ASSERT_EQ(stream->Write("hello world", 11, &written), S_OK);
  EXPECT_EQ(written, 11u);
  EXPECT_EQ(size(), 11u);
  EXPECT_EQ(seek(-5, STREAM_SEEK_END), 6u);
  char buffer[16] = {};
  uint32_t read = 0;
  EXPECT_EQ(stream->Read(buffer, 5, &read), S_OK);
  EXPECT_EQ(std::string(buffer, read), "world");
  EXPECT_EQ(seek(0, STREAM_SEEK_CUR), 11u);
  EXPECT_EQ(seek(-11, STREAM_SEEK_CUR), 0u);
  // Before the start is refused and the position stays.
  EXPECT_EQ(stream->Seek(offset(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Seek(offset(0), 7, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(seek(0, STREAM_SEEK_CUR), 0u);
}

TEST_F(MemoryStreamTest, ShortReadsAtTheEnd) {
  stream->Write("abc", 3, nullptr);
  seek(1, STREAM_SEEK_SET);
  char buffer[8] = {};
  uint32_t read = 99;
  EXPECT_EQ(stream->Read(buffer, 8, &read), S_FALSE);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(std::string(buffer, read), "bc");
  EXPECT_EQ(stream->Read(buffer, 8, &read), S_FALSE);
  EXPECT_EQ(read, 0u);
  seek(100, STREAM_SEEK_SET);  // past the end is allowed
  EXPECT_EQ(stream->Read(buffer, 1, &read), S_FALSE);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(stream->Read(buffer, 0, nullptr), S_OK);
}

TEST_F(MemoryStreamTest, WritingPastTheEndFillsTheGapWithZeros) {
  stream->Write("ab", 2, nullptr);
  seek(5, STREAM_SEEK_SET);
  stream->Write("z", 1, nullptr);
  const std::vector<uint8_t> expected = {'a', 'b', 0, 0, 0, 'z'};
  EXPECT_EQ(ts::stream_bytes(stream.Get()), expected);
  ULARGE_INTEGER n{};
  n.QuadPart = 3;
  EXPECT_EQ(stream->SetSize(n), S_OK);
  EXPECT_EQ(size(), 3u);
  n.QuadPart = uint64_t{1} << 50;
  EXPECT_EQ(stream->SetSize(n), STG_E_MEDIUMFULL);
}

TEST_F(MemoryStreamTest, CloneSharesBytesWithItsOwnPosition) {
  stream->Write("0123456789", 10, nullptr);
  seek(4, STREAM_SEEK_SET);
  ts::ComPtr<IStream> clone;
  ASSERT_EQ(stream->Clone(&clone), S_OK);
  char c = 0;
  clone->Read(&c, 1, nullptr);
  EXPECT_EQ(c, '4');
  clone->Write("X", 1, nullptr);  // at 5
  EXPECT_EQ(seek(0, STREAM_SEEK_CUR), 4u);
  stream->Read(&c, 1, nullptr);
  stream->Read(&c, 1, nullptr);
  EXPECT_EQ(c, 'X');
}

TEST_F(MemoryStreamTest, CopyToAnotherStream) {
  stream->Write("copy me please", 14, nullptr);
  seek(5, STREAM_SEEK_SET);
  ts::ComPtr<IStream> target;
  ASSERT_EQ(ts::create_memory_stream(&target), S_OK);
  ULARGE_INTEGER want{}, read{}, written{};
  want.QuadPart = 100;
  EXPECT_EQ(stream->CopyTo(target.Get(), want, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 9u);
  EXPECT_EQ(written.QuadPart, 9u);
  const std::vector<uint8_t> bytes = ts::stream_bytes(target.Get());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "me please");
}

TEST_F(MemoryStreamTest, InterfacesAndUnsupportedCalls) {
  ts::ComPtr<ISequentialStream> sequential;
  EXPECT_EQ(stream.QueryInterface(sequential), S_OK);
  EXPECT_EQ(static_cast<ISequentialStream*>(stream.Get()), sequential.Get());
  ULARGE_INTEGER zero{};
  EXPECT_EQ(stream->LockRegion(zero, zero, LOCK_WRITE), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Commit(STGC_DEFAULT), S_OK);
  EXPECT_EQ(stream->Read(nullptr, 1, nullptr), STG_E_INVALIDPOINTER);
  EXPECT_EQ(stream->Stat(nullptr, 0), STG_E_INVALIDPOINTER);
}

TEST(MemoryStream, StartsWithGivenBytesAtPositionZero) {
  const uint8_t bytes[] = {1, 2, 3};
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(bytes, &stream), S_OK);
  uint8_t first = 0;
  EXPECT_EQ(stream->Read(&first, 1, nullptr), S_OK);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(ts::stream_bytes(stream.Get()).size(), 3u);
}

}  // namespace
