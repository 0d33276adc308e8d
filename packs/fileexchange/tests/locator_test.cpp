// Resolving data-file names against CWD, and files on a web server read and written through
// a temporary copy.
#include <unistd.h>

#include <map>
#include <mutex>

#include "datafiles/data_file_locator.h"
#include "fileexchange_fixture.h"
#include "tiny_http_server.h"

namespace fileexchange_test {
namespace {

using datafiles::DataFileLocator;
using datafiles::resolve_data_file;

TEST(DataFileNames, ResolveAgainstTheWorksheetFolderOrAddress) {
  struct Case {
    const char* name;
    const char* cwd;
    const char* local;
    const char* remote;
  } cases[] = {
      {"data.prn", "C:\\work", "C:\\work\\data.prn", ""},
      {"data.prn", "C:\\work\\", "C:\\work\\data.prn", ""},
      {"data.prn", "/home/u/work", "/home/u/work\\data.prn", ""},
      {"/tmp/x.prn", "/home/u/work", "/tmp/x.prn", ""},
      {"/tmp/x.prn", "C:\\work", "/tmp/x.prn", ""},
      // A POSIX path with doubled separators names the same file.
      {"//tmp//x.prn", "/home/u/work", "/tmp/x.prn", ""},
      {"//tmp///d//x.prn", "C:\\work", "/tmp/d/x.prn", ""},
      {"//tmp//x.prn", "", "/tmp/x.prn", ""},
      {"/d.prn", "http://host/sheets/", "", "http://host/d.prn"},
      {"D:\\x\\data.prn", "C:\\work", "D:\\x\\data.prn", ""},
      {"\\\\server\\share\\d.prn", "C:\\work", "\\\\server\\share\\d.prn", ""},
      {"data.prn", "", "data.prn", ""},
      {"file://C:/x.prn", "", "C:/x.prn", ""},
      {"http://host/dir/d.prn", "C:\\work", "", "http://host/dir/d.prn"},
      {"http://host/dir/d.prn", "", "", "http://host/dir/d.prn"},
      {"sub/d.prn", "http://host/sheets/", "", "http://host/sheets/sub/d.prn"},
      {"d.prn", "file:///home/u/work/", "/home/u/work/d.prn", ""},
      // Only web and FTP addresses are fetched: other schemes name local files.
      {"dict://host/x", "", "dict://host/x", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.cwd);
    const auto r = resolve_data_file(c.name, c.cwd);
    EXPECT_EQ(r.local, c.local);
    EXPECT_EQ(r.remote, c.remote);
  }
  EXPECT_EQ(DataFileLocator("data.prn", "C:\\work\\", DataFileLocator::READ).local_path(), "/work/data.prn");
  EXPECT_EQ(DataFileLocator("//tmp//x.prn", "/w", DataFileLocator::READ).local_path(), "/tmp/x.prn");
}

class WebFiles : public FileExchange {
 protected:
  WebFiles()
      : server_([this](const std::string& method, const std::string& path, const std::string& body) {
          std::lock_guard<std::mutex> lock(mutex_);
          if (method == "PUT") {
            files_[path] = body;
            return HttpAnswer{201, "", ""};
          }
          auto it = files_.find(path);
          return it == files_.end() ? HttpAnswer{404, "missing", ""} : HttpAnswer{200, it->second, ""};
        }) {}

  void SetUp() override {
    FileExchange::SetUp();
    char pattern[] = "/tmp/fileexchange_tmpXXXXXX";
    temp_ = ::mkdtemp(pattern);
    ::setenv("TMPDIR", temp_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(temp_);
    FileExchange::TearDown();
  }
  size_t temporary_files() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(temp_), {}));
  }

  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  TinyHttpServer server_;
  std::string temp_;
};

TEST_F(WebFiles, ReadAndWriteThroughATemporaryCopy) {
  files_["/sheets/d.prn"] = "1 2\n3 4\n";
  Anyval* web_cwd = s(server_.url("/sheets/").c_str());
  const aMatrix* m = as_matrix(fileexchange::READPRN_entry(&ctx_, s("d.prn"), web_cwd));
  ASSERT_NE(m, nullptr) << error_of(fileexchange::READPRN_entry(&ctx_, s("d.prn"), web_cwd));
  EXPECT_EQ(rows_of(m), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(temporary_files(), 0u);

  Anyval* v = matrix(1, 2, {5, 6});
  EXPECT_EQ(fileexchange::WRITEPRN_entry(&ctx_, s("out.prn"), v, number(4), number(4), web_cwd), v);
  EXPECT_EQ(files_["/sheets/out.prn"], "   5   6\n");
  EXPECT_EQ(temporary_files(), 0u);

  const aMatrix* a = as_matrix(fileexchange::APPENDPRN_entry(&ctx_, s("d.prn"), v, number(4), number(4), web_cwd));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(files_["/sheets/d.prn"], "   1   2\n   3   4\n   5   6\n");
  EXPECT_EQ(temporary_files(), 0u);
}

TEST_F(WebFiles, AFailedDownloadIsAnErrorAndLeavesNoCopy) {
  Anyval* r = fileexchange::READPRN_entry(&ctx_, s(server_.url("/none.prn").c_str()), s(""));
  EXPECT_EQ(error_of(r).argno, 1);
  EXPECT_NE(error_of(r).key.find("404"), std::string::npos) << error_of(r);
  EXPECT_EQ(temporary_files(), 0u);
}

// A server that takes the connection and then sends nothing, or only a header: READPRN gives
// up after the stall time (one second here) with an error that says so, and keeps no copy.
class StalledWebFiles : public FileExchange, public ::testing::WithParamInterface<StalledHttpServer::Stall> {
 protected:
  void SetUp() override {
    FileExchange::SetUp();
    char pattern[] = "/tmp/fileexchange_tmpXXXXXX";
    temp_ = ::mkdtemp(pattern);
    ::setenv("TMPDIR", temp_.c_str(), 1);
    ::setenv("TESSARY_NETWORK_TIMEOUTS", "1,1", 1);
  }
  void TearDown() override {
    ::unsetenv("TESSARY_NETWORK_TIMEOUTS");
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(temp_);
    FileExchange::TearDown();
  }
  std::string temp_;
};

TEST_P(StalledWebFiles, ReadprnGivesUpWithAClearError) {
  StalledHttpServer server(GetParam());
  // The user name and password of the address stay out of the message.
  std::string address = server.url("/d.prn");
  address.insert(address.find("://") + 3, "reader:secret@");
  Anyval* r = fileexchange::READPRN_entry(&ctx_, s(address.c_str()), s(""));
  EXPECT_EQ(error_of(r).argno, 1);
  const std::string text = error_of(r).key;
  EXPECT_NE(text.find("sent no data for 1 s; the transfer was given up"), std::string::npos) << text;
  EXPECT_NE(text.find(server.url("/d.prn")), std::string::npos) << text;
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_), {}), 0);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheHeader, StalledWebFiles,
                         ::testing::Values(StalledHttpServer::Stall::before_answer, StalledHttpServer::Stall::after_header));

}  // namespace
}  // namespace fileexchange_test
