// Worksheet bodies through a compound file's stream "Contents" and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard/record_storage.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/wrapped_storage.h"

namespace {

// A body of `size` bytes in a memory record file, written and left open.
RecordFilePtr body_of(const std::string& bytes) {
  RecordFilePtr file = begun_memory_record_file();
  EXPECT_NE(file, nullptr);
  if (!bytes.empty()) EXPECT_EQ(file->write(bytes.data(), 1, bytes.size()), bytes.size());
  return file;
}

std::string contents_of(TSRY_FILE& file) {
  std::string out;
  char piece[777];
  for (size_t got; (got = file.read(piece, 1, sizeof piece)) > 0;) out.append(piece, got);
  return out;
}

std::string pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>("VERSION 31100\n(-DEFINE x 1)\n"[i % 28]);
  return s;
}

TEST(WorksheetStorage, BodiesRoundTripThroughTheContentsStream) {
  // Empty, small, one piece exactly, more than one piece, more than the record file's first block.
  for (size_t size : {size_t{0}, size_t{29}, size_t{10000}, size_t{10001}, size_t{123457}}) {
    SCOPED_TRACE(size);
    const std::string bytes = pattern(size);
    const std::vector<uint8_t> storage = record_file_to_storage(body_of(bytes));
    ASSERT_FALSE(storage.empty());
    // The stream "Contents" holds the bytes as they were.
    tsWrappedIStorage opened(storage.data(), storage.size());
    ASSERT_EQ(opened.result(), 0);
    EXPECT_EQ(opened.Length(), size);
    RecordFilePtr back = tsry_file_from_storage(storage.data(), storage.size());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(contents_of(*back), bytes) << "read from its start";
  }
}

TEST(WorksheetStorage, ARecordFileReadBackFromItsStartAfterPartOfItWasRead) {
  const std::string bytes = pattern(25000);
  RecordFilePtr file = body_of(bytes);
  close_record_file(file.get());
  begin_memory_record_file(file.get());
  char skipped[100];
  ASSERT_EQ(file->read(skipped, 1, sizeof skipped), sizeof skipped);
  const std::vector<uint8_t> storage = record_file_to_storage(std::move(file));
  RecordFilePtr back = tsry_file_from_storage(storage.data(), storage.size());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(contents_of(*back), bytes) << "the whole body, not what was left of it";
}

TEST(WorksheetStorage, BytesThatAreNoCompoundFileGiveNone) {
  const std::string junk = "not a compound file at all";
  EXPECT_EQ(tsry_file_from_storage(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()), nullptr);
  EXPECT_EQ(tsry_file_from_storage(nullptr, 0), nullptr);
  std::vector<uint8_t> storage = record_file_to_storage(body_of("abc"));
  storage.resize(storage.size() / 3);
  EXPECT_EQ(tsry_file_from_storage(storage.data(), storage.size()), nullptr) << "cut short";
}

TEST(WorksheetStorage, ArchivesAreReadToTheirEnd) {
  const std::string bytes = pattern(30001);
  tsWrappedIStorage source;
  source.Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
  source.Seek(100, ItsFile::begin);
  RecordFilePtr file = record_file_from_archive(source);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(contents_of(*file), bytes.substr(100)) << "the remaining bytes";
}

}  // namespace
