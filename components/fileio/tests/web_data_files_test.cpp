// Data files on a web server: a read filter downloads the file into a local copy, a write filter
// sends what it wrote, names are resolved against a worksheet's web folder, the write
// component's question asks the server whether the file is there, and no copy stays behind.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "file_test_support.h"
#include "fileio/file_filter.h"
#include "fileio/path_helpers.h"
#include "platform/access_gate.h"
#include "testsupport/scoped_home.h"
#include "tiny_http_server.h"

namespace {

using fileio::CFileFilterRead;
using fileio::CFileFilterWrite;

class WebDataFiles : public ::testing::Test {
 protected:
  WebDataFiles()
      : server_([this](const std::string& method, const std::string& path, const std::string& body) {
          std::lock_guard<std::mutex> lock(mutex_);
          requests_.push_back(method + " " + path);
          if (method == "PUT") {
            files_[path] = body;
            return HttpAnswer{201, "", ""};
          }
          auto it = files_.find(path);
          if (it == files_.end()) return HttpAnswer{404, method == "HEAD" ? "" : "missing", ""};
          return HttpAnswer{200, method == "HEAD" ? "" : it->second, ""};
        }) {}
  void SetUp() override { ::setenv("TMPDIR", copies_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("TMPDIR"); }
  size_t copies_left() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(copies_.path()), {}));
  }
  template <class Filter>
  Filter filter(const std::string& name) {
    Filter f;
    f.document_path = server_.url("/sheets/");
    f.file_name = name;
    f.format_type = 21;  // comma-separated text
    f.decimal_comma = false;
    return f;
  }
  static std::vector<double> plane(CLWDataValue& v) {
    const size_t n = static_cast<size_t>(v.Rows()) * static_cast<size_t>(v.Columns());
    double* p = v.Lock();
    std::vector<double> out(p, p + n);
    v.Unlock();
    return out;
  }
  static std::string error_of(const fileio::CFileFilter& f) {
    std::string text;
    f.GetErrorText(text);
    return text;
  }

  // The data objects come from the build's registry.
  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  fileio_test::TempFolder copies_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> requests_;
  TinyHttpServer server_;
};

TEST_F(WebDataFiles, AFileInTheWorksheetsWebFolderIsReadAndWritten) {
  files_["/sheets/data.csv"] = "1,2\n3,4\n";
  CFileFilterRead reader = filter<CFileFilterRead>("data.csv");
  CLWDataValue value;
  ASSERT_TRUE(reader.Read(value)) << error_of(reader);
  EXPECT_EQ(value.Rows(), 2);
  EXPECT_EQ(plane(value), (std::vector<double>{1, 3, 2, 4}));
  EXPECT_EQ(copies_left(), 0u);

  CFileFilterWrite writer = filter<CFileFilterWrite>("out/result.csv");
  ASSERT_TRUE(writer.Write(value)) << error_of(writer);
  EXPECT_EQ(files_["/sheets/out/result.csv"], "1,2\n3,4\n");
  EXPECT_EQ(copies_left(), 0u);
  // A name given as a whole address is used as it stands.
  CFileFilterRead absolute = filter<CFileFilterRead>(server_.url("/sheets/out/result.csv"));
  absolute.document_path = "/home/u/sheets";
  CLWDataValue again;
  ASSERT_TRUE(absolute.Read(again)) << error_of(absolute);
  EXPECT_EQ(plane(again), (std::vector<double>{1, 3, 2, 4}));
}

TEST_F(WebDataFiles, AMissingFileNamesItsAddressAndTheServersAnswer) {
  CFileFilterRead reader = filter<CFileFilterRead>("none.csv");
  CLWDataValue value;
  EXPECT_FALSE(reader.Read(value));
  const std::string text = error_of(reader);
  EXPECT_NE(text.find(server_.url("/sheets/none.csv")), std::string::npos) << text;
  EXPECT_NE(text.find("404"), std::string::npos) << text;
  EXPECT_FALSE(value.IsValid());
  EXPECT_EQ(copies_left(), 0u);
}

TEST_F(WebDataFiles, NothingFailedIsSent) {
  CFileFilterWrite writer = filter<CFileFilterWrite>("empty.csv");
  CLWDataValue nothing;
  EXPECT_FALSE(writer.Write(nothing));
  EXPECT_EQ(files_.count("/sheets/empty.csv"), 0u);
  for (const std::string& r : requests_) EXPECT_NE(r.rfind("PUT", 0), 0u) << r;
  EXPECT_EQ(copies_left(), 0u);
}

TEST_F(WebDataFiles, TheWriteQuestionAsksTheServerWhetherTheFileIsThere) {
  files_["/sheets/there.csv"] = "1\n";
  EXPECT_TRUE(filter<CFileFilterWrite>("there.csv").FileExists());
  EXPECT_FALSE(filter<CFileFilterWrite>("gone.csv").FileExists());
  EXPECT_EQ(requests_.back(), "HEAD /sheets/gone.csv");
}

// A worksheet without consent to reach the network reaches no web file, and asks nothing.
class NoNetwork : public ts::access::Gate {
 public:
  std::string folder() const override { return {}; }
  ts::access::Verdict decide(ts::access::Kind kind, const std::string& target) override {
    if (ts::access::grant_of(kind) != ts::access::kNetwork) return {true, ""};
    return {false, "The worksheet may not reach " + target};
  }
};

TEST_F(WebDataFiles, AWorksheetWithoutConsentReachesNoWebFile) {
  files_["/sheets/data.csv"] = "1,2\n";
  NoNetwork gate;
  ts::access::GateScope scoped(&gate);
  CFileFilterRead reader = filter<CFileFilterRead>("data.csv");
  CLWDataValue value;
  EXPECT_FALSE(reader.Read(value));
  EXPECT_NE(error_of(reader).find("may not reach"), std::string::npos) << error_of(reader);
  EXPECT_FALSE(filter<CFileFilterWrite>("data.csv").FileExists());
  EXPECT_TRUE(requests_.empty());
}

}  // namespace
