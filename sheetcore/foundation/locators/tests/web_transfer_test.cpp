// Web places over a loopback HTTP server: receiving into record files, uploading on close,
// redirects, size bounds, status texts of the busy section.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "locators/locator.h"
#include "locators/locator_files.h"
#include "locators/web_locator.h"
#include "platform/windows_path.h"
#include "records/busy_hooks.h"
#include "records/file_messages.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/serial_exception.h"
#include "sheetcore/wrapped_locator.h"
#include "tiny_http_server.h"
#include "web_transfer.h"

namespace {

struct BusyLog {
  int open = 0;
  int depth = 0;
  std::vector<std::string> status;
};

BusyLog& busy_log() {
  static BusyLog log;
  return log;
}

class WebPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    busy_log() = BusyLog{};
    set_busy_hooks({[] { ++busy_log().open, ++busy_log().depth; }, [] { --busy_log().depth; }, nullptr,
                    [](const char* text) { busy_log().status.emplace_back(text); }});
    set_file_messages({[](const char*) {}, [](const char*, const char*) {}, [](const char*) {}});
  }
  void TearDown() override {
    reset_busy_hooks();
    reset_file_messages();
    reset_web_download_limit();
  }

  HttpAnswer answer(const std::string& method, const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (method == "PUT") {
      if (path.rfind("/upload/", 0) != 0) return {403, "no", ""};
      uploads_[path] = body;
      return {201, "", ""};
    }
    if (path == "/dir/page.tsd") return {200, "line one\r\nline two\r\n", ""};
    if (path == "/empty") return {200, "", ""};
    if (path == "/binary") return {200, std::string("\x00\x01\n\r\xff", 5), ""};
    if (path == "/big") return {200, std::string(2000, 'b'), ""};
    if (path == "/to-file") return {302, "", "Location: file:///etc/passwd\r\n"};
    if (path.rfind("/r/", 0) == 0) {
      const int n = std::stoi(path.substr(3));
      if (n == 0) return {200, "arrived", ""};
      return {302, "", "Location: /r/" + std::to_string(n - 1) + "\r\n"};
    }
    return {404, "missing", ""};
  }

  std::mutex mutex_;
  std::map<std::string, std::string> uploads_;
  TinyHttpServer server_{[this](const std::string& m, const std::string& p, const std::string& b) { return answer(m, p, b); }};
};

std::vector<std::string> records_of(TSRY_FILE* f) {
  std::vector<std::string> out;
  std::string record;
  while (readrec_cstring(f, record) == 0) out.push_back(record);
  return out;
}

TEST_F(WebPlaces, ReadsAWebPlaceIntoMemory) {
  const Locator web(server_.url("/dir/page.tsd"));
  TSRY_FILE* file = web.Open(RF_READ, nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->state, RF_STATE_MEMORY);
  EXPECT_EQ(records_of(file), (std::vector<std::string>{"line one", "line two"}));
  EXPECT_EQ(record_file_place(*file)->Kind(), LocatorEnum::WebUrl);  // the caller's place is kept
  EXPECT_EQ(record_file_stand_in(*file)->Kind(), LocatorEnum::MemoryPlaceholder);
  EXPECT_EQ(file->close(), 1);
  free_record_file(file);
  EXPECT_EQ(busy_log().depth, 0);
  ASSERT_FALSE(busy_log().status.empty());
  EXPECT_EQ(busy_log().status.front(), "Receiving " + server_.url("/dir/page.tsd"));
}

TEST_F(WebPlaces, AnEmptyResourceGivesAnEmptyFile) {
  TSRY_FILE* file = Locator(server_.url("/empty")).Open(RF_READ, nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->length, 0u);
  EXPECT_EQ(file->getc(), -1);
  free_record_file(file);
}

TEST_F(WebPlaces, RelativePlacesOpenAgainstAWebBase) {
  const Locator base(server_.url("/dir/other.tsd"));
  TSRY_FILE* file = Locator("page.tsd").Open(RF_READ, &base);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(records_of(file).size(), 2u);
  free_record_file(file);
}

TEST_F(WebPlaces, FailuresAndBoundsEndTheReceive) {
  std::string bytes;
  Locator missing(server_.url("/missing"));
  EXPECT_EQ(missing.Receive(bytes), 0);
  EXPECT_EQ(Locator(server_.url("/missing")).Open(RF_READ, nullptr), nullptr);

  Locator five(server_.url("/r/5"));
  EXPECT_EQ(five.Receive(bytes), 1);
  EXPECT_EQ(bytes, "arrived");
  Locator six(server_.url("/r/6"));
  EXPECT_EQ(six.Receive(bytes), 0);  // more than 5 redirects

  Locator to_file(server_.url("/to-file"));
  EXPECT_EQ(to_file.Receive(bytes), 0);  // no redirect into another scheme

  set_web_download_limit(1000);
  Locator big(server_.url("/big"));
  EXPECT_EQ(big.Receive(bytes), 0);
  EXPECT_TRUE(bytes.empty());
  set_web_download_limit(2000);
  EXPECT_EQ(big.Receive(bytes), 1);
  EXPECT_EQ(bytes.size(), 2000u);

  EXPECT_EQ(Locator("ftp://127.0.0.1/x").Receive(bytes), 0);  // http and https only
  EXPECT_EQ(busy_log().depth, 0);
}

TEST_F(WebPlaces, PeeksAtTheFirstBytes) {
  const Locator web(server_.url("/big"));
  const auto* w = dynamic_cast<const WinInetLocator*>(web.place());
  char buffer[8] = {};
  EXPECT_EQ(w->Peek(buffer, 4), 1);
  EXPECT_EQ(std::string(buffer, 4), "bbbb");
  EXPECT_EQ(buffer[4], 0);
  const Locator missing(server_.url("/missing"));
  EXPECT_EQ(dynamic_cast<const WinInetLocator*>(missing.place())->Peek(buffer, 4), 0);
}

TEST_F(WebPlaces, WritingUploadsTheCopyOnClose) {
  TSRY_FILE* file = open_record_file_for_write(Locator(server_.url("/upload/new.tsd")));
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(record_file_has_temporary_copy(*file));
  EXPECT_EQ(record_file_stand_in(*file)->GetExtension(), "tsd");
  const std::string copy = ts::windows_to_posix_path([&] {
    std::string t;
    record_file_stand_in(*file)->Write(t);
    return t;
  }());
  wrtrec(file, "a");
  wrtrec(file, "b");
  EXPECT_EQ(file->close(), 0);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(uploads_["/upload/new.tsd"], "a\r\nb\r\n");
  }
  EXPECT_EQ(busy_log().status.back(), "Sending " + server_.url("/upload/new.tsd"));
  EXPECT_TRUE(std::filesystem::exists(copy));
  free_record_file(file);
  EXPECT_FALSE(std::filesystem::exists(copy));  // the temporary copy goes with the file
}

TEST_F(WebPlaces, AFailedUploadFailsTheClose) {
  TSRY_FILE* file = open_record_file_for_write(Locator(server_.url("/denied/x.tsd")));
  ASSERT_NE(file, nullptr);
  wrtrec(file, "a");
  EXPECT_EQ(file->close(), EOF);
  EXPECT_EQ(record_file_in_error(file), 1);
  free_record_file(file);
}

TEST_F(WebPlaces, LocatorFilesReadAndWriteWebPlaces) {
  std::unique_ptr<ItsFile> in(ItsFile::NewLocatorFile(Locator(server_.url("/binary"))));
  ASSERT_NE(dynamic_cast<tsWrappedLocator*>(in.get()), nullptr);
  EXPECT_EQ(in->Length(), 0xFFFFFFFFu);  // unknown
  char got[8] = {};
  EXPECT_EQ(in->Read(got, sizeof got, ""), 5u);
  EXPECT_EQ(std::string(got, 5), std::string("\x00\x01\n\r\xff", 5));
  EXPECT_EQ(in->Seek(1, ItsFile::begin), 1);
  EXPECT_EQ(in->Read(got, 1, ""), 1u);
  EXPECT_EQ(got[0], 1);
  EXPECT_THROW(delete ItsFile::NewLocatorFile(Locator(server_.url("/nowhere"))), tsSerialException);

  // Written bytes go up unchanged (no line-end translation), and only on Commit.
  std::unique_ptr<ItsCommitFile> out(ItsFile::NewLocatorFileForWrite(Locator(server_.url("/upload/b.tsw"))));
  out->Write("a\nb", 3, "");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(uploads_.count("/upload/b.tsw"), 0u);
  }
  out->Commit();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(uploads_["/upload/b.tsw"], "a\nb");
  }
  // Dropped without Commit: nothing is uploaded.
  delete ItsFile::NewLocatorFileForWrite(Locator(server_.url("/upload/dropped.tsw")));
  std::lock_guard<std::mutex> lock(mutex_);
  EXPECT_EQ(uploads_.count("/upload/dropped.tsw"), 0u);
}

TEST_F(WebPlaces, AFailedUploadFailsTheCommit) {
  std::unique_ptr<ItsCommitFile> out(ItsFile::NewLocatorFileForWrite(Locator(server_.url("/denied/x.tsw"))));
  out->Write("abc", 3, "");
  try {
    out->Commit();
    ADD_FAILURE() << "the commit succeeded";
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::WRITE_FAILED);
  }
  EXPECT_THROW(out->Write("x", 1, ""), tsSerialException);  // closed
}

}  // namespace
