// File objects on locators: local places through the path files, record files wrapped as
// archive files (compressed ones give decoded bytes and take no raw bytes).
#include <sys/stat.h>

#include <memory>

#include "record_file_fixture.h"
#include "locators/locator_files.h"
#include "records/record_file.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/wrapped_files.h"
#include "sheetcore/wrapped_locator.h"

namespace {

using LocatorFiles = RecordFileTest;

int32_t open_code(const Locator& where, bool writing) {
  try {
    if (writing)
      delete ItsFile::NewLocatorFileForWrite(where);
    else
      delete ItsFile::NewLocatorFile(where);
  } catch (const tsSerialException& e) {
    return e.code();
  }
  return 0;
}

TEST_F(LocatorFiles, LocalPlacesOpenAsPathFiles) {
  put_bytes("in.tsw", std::string("a\r\nb\0c", 6));
  std::unique_ptr<ItsFile> in(ItsFile::NewLocatorFile(place("in.tsw")));
  ASSERT_NE(dynamic_cast<tsWrappedCFile*>(in.get()), nullptr);
  EXPECT_EQ(in->Length(), 6u);
  char got[6];
  EXPECT_EQ(in->Read(got, 6, ""), 6u);
  EXPECT_EQ(std::string(got, 6), std::string("a\r\nb\0c", 6));  // bytes as they are

  put_bytes("out.tsw", "old");
  std::unique_ptr<ItsCommitFile> out(ItsFile::NewLocatorFileForWrite(place("out.tsw")));
  out->Write("new\n", 4, "");
  EXPECT_EQ(bytes_of("out.tsw"), "old");  // replaced only by the commit
  out->Commit();
  EXPECT_EQ(bytes_of("out.tsw"), "new\n");

  // A local copy of a web file opens its local file.
  std::unique_ptr<ItsFile> copy(ItsFile::NewLocatorFile(Locator(windows("in.tsw") + "\nhttp://h/x.tsw")));
  EXPECT_EQ(copy->Length(), 6u);
}

TEST_F(LocatorFiles, PlacesThatCannotOpenThrowCode3) {
  ASSERT_EQ(::mkfifo(posix("fifo").c_str(), 0600), 0);
  const struct {
    Locator where;
    bool writing;
  } cases[] = {
      {place("missing.tsw"), false},
      {place("fifo"), false},
      {place("fifo"), true},
      {place("no/such/folder/x.tsw"), true},
      {Locator(LocatorEnum::MemoryPlaceholder), false},
      {Locator(LocatorEnum::MemoryPlaceholder), true},
      {Locator(), false},
      {Locator(), true},
  };
  for (const auto& c : cases) EXPECT_EQ(open_code(c.where, c.writing), tsSerialException::CANNOT_OPEN);
}

TEST_F(LocatorFiles, RelativePlacesNeverOpenAgainstTheCurrentFolder) {
  std::filesystem::create_directory(posix("sub"));
  put_bytes("sub/x.tsw", "here");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const int32_t reading = open_code(Locator("sub\\x.tsw"), false);
  const int32_t writing = open_code(Locator("sub\\x.tsw"), true);
  std::filesystem::current_path(previous);
  EXPECT_EQ(reading, tsSerialException::CANNOT_OPEN);
  EXPECT_EQ(writing, tsSerialException::CANNOT_OPEN);
  EXPECT_EQ(bytes_of("sub/x.tsw"), "here");
}

TEST_F(LocatorFiles, CompressedRecordFilesDecodeAndRefuseRawWrites) {
  TSRY_FILE out;
  ASSERT_EQ(open_record_file(out, RF_WRITE | RF_COMPRESSED, place("c.tsd")), 1);
  wrtrec(&out, "abcabcabcabc");
  wrtrec(&out, "second");
  ASSERT_EQ(out.close(), 0);

  tsWrappedLocator in(open_record_file_for_read(windows("c.tsd").c_str()));
  ASSERT_NE(in.record_file(), nullptr);
  EXPECT_EQ(in.record_file()->state, RF_STATE_STREAM | RF_STATE_COMPRESSED);
  EXPECT_EQ(in.Length(), 0xFFFFFFFFu);
  char got[64];
  const uint32_t n = in.Read(got, sizeof got, "");
  EXPECT_EQ(std::string(got, n), "abcabcabcabc\nsecond\n");
  EXPECT_EQ(in.Read(got, sizeof got, ""), 0u);
  // Writing raw bytes into a compressed stream would corrupt it: the write fails.
  try {
    in.Write("x", 1, "");
    ADD_FAILURE() << "the write succeeded";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRITE_FAILED);
  }
  EXPECT_EQ(in.Seek(0, ItsFile::begin), 0);
  EXPECT_EQ(in.Read(got, 3, ""), 3u);
  EXPECT_EQ(std::string(got, 3), "abc");
}

TEST_F(LocatorFiles, PlainAndMemoryRecordFilesPassBytesThrough) {
  put_bytes("p.txt", "0123456789");
  tsWrappedLocator plain(open_record_file_for_read(windows("p.txt").c_str()));
  EXPECT_EQ(plain.Seek(4, ItsFile::begin), 4);
  char got[16];
  EXPECT_EQ(plain.Read(got, sizeof got, ""), 6u);
  EXPECT_EQ(std::string(got, 6), "456789");

  tsWrappedLocator memory(new_memory_record_file());
  ASSERT_EQ(begin_memory_record_file(memory.record_file()), 1);
  memory.Write("hello", 5, "");
  EXPECT_EQ(memory.Seek(-2, ItsFile::end), 3);
  EXPECT_EQ(memory.Read(got, sizeof got, ""), 2u);
  EXPECT_EQ(std::string(got, 2), "lo");
  memory.Commit();
  EXPECT_EQ(memory.record_file()->length, 5u);  // trimmed on close

  tsWrappedLocator none(nullptr);
  EXPECT_THROW(none.Read(got, 1, ""), tsSerialException);
  EXPECT_THROW(none.Write("x", 1, ""), tsSerialException);
}

}  // namespace
