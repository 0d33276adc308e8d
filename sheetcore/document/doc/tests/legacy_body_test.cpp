#include "sheetcore/legacy_body.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

#include "doc_fixture.h"
#include "locators/locator_files.h"
#include "platform/windows_path.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"

namespace {

std::string g_body;
bool g_flag_seen = false;

bool capture(docDocument&, TSRY_FILE* file, std::string&) {
  g_flag_seen = legacy_body_in_archive();
  g_body.clear();
  char line[20000];
  while (file->gets(line, sizeof line) != nullptr) g_body += line;
  return true;
}

bool write_lines(docDocument&, TSRY_FILE* file, std::string&) {
  g_flag_seen = legacy_body_in_archive();
  return wrtrec(file, ".TSD 3.0") == 0 && wrtrec(file, "x := 2") == 0;
}

class LegacyBody : public DocTest {
 protected:
  void SetUp() override { set_legacy_body_codec({&capture, &write_lines}); }
  void TearDown() override { reset_legacy_body_codec(); }
  // An archive over the bytes, its header already read as the archive reader does.
  bool read_bytes(const std::string& bytes) {
    file.reset(ItsFile::NewMemoryFile());
    if (!bytes.empty()) file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
    file->Rewind();
    tsArchive archive(file.get());
    std::string tag;
    archive.Read_Header(&tag);
    return read60_with_hdr(*doc, archive, tag.c_str());
  }
  std::unique_ptr<ItsFile> file;
};

TEST_F(LegacyBody, PlainBodyIsReadWholeAndSetsMultiplicationStyle7) {
  ASSERT_TRUE(read_bytes(".TSD 3.0\nx := 2\n"));
  EXPECT_EQ(g_body, ".TSD 3.0\nx := 2\n");
  EXPECT_TRUE(g_flag_seen);
  EXPECT_FALSE(legacy_body_in_archive());
  EXPECT_EQ(doc->MultStyle(), 7);

  // A body larger than one copying block arrives whole.
  const std::string big = ".PAST " + std::string(10000, 'q') + "\n";
  ASSERT_TRUE(read_bytes(big));
  EXPECT_EQ(g_body, big);
}

TEST_F(LegacyBody, CompressedBodyIsDecoded) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_body.tsd";
  {
    TSRY_FILE out;
    ASSERT_EQ(open_record_file(out, RF_WRITE | RF_COMPRESSED, Locator(ts::posix_to_windows_path(path))), 1);
    for (int i = 0; i < 300; ++i) wrtrec(&out, ("line " + std::to_string(i % 5)).c_str());
    out.close();
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  ASSERT_EQ(bytes.substr(0, 15), ".TSDCOMPRESSION");
  ASSERT_TRUE(read_bytes(bytes));
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "line " + std::to_string(i % 5) + "\n";
  EXPECT_EQ(g_body, expected);
  EXPECT_EQ(doc->MultStyle(), 7);
}

TEST_F(LegacyBody, WrittenBodyGoesIntoTheArchive) {
  std::unique_ptr<ItsFile> out(ItsFile::NewMemoryFile());
  {
    tsArchive archive(out.get());
    g_flag_seen = false;
    ASSERT_TRUE(write60_with_hdr(*doc, archive));
    EXPECT_TRUE(g_flag_seen);
  }
  out->Rewind();
  std::string bytes(64, '\0');
  bytes.resize(out->Read(bytes.data(), 64, ""));
  EXPECT_EQ(bytes, ".TSD 3.0\r\nx := 2\r\n");

  // Without an installed writer the legacy text body is written.
  reset_legacy_body_codec();
  std::unique_ptr<ItsFile> text(ItsFile::NewMemoryFile());
  {
    tsArchive archive(text.get());
    ASSERT_TRUE(write60_with_hdr(*doc, archive));
  }
  text->Rewind();
  bytes.assign(64, '\0');
  bytes.resize(text->Read(bytes.data(), 64, ""));
  EXPECT_EQ(bytes.rfind(".TSRY 304020000 1 ", 0), 0u) << bytes;
}

TEST_F(LegacyBody, WithoutAReaderTheLegacyTextBodyIsRead) {
  reset_legacy_body_codec();
  g_body = "untouched";
  EXPECT_TRUE(read_bytes(".TSD 30402 1 90\n"));
  EXPECT_EQ(g_body, "untouched");
  EXPECT_EQ(doc->MultStyle(), 7);
  EXPECT_FALSE(read_bytes(".TSD 3.0\nx := 2\n"));  // no worksheet body
  EXPECT_EQ(doc->MultStyle(), 7);
}

}  // namespace
