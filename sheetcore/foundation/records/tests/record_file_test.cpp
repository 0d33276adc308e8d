#include "records/record_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "locators/locator_files.h"
#include "record_file_fixture.h"
#include "records/lzss_stream.h"
#include "records/record_file_places.h"
#include "testsupport/scoped_env.h"

namespace {

using RecordFile = RecordFileTest;

// Every line the file gives, through gets with a 256-byte buffer.
std::vector<std::string> lines_of(TSRY_FILE* f) {
  std::vector<std::string> lines;
  char buffer[256];
  while (f->gets(buffer, 256)) lines.emplace_back(buffer);
  return lines;
}

TEST_F(RecordFile, ReadsEveryLineEndAsOneLf) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb", {"a\n", "b"}},      {"a\n\rb", {"a\n", "b"}},    {"a\rb", {"a\n", "b"}},
      {"a\nb\n", {"a\n", "b\n"}},    {"a\r\rb", {"a\n", "\n", "b"}}, {"a\n\nb", {"a\n", "\n", "b"}},
      {"a\r\n\r\nb", {"a\n", "\n", "b"}}, {"last", {"last"}},     {"", {}},
  };
  for (const auto& c : cases) {
    put_bytes("lines.txt", c.bytes);
    TSRY_FILE* file = open_record_file_for_read(windows("lines.txt").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(lines_of(file), c.lines) << c.bytes;
    close_and_free_record_file(file);

    TSRY_FILE* memory = new_memory_record_file();
    if (*c.bytes) {
      ASSERT_EQ(attach_global_to_record_file(memory, c.bytes), 1);
    }
    begin_memory_record_file(memory);
    memory->length = std::string(c.bytes).size();
    EXPECT_EQ(lines_of(memory), c.lines) << "memory " << c.bytes;
    free_record_file(memory);
  }
}

TEST_F(RecordFile, GetsTerminatesRightAfterTheCharactersRead) {
  put_bytes("t.txt", "abc");
  TSRY_FILE* file = open_record_file_for_read(windows("t.txt").c_str());
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  ASSERT_EQ(file->gets(buffer, 16), buffer);
  EXPECT_EQ(std::string(buffer, 4), std::string("abc\0", 4));
  EXPECT_EQ(file->gets(buffer, 16), nullptr);
  close_and_free_record_file(file);
}

TEST_F(RecordFile, PlainFilesWriteCrLfOnDisk) {
  TSRY_FILE* file = open_record_file_for_write(place("out.txt"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(wrtrec(file, "one"), 0);
  EXPECT_EQ(wrtrec(file, "two"), 0);
  EXPECT_EQ(close_and_free_record_file(file), 0);
  EXPECT_EQ(bytes_of("out.txt"), "one\r\ntwo\r\n");
}

TEST_F(RecordFile, Records254And255CharactersLong) {
  const std::string r254(254, 'a'), r255(255, 'b');
  TSRY_FILE* file = open_record_file_for_write(place("long.txt"));
  wrtrec(file, r254.c_str());
  EXPECT_EQ(messages(), "");
  wrtrec(file, r255.c_str());
  EXPECT_EQ(messages(), "internal:wrtrec: record to be written is too long;");
  close_and_free_record_file(file);

  file = open_record_file_for_read(windows("long.txt").c_str());
  std::string record;
  EXPECT_EQ(readrec_cstring(file, record), 0);
  EXPECT_EQ(record, r254);
  EXPECT_EQ(readrec_cstring(file, record), 0);
  EXPECT_EQ(record, r255);
  EXPECT_EQ(readrec_cstring(file, record), 0);
  EXPECT_EQ(record, "");
  EXPECT_EQ(readrec_cstring(file, record), 1);
  close_and_free_record_file(file);
}

TEST_F(RecordFile, AddtorecKeeps255CharactersOnOneLine) {
  TSRY_FILE* file = new_memory_record_file();
  begin_memory_record_file(file);
  int length = 0;
  const std::string part(85, 'x');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(addtorec(file, part.c_str(), length), 1);
  EXPECT_EQ(length, 255);
  EXPECT_EQ(addtorec(file, "y", length), 1);  // would make 256
  EXPECT_EQ(length, 1);
  EXPECT_EQ(addtorec(file, std::string(256, 'z').c_str(), length), 0);
  EXPECT_EQ(messages(), "internal:addtorec: string to add is too long;");
  endrec(file, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file->block), file->length), std::string(255, 'x') + "\r\ny\r\n");
  free_record_file(file);
}

TEST_F(RecordFile, CompressedFilesRoundTripAndAreDetected) {
  Locator where = place("c.tsd");
  TSRY_FILE file;
  ASSERT_EQ(open_record_file(file, RF_WRITE | RF_COMPRESSED, where), 1);
  for (int i = 0; i < 500; ++i) wrtrec(&file, ("line " + std::to_string(i % 7)).c_str());
  EXPECT_EQ(file.close(), 0);
  const std::string bytes = bytes_of("c.tsd");
  ASSERT_EQ(bytes.substr(0, 15), ".TSDCOMPRESSION");
  EXPECT_LT(bytes.size(), 1500u);
  EXPECT_EQ(lzss_decompress(bytes.substr(15)).substr(0, 14), "line 0\nline 1\n");  // bare LF inside

  TSRY_FILE* in = open_record_file_for_read(windows("c.tsd").c_str());
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->state, RF_STATE_STREAM | RF_STATE_COMPRESSED);
  std::string record;
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(readrec_cstring(in, record), 0);
    ASSERT_EQ(record, "line " + std::to_string(i % 7));
  }
  EXPECT_EQ(readrec_cstring(in, record), 1);
  close_and_free_record_file(in);

  put_bytes("almost.txt", ".TSDCOMPRESSIO\nrest\n");
  in = open_record_file_for_read(windows("almost.txt").c_str());
  EXPECT_EQ(in->state, RF_STATE_STREAM);
  EXPECT_EQ(lines_of(in), (std::vector<std::string>{".TSDCOMPRESSIO\n", "rest\n"}));
  close_and_free_record_file(in);
}

TEST_F(RecordFile, MemorySeeksAndReadsPastTheEnd) {
  TSRY_FILE* file = new_memory_record_file();
  begin_memory_record_file(file);
  EXPECT_EQ(file->puts("ab\ncd"), 0);
  EXPECT_EQ(file->length, 6u);
  EXPECT_EQ(file->seek(0, SEEK_END), 6);
  EXPECT_EQ(file->getc(), -1);
  EXPECT_EQ(file->status, RF_STATUS_END);
  EXPECT_EQ(file->seek(1, SEEK_SET), 1);
  EXPECT_EQ(file->status, 0);
  EXPECT_EQ(file->getc(), 'b');
  EXPECT_EQ(file->seek(-2, SEEK_CUR), 0);
  EXPECT_EQ(file->ungetc('z'), 0);  // at position 0
  EXPECT_EQ(file->seek(0, 7), 0);   // another origin leaves the position
  char four[4];
  EXPECT_EQ(file->read(four, 2, 2), 2u);
  EXPECT_EQ(std::string(four, 4), "ab\r\n");
  EXPECT_EQ(file->read(four, 4, 1), 0u);  // 2 bytes left: no whole item
  free_record_file(file);
}

TEST_F(RecordFile, MemoryGrowsBy48000AndTrimsOnClose) {
  TSRY_FILE* file = new_memory_record_file();
  ASSERT_EQ(begin_memory_record_file(file), 1);
  EXPECT_EQ(file->capacity, 48000u);
  std::vector<size_t> capacities{file->capacity};
  for (int i = 0; i < 100000; ++i) {
    ASSERT_EQ(file->putc('a' + i % 26), 0);
    if (file->capacity != capacities.back()) capacities.push_back(file->capacity);
  }
  EXPECT_EQ(capacities, (std::vector<size_t>{48000, 96000, 144000}));
  EXPECT_EQ(file->close(), 1);
  EXPECT_EQ(file->capacity, 100000u);
  EXPECT_EQ(file->length, 100000u);
  EXPECT_EQ(file->block[99999], 'a' + 99999 % 26);
  std::string copy;
  EXPECT_TRUE(record_file_to_global(file, copy));
  EXPECT_EQ(copy.size(), 100000u);
  free_record_file(file);

  TSRY_FILE* empty = new_memory_record_file();
  begin_memory_record_file(empty);
  EXPECT_EQ(empty->close(), 0);  // no block for no content: the old one stays
  EXPECT_EQ(empty->capacity, 48000u);
  free_record_file(empty);
}

TEST_F(RecordFile, PositionMarksComeBackInsideACompressedStream) {
  TSRY_FILE out;
  ASSERT_EQ(open_record_file(out, RF_WRITE | RF_COMPRESSED, place("m.tsd")), 1);
  for (int i = 0; i < 300; ++i) wrtrec(&out, ("record number " + std::to_string(i)).c_str());
  out.close();

  TSRY_FILE* in = open_record_file_for_read(windows("m.tsd").c_str());
  std::string record;
  for (int i = 0; i < 120; ++i) readrec_cstring(in, record);
  void* mark = in->save_position();
  ASSERT_NE(mark, nullptr);
  std::vector<std::string> first, again;
  for (int i = 0; i < 50; ++i) first.push_back((readrec_cstring(in, record), record));
  in->restore_position(mark);
  for (int i = 0; i < 50; ++i) again.push_back((readrec_cstring(in, record), record));
  EXPECT_EQ(first, again);
  EXPECT_EQ(first.front(), "record number 120");
  in->free_position(mark);

  // A rewind starts after the marker again.
  EXPECT_EQ(in->seek(0, SEEK_SET), 0);
  readrec_cstring(in, record);
  EXPECT_EQ(record, "record number 0");
  close_and_free_record_file(in);
}

TEST_F(RecordFile, PositionMarksComeBackInAMemoryFileBeingRead) {
  TSRY_FILE* file = new_memory_record_file();
  begin_memory_record_file(file);
  for (int i = 0; i < 10; ++i) wrtrec(file, ("r" + std::to_string(i)).c_str());
  file->close();
  begin_memory_record_file(file);
  std::string record;
  readrec_cstring(file, record);
  void* mark = file->save_position();
  readrec_cstring(file, record);
  EXPECT_EQ(record, "r1");
  file->restore_position(mark);
  readrec_cstring(file, record);
  EXPECT_EQ(record, "r1");
  file->free_position(mark);
  free_record_file(file);
}

TEST_F(RecordFile, ACompressedBodyInMemoryReadsThroughTheDecoder) {
  const std::string body = std::string(RF_COMPRESSION_MARKER) + lzss_compress("first\nsecond\n");
  TSRY_FILE* file = new_memory_record_file();
  ASSERT_EQ(attach_global_to_record_file(file, body), 1);
  begin_memory_record_file(file);
  char marker[16];
  ASSERT_NE(file->gets(marker, 16), nullptr);
  EXPECT_STREQ(marker, RF_COMPRESSION_MARKER);
  file->state = RF_STATE_MEMORY | RF_STATE_COMPRESSED;
  ASSERT_EQ(lzss_begin_input(file), 1);
  EXPECT_EQ(lines_of(file), (std::vector<std::string>{"first\n", "second\n"}));
  EXPECT_EQ(file->seek(0, SEEK_SET), 0);  // skips the marker
  EXPECT_EQ(lines_of(file), (std::vector<std::string>{"first\n", "second\n"}));
  EXPECT_EQ(file->close(), 1);
  EXPECT_EQ(file->decoder, nullptr);
  free_record_file(file);
}

TEST_F(RecordFile, RawWritesIntoACompressedStreamAreRefused) {
  TSRY_FILE file;
  ASSERT_EQ(open_record_file(file, RF_WRITE | RF_COMPRESSED, place("w.tsd")), 1);
  EXPECT_EQ(file.write("abc", 1, 3), 0u);
  file.close();
}

TEST_F(RecordFile, OnlyRegularFilesOpen) {
  EXPECT_EQ(open_record_file_for_read(windows("missing.txt").c_str()), nullptr);
  ASSERT_EQ(::mkfifo(posix("fifo").c_str(), 0600), 0);
  EXPECT_EQ(open_record_file_for_read(windows("fifo").c_str()), nullptr);  // must not block
  EXPECT_EQ(open_record_file_for_write(place("fifo")), nullptr);
  EXPECT_EQ(open_record_file_for_read(ts::posix_to_windows_path("/dev/null").c_str()), nullptr);
  EXPECT_EQ(path_file_kind(windows("fifo").c_str()), 3);
  EXPECT_EQ(path_file_kind(windows("missing").c_str()), 0);
  EXPECT_EQ(path_file_kind(ts::posix_to_windows_path(dir_).c_str()), 2);
  put_bytes("plain.txt", "x");
  put_bytes(".hidden", "x");
  EXPECT_EQ(locator_file_kind(place("plain.txt")), 1);
  EXPECT_EQ(path_file_kind(windows(".hidden").c_str()), 3);
  EXPECT_EQ(locator_file_kind(Locator("http://example.invalid/a.tsd")), 1);
}

TEST_F(RecordFile, SplitsPathsAtBackslashOrColon) {
  std::string folder, name;
  split_path_at_last_separator(&folder, name, "C:\\a\\b.tsd");
  EXPECT_EQ(folder, "C:\\a\\");
  EXPECT_EQ(name, "b.tsd");
  split_path_at_last_separator(&folder, name, "C:b.tsd");
  EXPECT_EQ(folder, "C:");
  split_path_at_last_separator(&folder, name, "b.tsd");
  EXPECT_EQ(folder, "");
  EXPECT_EQ(name, "b.tsd");
  split_path_at_last_separator(nullptr, name, "x\\y");
  EXPECT_EQ(name, "b.tsd");
}

// Writes fail past a small file-size limit (EFBIG with SIGXFSZ ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

TEST_F(RecordFile, WriteErrorsAreKeptAndReportedInEveryState) {
  for (int mode : {RF_WRITE, RF_WRITE | RF_COMPRESSED}) {
    messages().clear();
    TSRY_FILE file;
    int result = 0;
    {
      FileSizeLimit limit(1000);
      ASSERT_EQ(open_record_file(file, mode, place("full.tsd")), 1);
      std::string line;
      for (int i = 0; i < 20000; ++i) line = std::to_string(i * 7919) + " some record text", wrtrec(&file, line.c_str());
      int length = 0;
      endrec(&file, length);
      endrec(&file, length);
      EXPECT_EQ(record_file_in_error(&file), 1) << mode;
      result = file.close();
    }
    EXPECT_EQ(result, EOF) << mode;
    EXPECT_EQ(file.status, RF_STATUS_WRITE_ERROR) << mode;
    EXPECT_NE(messages().find("user:FileWrErr;"), std::string::npos) << mode;
    EXPECT_EQ(messages().find("user:FileWrErr;"), messages().rfind("user:FileWrErr;")) << "reported once";
  }
}

class TestRegion : public LegacyRegion {
 public:
  int WriteRegionHeader(TSRY_FILE* file, const RegionOrigin* origin) override {
    const std::string line = origin ? ".EQN " + std::to_string(origin->x) + " " + std::to_string(origin->y)
                                    : std::string(".EQN own");
    return wrtrec(file, line.c_str()) == 0;
  }
  int WriteRegionAttributes(TSRY_FILE* file) override { return wrtrec(file, "attr") == 0 ? 2 : 0; }
};

TEST_F(RecordFile, RegionCallbacksCallTheRegion) {
  TSRY_FILE* file = new_memory_record_file();
  begin_memory_record_file(file);
  TestRegion region;
  const RegionOrigin at{12, 34};
  EXPECT_EQ(file->write_region_header({&region, &at}), 1);
  EXPECT_EQ(file->write_region_header({&region, nullptr}), 1);
  EXPECT_EQ(file->write_region_attributes({&region, &at}), 2);
  EXPECT_EQ(file->write_region_header({nullptr, &at}), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file->block), file->length), ".EQN 12 34\r\n.EQN own\r\nattr\r\n");
  free_record_file(file);
}

TEST_F(RecordFile, OperatorSymbolsAndTheBodyVersion) {
  EXPECT_STREQ(op_code_symbol(0), "<null>");
  EXPECT_STREQ(op_code_symbol(1), "\xFE");
  EXPECT_STREQ(op_code_symbol(25), "@");
  EXPECT_STREQ(op_code_symbol(26), "\\");
  EXPECT_STREQ(op_code_symbol(28), "\"");
  EXPECT_STREQ(op_code_symbol(55), "\xE4");
  EXPECT_STREQ(op_code_symbol(69), "<limitminus>");
  EXPECT_STREQ(op_code_symbol(70), "");
  EXPECT_STREQ(op_code_symbol(1000), "");
  EXPECT_STREQ(op_code_symbol(-1), "");
  EXPECT_EQ(legacy_body_version(), 311000000u);
  set_legacy_body_version(30600);
  EXPECT_EQ(legacy_body_version(), 30600u);
  reset_legacy_body_version();
  EXPECT_EQ(legacy_body_version(), 311000000u);
}

}  // namespace

namespace {

TEST_F(RecordFile, DetectingReadsOpenByPathAndRelativePlacesOpenAgainstABase) {
  put_bytes("d.txt", "one\r\ntwo\r\n");
  TSRY_FILE detect;
  ASSERT_EQ(open_record_file(detect, RF_READ | RF_DETECT, place("d.txt")), 1);
  EXPECT_EQ(detect.state, RF_STATE_STREAM);
  std::string record;
  readrec_cstring(&detect, record);
  EXPECT_EQ(record, "one");
  EXPECT_EQ(detect.close(), 0);

  std::filesystem::create_directory(posix("sub"));
  put_bytes("sub/r.txt", "inside\n");
  const Locator base = place("sheet.tsd");
  TSRY_FILE* f = Locator("sub\\r.txt").Open(RF_READ, &base);
  ASSERT_NE(f, nullptr);
  readrec_cstring(f, record);
  EXPECT_EQ(record, "inside");
  close_and_free_record_file(f);
  EXPECT_EQ(Locator("sub\\r.txt").Open(RF_READ, nullptr), nullptr);  // relative without a base
}

TEST_F(RecordFile, TheConfigurationFileIsLookedForBesideTheProgram) {
  put_bytes("tsry.tsc", ".CMD x\n");
  {
    ts::testing::ScopedEnv module_dir("TESSARY_MODULE_DIR", dir_);
    TSRY_FILE* f = open_config_record_file(Locator("tsry.tsc"));
    ASSERT_NE(f, nullptr);
    std::string record;
    readrec_cstring(f, record);
    EXPECT_EQ(record, ".CMD x");
    close_and_free_record_file(f);
    EXPECT_EQ(open_config_record_file(Locator("absent.tsc")), nullptr);
  }
  TSRY_FILE* direct = open_config_record_file(place("tsry.tsc"));
  ASSERT_NE(direct, nullptr);
  close_and_free_record_file(direct);
  EXPECT_EQ(open_config_record_file(Locator("C:\\" + std::string(1100, 'a'))), nullptr);
}

int decoder_polls = 0;
int count_decoder_poll(int) { return ++decoder_polls, 0; }

TEST_F(RecordFile, TheDecoderPollsOnFlagBitFetchesOnly) {
  // Mostly literals: only raw bytes fetched for a flag bit count.
  std::string text;
  for (int i = 0; i < 3000; ++i) text += static_cast<char>('!' + (i * 7919) % 90);
  put_bytes("p.tsd", std::string(RF_COMPRESSION_MARKER) + lzss_compress(text));
  decoder_polls = 0;
  set_busy_hooks({nullptr, nullptr, count_decoder_poll, nullptr});
  reset_lzss_poll_count();
  TSRY_FILE* f = open_record_file_for_read(windows("p.tsd").c_str());
  ASSERT_NE(f, nullptr);
  while (lzss_input_bits(f) >= 0) {
  }
  const uint32_t fetches = lzss_poll_count();
  EXPECT_GT(fetches, 0u);
  EXPECT_LT(fetches, 3400u);
  // Polls happen on fetches whose count before the increment has bit 9 clear.
  uint32_t expected = 0;
  for (uint32_t i = 0; i < fetches; ++i) expected += (i & 512u) == 0;
  EXPECT_EQ(static_cast<uint32_t>(decoder_polls), expected);
  close_and_free_record_file(f);
}

}  // namespace
